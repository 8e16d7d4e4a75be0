#pragma once
// Which meals of the day are planned and what share of the day's intake each carries:
// the ticks, the shares in whole per cent with "剩余" never below 0, and the equivalent
// numbers of boys and girls.
#include "Meals.h"

#include <QString>
#include <array>
#include <optional>

class MealPlan {
public:
    // Shares 20, 0, 30, 10, 30, 0 and the ticks of an opening window.
    MealPlan();

    // The ticks of an opening window (早餐, 午餐, 午点, 晚餐); an unticked meal's share
    // becomes 0, the others keep theirs.
    void tickAsOnShow();

    bool ticked(int meal) const { return ticked_[meal]; }
    int share(int meal) const { return shares_[meal]; }
    std::array<bool, kMealCount> ticks() const { return ticked_; }

    // Ticking keeps the share; unticking sets it to 0.
    void setTicked(int meal, bool ticked);
    // Sets a ticked meal's share, kept from 0 up to what leaves "剩余" at 0; an unticked
    // meal's share stays 0. Answers the share kept.
    int setShare(int meal, int value);
    // "剩余": 100 − the shares of the ticked meals.
    int remainder() const;

    // Σ over the ticked meals of share / 100 × count.
    double equivalent(double count) const;

private:
    std::array<bool, kMealCount> ticked_{};
    std::array<int, kMealCount> shares_{};
};

// A count as typed in "男" or "女" for the equivalent numbers: empty is 0, a decimal number
// is taken as it is; nothing for a text that is not a number of at least 0.
std::optional<double> TypedCount(const QString &text);

