#pragma once
// The group standard of "下一步": the recommended daily intake of one child of the group,
// the boys' values of YYbz for each counted age weighted by the age's equivalent persons.
#include "AttendanceGrid.h"
#include "Standards.h"

class Database;

// Σ P(k) × S(X, k) / N over the counted ages (boys' columns). An age whose YYbz row lacks
// a value leaves that nutrient without a standard; N = 0 leaves every nutrient without one.
// Stops with "查询数据库出错！" when YYbz cannot be read.
NutrientStandards GroupStandards(Database &db, const EquivalentPersons &persons);
