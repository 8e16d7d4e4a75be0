#pragma once
// The planned numbers of boys and girls per age group (table renshu).
#include <QString>
#include <optional>

class Database;

struct HeadCount {
    int boys = 0;
    int girls = 0;
    bool stored = false;  // the age group has a row (for "全部": at least one age has one)
};

inline const char *kHeadCountOpenFailedText = "打开人数库出错";
inline const char *kHeadCountUpdateFailedText = "更新幼儿信息时数据库出错！";
inline const char *kHeadCountNotWholeText = "人数必须是整数";

// The counts of an age group "2" … "6" from its row; for "全部" the sums over the rows of
// the age groups "2" to "6" (a stored "全部" row is not counted twice). Stops with
// "打开人数库出错" when the table cannot be read.
HeadCount LoadHeadCount(Database &db, const QString &ageGroup);

// A typed count: a whole number from 0 (surrounding blanks ignored); nothing otherwise.
std::optional<int> WholeCount(const QString &text);

struct SavedHeadCount {
    bool saved = false;  // false when both texts were empty: nothing happens then
    int boys = 0;
    int girls = 0;
};

// "保存人数": an empty text counts 0 (when the other is not empty); a count that is not a
// whole number stops with "人数必须是整数" before anything is written. The row of the age
// group is updated, or inserted when it is missing ("全部" included), in one transaction;
// a failure stops with "更新幼儿信息时数据库出错！" and leaves the table as it was.
SavedHeadCount SaveHeadCount(Database &db, const QString &ageGroup, const QString &boysText,
                             const QString &girlsText);
