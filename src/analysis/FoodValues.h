#pragma once
// The food-table values of the foods of a computation, read with one statement for all of
// them rather than one per record: the menu's planned foods by their ids, the consumption
// list's foods with one query on the list. The intake, the tallies and the energy sources
// of a list all read the same map.
#include "Nutrients.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class Database;

inline const char *kOpenFoodTableFailedText = "打开食物库出错";

struct FoodValues {
    QString name;
    std::optional<double> edibleShare;                          // foodish, per cent
    std::array<std::optional<double>, kNutrientCount> per100g;  // empty for NULL
    std::optional<double> fiber, retinol, carotene;             // the further values of the tallies

    // A value as the tallies count it: NULL is 0.
    double valueOr0(int nutrient) const { return per100g[nutrient].value_or(0.0); }
};

// Foods keyed by foodid.
using FoodValuesById = QHash<QString, FoodValues>;
// The food of an id; nullptr when the food table does not hold it.
inline const FoodValues *FindFood(const FoodValuesById &foods, const QString &foodid)
{
    const auto it = foods.constFind(foodid);
    return it == foods.cend() ? nullptr : &*it;
}

// The foods among the ids that FoodNutrition holds; an id that is not in the table is
// absent from the answer. Duplicate and empty ids are allowed. Throws DbError.
FoodValuesById ReadFoodValues(Database &db, const QStringList &foodIds);

// The foods of the consumption list food, in one query. Throws DbError.
FoodValuesById ReadListFoodValues(Database &db);
// The same for a pass over the list: stops with "打开食物库出错" when the query fails.
FoodValuesById LoadListFoods(Database &db);
