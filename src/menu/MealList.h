#pragma once
// One meal's list of dishes and ingredients for a weekday and age group: loading, the
// checks of a row, saving and deleting rows (one statement each), the dish name remembered
// for the next row, and the food picked for a row.
#include <QList>
#include <QString>
#include <optional>

class Database;
class QWidget;

struct MenuRow {
    qint64 rowId = 0;             // the row in the meal table; 0 for a row not yet saved
    QString dish;                 // caiming, 食谱名
    QString food;                 // pei, 配料: the food's name when it was picked
    QString foodId;               // id: the food's foodid
    std::optional<double> grams;  // zhi, 克数: grams as bought for the whole group
    bool foodDeleted = false;     // the food is no longer in the food table

    // The ingredient as the lists show it: the name, followed by "(食物已删除)" for a food
    // deleted or renumbered after it was planned.
    QString foodText() const;
};

inline const char *kDishEmptyText = "菜谱名不能为空";
inline const char *kFoodEmptyText = "配料不能为空";
inline const char *kAmountEmptyText = "配料不能为空值";
inline const char *kFoodDeletedMark = "(食物已删除)";
inline const char *kMenuRowSaveFailedText = "保存菜谱时数据库出错！";
inline const char *kMenuRowDeleteFailedText = "删除菜谱时数据库出错！";

// The first problem of a row before it is saved: an empty dish name, an empty ingredient,
// an amount that is empty or 0 (a negative amount is accepted). Empty when the row is fine.
QString MenuRowProblem(const MenuRow &row);

// Opens the food picker (ctx().foodPicker) and puts its choice into the row: the food's
// number and name, both emptied when nothing was picked.
void PickFoodInto(MenuRow &row, QWidget *parent);

class MealList {
public:
    explicit MealList(int meal) : meal_(meal) {}

    int meal() const { return meal_; }
    bool loaded() const { return loaded_; }
    const QList<MenuRow> &rows() const { return rows_; }
    // The dish name of the last row saved in this meal; the next new row starts with it.
    QString rememberedDish() const { return rememberedDish_; }
    MenuRow newRow() const;

    // Reads the rows of the weekday and age group in the order they were entered, each
    // marked when its food is gone from the food table. Stops with "打开早餐表出错，请再查"
    // (by meal) when the table cannot be read; the list then keeps its rows.
    void load(Database &db, const QString &weekday, const QString &ageGroup);
    void clear();

    // Saves a row after the checks (each stops with its message): a new one (rowId 0) is
    // inserted and appended, an existing one updated in place; weekday and age group are
    // written trimmed, the dish name trimmed. One statement; when it fails the list and the
    // table stay as they were ("保存菜谱时数据库出错！"). Answers the row's index.
    int save(Database &db, const MenuRow &row, const QString &weekday, const QString &ageGroup);
    // Deletes a saved row by its number in one statement; when it fails the list and the
    // table stay as they were ("删除菜谱时数据库出错！").
    void remove(Database &db, int index);

private:
    int meal_;
    bool loaded_ = false;
    QList<MenuRow> rows_;
    QString rememberedDish_;
};
