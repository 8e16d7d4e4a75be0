/*
 * Scales a per-100 g edible value to grams bought: for example, 200 at 90% foodish for 50 g gives
 * 90.
 */
#include "AmountRule.h"

double SuppliedAmount(double valuePer100g, double edibleShare, double grams)
{
    return valuePer100g * edibleShare / 100.0 * grams / 100.0;
}
