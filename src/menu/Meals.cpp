/*
 * Holds the fixed tables of meals, weekdays and menu age groups as function-local statics, built
 * on the first call and handed out by reference.
 */
#include "Meals.h"

const std::array<Meal, kMealCount> &Meals()
{
    // The array order gives the meal indices 0 to 5 used everywhere else; the starting shares add
    // up to 20 + 30 + 10 + 30 = 90.
    static const std::array<Meal, kMealCount> meals{{
        {"zaocan", "早餐", " 早  餐", "1", 20, true},
        {"zaodian", "早点", " 早  点", "2", 0, false},
        {"wucan", "午餐", "午  餐", "3", 30, true},
        {"wudian", "午点", "午   点", "4", 10, true},
        {"wancan", "晚餐", "晚  餐", "5", 30, true},
        {"wandian", "晚点", "晚   点", "6", 0, false},
    }};
    return meals;
}

QString MealLoadFailedText(int meal)
{
    // meal must be 0 to kMealCount - 1, because MealAt indexes the array directly.
    return QStringLiteral("打开%1表出错，请再查").arg(MealAt(meal).name);
}

const QStringList &Weekdays()
{
    static const QStringList days{QStringLiteral("星期一"), QStringLiteral("星期二"), QStringLiteral("星期三"),
                                  QStringLiteral("星期四"), QStringLiteral("星期五"), QStringLiteral("星期六"),
                                  QStringLiteral("星期日")};
    return days;
}

const QStringList &MenuAgeGroups()
{
    static const QStringList groups{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                    QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("全部")};
    return groups;
}
