/*
 * Keeps a tick and a whole-per-cent share for each meal, holds the ticked shares to a sum of at
 * most 100, and weights a head count by them.
 */
#include "MealPlan.h"

#include "data/NumberText.h"

#include <algorithm>
#include <cmath>

MealPlan::MealPlan()
{
    for (int m = 0; m < kMealCount; ++m)
        shares_[m] = MealAt(m).startShare;
    tickAsOnShow();
}

void MealPlan::tickAsOnShow()
{
    for (int m = 0; m < kMealCount; ++m)
        setTicked(m, MealAt(m).tickedOnShow);
}

void MealPlan::setTicked(int meal, bool ticked)
{
    ticked_[meal] = ticked;
    // Example of the trim below: other ticked shares summing 90 and a kept share of 20 give a
    // remainder of −10, so the share drops to 10.
    if (!ticked)
        shares_[meal] = 0;
    // A share kept while unticked (only the start shares) may not push the sum over 100.
    if (ticked && remainder() < 0)
        shares_[meal] = std::max(0, shares_[meal] + remainder());
}

int MealPlan::setShare(int meal, int value)
{
    if (!ticked_[meal]) {
        shares_[meal] = 0;
        return 0;
    }
    // others is the sum of the other ticked meals' shares; with 70 there, a value of 50 is kept as
    // 30.
    const int others = 100 - remainder() - shares_[meal];
    shares_[meal] = std::clamp(value, 0, std::max(0, 100 - others));
    return shares_[meal];
}

int MealPlan::remainder() const
{
    int sum = 0;
    for (int m = 0; m < kMealCount; ++m)
        if (ticked_[m])
            sum += shares_[m];
    return 100 - sum;
}

double MealPlan::equivalent(double count) const
{
    double weighted = 0;
    for (int m = 0; m < kMealCount; ++m)
        if (ticked_[m])
            weighted += shares_[m] * count;
    // Example: ticked shares of 20 and 30 with a count of 10 give (200 + 300) / 100 = 5.
    return weighted / 100.0;
}

std::optional<double> TypedCount(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0.0;
    return ParseNumber(t);
}
