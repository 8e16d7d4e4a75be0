#pragma once
// The nutrient values of the foods of a computation, read with one statement for all of
// them rather than one per record.
#include "Nutrients.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class Database;

struct FoodValues {
    QString name;
    std::optional<double> edibleShare;                                // foodish, per cent
    std::array<std::optional<double>, kNutrientCount> per100g;        // empty for NULL
};

// The foods among the ids that FoodNutrition holds, keyed by foodid; an id that is not in
// the table is absent from the answer. Duplicate and empty ids are allowed. Throws DbError.
QHash<QString, FoodValues> ReadFoodValues(Database &db, const QStringList &foodIds);
