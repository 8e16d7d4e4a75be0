#pragma once
// The one pass over a consumption list after every change of it: the fourteen nutrients
// per child and day against a standard, retinol and carotene per child and day, and the
// tallies of food groups, nutrient sources and macronutrient energies, all from the list's
// foods read once. The group analysis divides by the equivalent persons N and judges
// against the group standard; the individual analysis divides by the days and judges
// against the child's standard.
#include "ConsumptionList.h"
#include "FoodGroupTally.h"
#include "FoodValues.h"
#include "IntakeTotals.h"
#include "Standards.h"
#include "Verdict.h"

#include <QList>
#include <optional>

struct IntakeResult {
    NutrientEvaluation evaluation;  // per child and day; "—" everywhere without a divisor
    Tallies tallies;                // period totals of the whole list
    double divisor = 0;             // N, or the days
    std::optional<double> retinol;  // μg per child and day; none without a divisor
    std::optional<double> carotene; // μg per child and day; none without a divisor

    bool hasDivisor() const { return divisor > 0; }
    // A period total per child and day; none without a divisor.
    std::optional<double> perChildAndDay(double total) const
    {
        return hasDivisor() ? std::optional<double>(total / divisor) : std::nullopt;
    }
};

// The pass over the records in list order. A record whose food is not in foods counts
// its grams in the food groups and nothing else (its food counts as lacking every
// nutrient). The rules decide the source classes and whether food groups are kept.
IntakeResult ComputeIntake(const QList<ConsumptionRecord> &records, const FoodValuesById &foods,
                           const NutrientStandards &standards, double divisor, const TallyRules &rules);

// The same for the list as stored in food: its foods are read in one query (stops with
// "打开食物库出错").
IntakeResult ComputeListIntake(Database &db, const QList<ConsumptionRecord> &records,
                               const NutrientStandards &standards, double divisor, const TallyRules &rules);
