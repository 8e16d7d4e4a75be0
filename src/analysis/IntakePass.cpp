/*
 * Runs one loop over the records and feeds three accumulators at once: IntakeTotals for the
 * fourteen nutrients, a FoodTally for groups, sources and energies, and running sums of retinol
 * and carotene. After the loop the divisor is normalised, and every per-child-and-day figure is
 * derived from that one divisor.
 */
#include "IntakePass.h"

#include "food/AmountRule.h"

IntakeResult ComputeIntake(const QList<ConsumptionRecord> &records, const FoodValuesById &foods,
                           const NutrientStandards &standards, double divisor, const TallyRules &rules)
{
    // A record whose food is not found in foods is given this default FoodValues in place of a
    // real entry.
    static const FoodValues unknown;
    IntakeTotals totals;
    FoodTally tally(rules);
    double retinol = 0, carotene = 0;
    for (const ConsumptionRecord &r : records) {
        const FoodValues *food = FindFood(foods, r.foodid);
        const FoodValues &f = food ? *food : unknown;
        totals.add(r.foodid, f, r.sheru);
        // A food without an edible share supplies no retinol or carotene, because the share is
        // taken as 0.
        const double foodish = f.edibleShare.value_or(0.0);
        retinol += SuppliedAmount(f.retinol.value_or(0.0), foodish, r.sheru);
        carotene += SuppliedAmount(f.carotene.value_or(0.0), foodish, r.sheru);
        // The tally gets the raw pointer, which is null for an unknown food, so it can still count
        // that record's grams.
        tally.add(r, food);
    }
    IntakeResult result;
    // A negative divisor becomes 0, so hasDivisor is false and every per-day value comes out as
    // none.
    result.divisor = divisor > 0 ? divisor : 0.0;
    result.evaluation = totals.evaluate(standards, result.divisor);
    result.tallies = tally.tallies();
    result.retinol = result.perChildAndDay(retinol);
    result.carotene = result.perChildAndDay(carotene);
    return result;
}

IntakeResult ComputeListIntake(Database &db, const QList<ConsumptionRecord> &records,
                               const NutrientStandards &standards, double divisor, const TallyRules &rules)
{
    return ComputeIntake(records, LoadListFoods(db), standards, divisor, rules);
}
