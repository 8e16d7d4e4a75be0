#pragma once
// The recommended daily intake of YYbz as the analyses use it: one age's row, and the ways
// a standard for one child of a group is formed from rows.
#include "Nutrients.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>
#include <utility>

class Database;

// One value per nutrient in the fixed order; empty for no usable standard.
using NutrientStandards = std::array<std::optional<double>, kNutrientCount>;

// One age's row of YYbz: the boys' and the girls' value of each nutrient (the same value
// for the ten nutrients that do not depend on sex); empty for a NULL field.
struct AgeStandardRow {
    std::array<std::optional<double>, kNutrientCount> boys;
    std::array<std::optional<double>, kNutrientCount> girls;
};

inline const char *kStandardQueryFailedText = "查询数据库出错！";

// The row of YYbz whose nl is the age (compared as a number); nothing when there is none.
// Throws DbError.
std::optional<AgeStandardRow> ReadAgeStandard(Database &db, int age);

// The boys' values (the group analysis).
NutrientStandards BoysStandards(const AgeStandardRow &row);
// The values of a child's sex: "男" boys', "女" girls'; for any other sex only the ten
// values that do not depend on sex.
NutrientStandards StandardsForSex(const AgeStandardRow &row, const QString &sex);
// The menu's standard for a group of boys and girls: each boys/girls pair weighted by the
// numbers, (boys' value × boys + girls' value × girls) / (boys + girls); the other ten are
// the table's values.
NutrientStandards WeightedBySex(const AgeStandardRow &row, double boys, double girls);
// Σ weight × standard / Σ weight over the parts of positive weight. A nutrient that one of
// those parts lacks has no standard.
NutrientStandards WeightedMean(const QList<std::pair<double, NutrientStandards>> &parts);
