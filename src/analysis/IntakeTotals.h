#pragma once
// The amounts of the fourteen nutrients supplied by a list of foods, summed through the
// amount rule, and their figures per child and day against a standard.
#include "FoodValues.h"
#include "Standards.h"
#include "Verdict.h"

#include <QSet>
#include <array>

class IntakeTotals {
public:
    // Adds grams (as bought) of a food. A value the food lacks adds nothing, and the food
    // counts once among those lacking that nutrient; a food without an edible share lacks
    // every nutrient.
    void add(const QString &foodId, const FoodValues &food, double grams);

    // The summed amount of a nutrient.
    double amount(int nutrient) const { return amounts_[nutrient]; }
    int foodsWithoutValue(int nutrient) const { return int(lacking_[nutrient].size()); }

    // The figures per child and day: the amounts divided by the divisor (persons or days),
    // each against its standard. A divisor of 0 or less gives no contents (shown "—").
    NutrientEvaluation evaluate(const NutrientStandards &standards, double divisor) const;

private:
    std::array<double, kNutrientCount> amounts_{};
    std::array<QSet<QString>, kNutrientCount> lacking_;
};
