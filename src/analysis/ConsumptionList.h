#pragma once
// The consumption list: the working table food, one row per food eaten in the analysed
// period. Shared by the group and the individual analysis.
#include "data/Database.h"

#include <QList>
#include <QString>

struct ConsumptionRecord {
    qint64 rowId = 0;   // the row's identity in food (0 for a record not stored yet)
    QString foodid;     // FoodNutrition.foodid
    QString foodname;
    double sheru = 0;   // grams eaten by the whole group (or the child) in the period
    QString price;      // "2.5元/斤"
    double zprice = 0;  // total price in yuan
    QString id;         // four-digit row number
};

inline const char *kDeleteFoodFailedText = "删除食物信息时数据库出错！";
inline const char *kStoreFoodFailedText = "插入数据库出错";
inline const char *kQueryFailedText = "查询数据库出错！";
inline const char *kConfirmDeleteRecordsText = "确认要注销所选中的项吗";

namespace ConsumptionList {

// The rows of food in list order. Stops with failureText ("插入数据库出错" unless said
// otherwise) when the list cannot be read.
QList<ConsumptionRecord> Load(Database &db, const char *failureText = kStoreFoodFailedText);

// Empties the list. Stops with "删除食物信息时数据库出错！".
void Clear(Database &db);

// Appends the record with the next four-digit id (record.id is ignored); answers the
// stored record. Stops with "插入数据库出错".
ConsumptionRecord Append(Database &db, const ConsumptionRecord &record);

// Rewrites foodid, foodname, sheru, price and Zprice of the row (its id is kept).
// Stops with "插入数据库出错".
void Update(Database &db, qint64 rowId, const ConsumptionRecord &record);

// Deletes the rows in one transaction: all or none. Stops with "查询数据库出错！".
void Remove(Database &db, const QList<qint64> &rowIds);

// "删除": nothing for an empty selection; otherwise asks "确认要注销所选中的项吗" and
// deletes the rows on yes. Answers whether rows were deleted.
bool RemoveConfirmed(Database &db, const QList<qint64> &rowIds);

// Replaces the whole list by the records (ids kept as given) in one transaction.
// Throws DbError; the list is unchanged then.
void Replace(Database &db, const QList<ConsumptionRecord> &records);

// The period's total cost, sum of Zprice (0 for an empty list). Stops with
// "查询数据库出错！".
double PriceTotal(Database &db);

}  // namespace ConsumptionList
