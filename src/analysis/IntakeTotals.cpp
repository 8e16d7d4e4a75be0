/*
 * Keeps one running amount per nutrient index and, for each nutrient, the set of food ids that
 * lacked its value. evaluate turns the sums into per-child-and-day figures and attaches the count
 * of lacking foods.
 */
#include "IntakeTotals.h"

#include "food/AmountRule.h"

void IntakeTotals::add(const QString &foodId, const FoodValues &food, double grams)
{
    for (int n = 0; n < kNutrientCount; ++n) {
        const std::optional<double> &value = food.per100g[n];
        // The set makes the same food id, added more than once, count only once among those
        // lacking.
        if (!value || !food.edibleShare) {
            lacking_[n].insert(foodId);
            continue;
        }
        amounts_[n] += SuppliedAmount(*value, *food.edibleShare, grams);
    }
}

NutrientEvaluation IntakeTotals::evaluate(const NutrientStandards &standards, double divisor) const
{
    NutrientEvaluation e;
    for (int n = 0; n < kNutrientCount; ++n) {
        NutrientFigure &f = e[n];
        f.standard = UsableStandard(standards[n]);
        f.hasContent = divisor > 0;
        // With no divisor the content is set to 0, and hasContent tells readers to ignore it.
        f.content = f.hasContent ? amounts_[n] / divisor : 0.0;
        f.foodsWithoutValue = foodsWithoutValue(n);
    }
    return e;
}
