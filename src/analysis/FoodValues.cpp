/*
 * Reads food-table rows into one map keyed by foodid. SelectColumns fixes the column order that
 * ReadRows reads by position, so the two must change together. ReadFoodValues queries explicit ids
 * in batches, while ReadListFoodValues uses a single statement with a subquery on the list table.
 * LoadListFoods wraps the list reader so that a DbError stops with the open-failed message rather
 * than reaching the caller.
 */
#include "FoodValues.h"

#include "data/Database.h"
#include "data/Messages.h"
#include "data/StoredValues.h"

#include <QSet>

namespace {

// SQLite of this version allows at most 999 parameters in one statement.
constexpr int kIdsPerStatement = 500;

// foodid, foodname, foodish, the fourteen nutrients, fiber, Retinol, carotene.
QString SelectColumns()
{
    QStringList columns{QStringLiteral("foodid"), QStringLiteral("foodname"), QStringLiteral("foodish")};
    for (const Nutrient &n : Nutrients())
        columns << n.foodColumn;
    columns << QStringLiteral("fiber") << QStringLiteral("Retinol") << QStringLiteral("carotene");
    return QStringLiteral("select %1 from FoodNutrition").arg(columns.join(QStringLiteral(", ")));
}

// Positions follow SelectColumns: 0 foodid, 1 foodname, 2 foodish, then the nutrients from 3, then
// fiber, Retinol and carotene from `further`. QHash::insert replaces an existing key, so a foodid
// returned twice keeps its last row.
void ReadRows(Statement &st, FoodValuesById &foods)
{
    constexpr int further = 3 + kNutrientCount;
    while (st.step()) {
        FoodValues food;
        food.name = st.value(1).toString();
        food.edibleShare = StoredNumber(st.value(2));
        for (int n = 0; n < kNutrientCount; ++n)
            food.per100g[n] = StoredNumber(st.value(3 + n));
        food.fiber = StoredNumber(st.value(further));
        food.retinol = StoredNumber(st.value(further + 1));
        food.carotene = StoredNumber(st.value(further + 2));
        foods.insert(st.value(0).toString(), food);
    }
}

}  // namespace

FoodValuesById ReadFoodValues(Database &db, const QStringList &foodIds)
{
    // Drops empty ids and repeats while keeping first-seen order, so no parameter is wasted: ["a",
    // "", "a", "b"] binds only "a" and "b".
    QStringList ids;
    QSet<QString> seen;
    for (const QString &id : foodIds) {
        if (!id.isEmpty() && !seen.contains(id)) {
            seen.insert(id);
            ids << id;
        }
    }
    FoodValuesById foods;
    // With 1200 distinct ids this runs three statements, covering ids 0–499, 500–999 and
    // 1000–1199. Every batch adds its rows to the same map.
    for (qsizetype from = 0; from < ids.size(); from += kIdsPerStatement) {
        const QStringList part = ids.mid(from, kIdsPerStatement);
        const QStringList marks(part.size(), QStringLiteral("?"));
        Statement st = db.prepare(SelectColumns() + QStringLiteral(" where foodid in (%1)").arg(marks.join(u',')));
        for (int i = 0; i < part.size(); ++i)
            st.bind(i + 1, part.at(i));
        ReadRows(st, foods);
    }
    return foods;
}

FoodValuesById ReadListFoodValues(Database &db)
{
    FoodValuesById foods;
    // The subquery keeps this to one statement however long the list is. A list foodid with no
    // FoodNutrition row simply yields no entry.
    Statement st = db.prepare(SelectColumns() + QStringLiteral(" where foodid in (select foodid from food)"));
    ReadRows(st, foods);
    return foods;
}

FoodValuesById LoadListFoods(Database &db)
{
    try {
        return ReadListFoodValues(db);
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kOpenFoodTableFailedText));
    }
}
