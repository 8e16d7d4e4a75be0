/*
 * Keeps one meal's rows for a weekday and age group in rows_, matching the table named by
 * MealAt(meal_).table. load replaces the whole list. save and remove run one statement each and
 * change rows_ after it. save also remembers the trimmed dish name, which newRow copies into the
 * next row.
 */
#include "MealList.h"

#include "Meals.h"
#include "data/AppContext.h"
#include "data/Database.h"
#include "data/Messages.h"

QString MenuRow::foodText() const
{
    return foodDeleted ? food + QString::fromUtf8(kFoodDeletedMark) : food;
}

QString MenuRowProblem(const MenuRow &row)
{
    if (row.dish.trimmed().isEmpty())
        return QString::fromUtf8(kDishEmptyText);
    if (row.food.trimmed().isEmpty())
        return QString::fromUtf8(kFoodEmptyText);
    // The amount is refused when missing or exactly 0; the checks run in this order, so a row with
    // every field empty reports the dish.
    if (!row.grams || *row.grams == 0)
        return QString::fromUtf8(kAmountEmptyText);
    return {};
}

void PickFoodInto(MenuRow &row, QWidget *parent)
{
    const PickedFood picked = ctx().foodPicker->pick(parent);
    // The picked id and name replace the row's own, and the deleted mark is cleared because the
    // food now comes from the picker.
    row.foodId = picked.id;
    row.food = picked.name;
    row.foodDeleted = false;
}

MenuRow MealList::newRow() const
{
    MenuRow row;
    row.dish = rememberedDish_;
    return row;
}

void MealList::load(Database &db, const QString &weekday, const QString &ageGroup)
{
    QList<MenuRow> rows;
    try {
        // The left join keeps rows whose id has no match in FoodNutrition; for those the last
        // column is 1 and the row is marked deleted.
        Statement st = db.prepare(
            QStringLiteral("select m.rowid, m.caiming, m.pei, m.id, m.zhi, f.foodid is null "
                           "from %1 m left join FoodNutrition f on f.foodid = m.id "
                           "where m.riqi = ? and m.nl = ? order by m.rowid")
                .arg(MealAt(meal_).table));
        st.bindAll({weekday.trimmed(), ageGroup.trimmed()});
        while (st.step()) {
            MenuRow row;
            row.rowId = st.value(0).toLongLong();
            row.dish = st.value(1).toString();
            row.food = st.value(2).toString();
            row.foodId = st.value(3).toString();
            const QVariant grams = st.value(4);
            // A null zhi leaves grams empty, so MenuRowProblem refuses the row until an amount is
            // typed.
            if (!grams.isNull())
                row.grams = grams.toDouble();
            row.foodDeleted = st.value(5).toInt() != 0;
            rows << row;
        }
    } catch (const DbError &) {
        StopWith(MealLoadFailedText(meal_));
    }
    // The list is replaced only after every row has been read.
    rows_ = std::move(rows);
    loaded_ = true;
}

void MealList::clear()
{
    rows_.clear();
    loaded_ = false;
}

int MealList::save(Database &db, const MenuRow &row, const QString &weekday, const QString &ageGroup)
{
    const QString problem = MenuRowProblem(row);
    if (!problem.isEmpty())
        StopWith(problem);
    MenuRow saved = row;
    saved.dish = row.dish.trimmed();
    // The values follow the column order of both the insert and the update, and the update appends
    // rowId for its where clause; only the dish is trimmed, the food name is written as it stands.
    const QVariantList values{weekday.trimmed(), ageGroup.trimmed(), saved.dish, saved.food, *saved.grams,
                              saved.foodId};
    const QString table = MealAt(meal_).table;
    int index = -1;
    try {
        if (saved.rowId == 0) {
            db.exec(QStringLiteral("insert into %1 (riqi, nl, caiming, pei, zhi, id) values (?, ?, ?, ?, ?, ?)")
                        .arg(table),
                    values);
            saved.rowId = db.lastInsertRowId();
        } else {
            db.exec(QStringLiteral("update %1 set riqi = ?, nl = ?, caiming = ?, pei = ?, zhi = ?, id = ? "
                                   "where rowid = ?")
                        .arg(table),
                    values + QVariantList{saved.rowId});
            // An update that matched no row is turned into a DbError, so it is reported with the
            // same save-failure text.
            if (db.changes() != 1)
                throw DbError(0, QStringLiteral("row %1 of %2 not found").arg(saved.rowId).arg(table));
        }
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kMenuRowSaveFailedText));
    }
    // Example: with saved rows of ids 5 and 9, saving row 9 replaces index 1, while a new row
    // given id 12 is appended at index 2.
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_.at(i).rowId == saved.rowId)
            index = i;
    if (index < 0) {
        rows_ << saved;
        index = int(rows_.size()) - 1;
    } else {
        rows_[index] = saved;
    }
    rememberedDish_ = saved.dish;
    return index;
}

void MealList::remove(Database &db, int index)
{
    if (index < 0 || index >= rows_.size())
        return;
    try {
        db.exec(QStringLiteral("delete from %1 where rowid = ?").arg(MealAt(meal_).table), {rows_.at(index).rowId});
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kMenuRowDeleteFailedText));
    }
    rows_.removeAt(index);
}
