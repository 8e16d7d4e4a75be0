/*
 * Turns one age group's template foods into a five-meal kindergarten day. PlanMenuDay first sums
 * each food's grams and the day's energy and protein. For each planned dish it picks the first
 * variant whose needed foods are present, and it totals the plan's shares per food. Each food's
 * grams are then split among its dishes in proportion to those shares. Oil and salt are split by
 * fixed per-meal fractions instead. Food ids are matched exactly, and kitchenNames supplies the
 * printed name of each part.
 */
#include "MenuDay.h"

#include <QHash>
#include <algorithm>
#include <stdexcept>

namespace {

// The foods of the model days and what the kitchen calls them.
const QHash<QString, QString> &kitchenNames()
{
    // An id not listed here gets an empty name through value().
    static const QHash<QString, QString> names = {
        {QStringLiteral("012101"), QStringLiteral("大米")},    {QStringLiteral("011206"), QStringLiteral("面粉")},
        {QStringLiteral("015101"), QStringLiteral("小米")},    {QStringLiteral("021101"), QStringLiteral("土豆")},
        {QStringLiteral("045120"), QStringLiteral("小白菜")},  {QStringLiteral("045301"), QStringLiteral("菠菜")},
        {QStringLiteral("041201"), QStringLiteral("胡萝卜")},  {QStringLiteral("043119"), QStringLiteral("番茄")},
        {QStringLiteral("061101x"), QStringLiteral("苹果")},   {QStringLiteral("065033"), QStringLiteral("香蕉")},
        {QStringLiteral("081110"), QStringLiteral("瘦猪肉")},  {QStringLiteral("091112"), QStringLiteral("鸡胸肉")},
        {QStringLiteral("121226"), QStringLiteral("鲈鱼")},    {QStringLiteral("111101x"), QStringLiteral("鸡蛋")},
        {QStringLiteral("101101x"), QStringLiteral("纯牛奶")}, {QStringLiteral("103001x"), QStringLiteral("酸奶")},
        {QStringLiteral("031306"), QStringLiteral("北豆腐")},  {QStringLiteral("072004"), QStringLiteral("花生仁")},
        {QStringLiteral("192004"), QStringLiteral("豆油")},    {QStringLiteral("209001"), QStringLiteral("食盐")},
    };
    return names;
}

struct Share {
    QString foodId;
    double share;  // of the day's grams, before the plan's shares of the food are made to add up to 1
};

// One way to cook a dish: cooked when the day has every food it needs.
struct Variant {
    QString name;
    QStringList needs;
    QList<Share> shares;
};

struct PlannedDish {
    int meal;
    QList<Variant> variants;  // the first one the day can cook
};

// Values 0 to 4 match the indices of KindergartenMeals(), and the meal loop in PlanMenuDay
// compares against them.
enum Meal { Breakfast, MorningSnack, Lunch, AfternoonSnack, Dinner };

const QList<PlannedDish> &kitchenPlan()
{
    static const QString rice = QStringLiteral("012101"), flour = QStringLiteral("011206"), millet = QStringLiteral("015101"),
                  potato = QStringLiteral("021101"), pakChoi = QStringLiteral("045120"),
                  spinach = QStringLiteral("045301"), carrot = QStringLiteral("041201"),
                  tomato = QStringLiteral("043119"), apple = QStringLiteral("061101x"),
                  banana = QStringLiteral("065033"), pork = QStringLiteral("081110"),
                  chicken = QStringLiteral("091112"), perch = QStringLiteral("121226"),
                  egg = QStringLiteral("111101x"), milk = QStringLiteral("101101x"),
                  yoghurt = QStringLiteral("103001x"), tofu = QStringLiteral("031306"),
                  peanut = QStringLiteral("072004");
    // A food's shares need not add up to 1, because its grams are divided by its planned total:
    // with millet present, rice has 0.7 + 0.3; without millet, 米饭's 0.7 is the whole total and
    // gets all the rice.
    static const QList<PlannedDish> plan = {
        {Breakfast, {{QStringLiteral("纯牛奶"), {milk}, {{milk, 0.55}}}}},
        {Breakfast, {{QStringLiteral("菜肉包子"), {flour}, {{flour, 0.45}, {pork, 0.4}, {pakChoi, 0.3}}}}},
        {Breakfast, {{QStringLiteral("鸡蛋羹"), {egg}, {{egg, 1}}}}},
        {MorningSnack, {{QStringLiteral("酸奶"), {yoghurt}, {{yoghurt, 1}}}}},
        {MorningSnack, {{QStringLiteral("苹果"), {apple}, {{apple, 1}}}}},
        {Lunch, {{QStringLiteral("米饭"), {rice}, {{rice, 0.7}}}}},
        {Lunch, {{QStringLiteral("清蒸鲈鱼"), {perch}, {{perch, 1}}}}},
        {Lunch, {{QStringLiteral("胡萝卜炒肉末"), {pork}, {{pork, 0.6}, {carrot, 0.7}}}}},
        {Lunch, {{QStringLiteral("清炒小白菜"), {pakChoi}, {{pakChoi, 0.7}}}}},
        {Lunch,
         {{QStringLiteral("番茄豆腐汤"), {tomato, tofu}, {{tofu, 1}, {tomato, 1}}},
          {QStringLiteral("番茄汤"), {tomato}, {{tomato, 1}}}}},
        {AfternoonSnack, {{QStringLiteral("纯牛奶"), {milk}, {{milk, 0.45}}}}},
        {AfternoonSnack, {{QStringLiteral("香蕉"), {banana}, {{banana, 1}}}}},
        {Dinner,
         {{QStringLiteral("花生小米粥"), {millet, peanut}, {{millet, 1}, {rice, 0.3}, {peanut, 1}}},
          {QStringLiteral("小米粥"), {millet}, {{millet, 1}, {rice, 0.3}}}}},
        {Dinner, {{QStringLiteral("花卷"), {flour}, {{flour, 0.55}}}}},
        {Dinner,
         {{QStringLiteral("土豆胡萝卜烧鸡丁"), {chicken, potato}, {{chicken, 1}, {potato, 1}, {carrot, 0.3}}},
          {QStringLiteral("胡萝卜烧鸡丁"), {chicken}, {{chicken, 1}, {carrot, 0.3}}}}},
        {Dinner, {{QStringLiteral("清炒菠菜"), {spinach}, {{spinach, 1}}}}},
    };
    return plan;
}

// Cooking oil, then salt, shared among the cooked meals.
struct Seasoning {
    QString foodId;
    QList<double> byMeal;
};

const QList<Seasoning> &seasonings()
{
    // The fractions 0.2, 0.45 and 0.35 add up to 1, and the snacks get nothing; 10 g of oil
    // becomes 2, 4.5 and 3.5 g.
    static const QList<double> byMeal = {0.2, 0, 0.45, 0, 0.35};
    static const QList<Seasoning> list = {{QStringLiteral("192004"), byMeal}, {QStringLiteral("209001"), byMeal}};
    return list;
}

bool isSeasoning(const QString &foodId)
{
    return std::any_of(seasonings().cbegin(), seasonings().cend(),
                       [&](const Seasoning &s) { return s.foodId == foodId; });
}

}  // namespace

const QStringList &KindergartenMeals()
{
    static const QStringList meals = {QStringLiteral("早餐"), QStringLiteral("早点"), QStringLiteral("午餐"),
                                      QStringLiteral("午点"), QStringLiteral("晚餐")};
    return meals;
}

MenuDay PlanMenuDay(const QString &ageGroup, const QList<TemplateFood> &foods)
{
    MenuDay day;
    day.ageGroup = ageGroup;
    QHash<QString, TemplateFood> byId;
    for (const TemplateFood &f : foods) {
        // operator[] creates the entry on first sight; repeated rows of a food add their grams,
        // and the last row's name is kept.
        TemplateFood &sum = byId[f.foodId];
        sum.foodId = f.foodId;
        sum.foodName = f.foodName;
        sum.grams += f.grams;
        // Energy and protein are summed over every row, seasonings included, whether or not a dish
        // uses the food.
        day.energy += f.energy;
        day.protein += f.protein;
    }

    // The dishes the day can cook, and how much of each food the plan hands out in all.
    QList<std::pair<int, const Variant *>> cooked;
    QHash<QString, double> planned;
    for (const PlannedDish &dish : kitchenPlan()) {
        for (const Variant &v : dish.variants) {
            // A needed food counts only with positive grams; value() returns a zero-gram default
            // for an id the day lacks.
            const bool cookable = std::all_of(v.needs.cbegin(), v.needs.cend(),
                                              [&](const QString &id) { return byId.value(id).grams > 0; });
            if (!cookable)
                continue;
            // The pointer refers into the static plan, so it stays valid after the loop.
            cooked.append({dish.meal, &v});
            for (const Share &s : v.shares)
                planned[s.foodId] += s.share;
            // Only the first cookable variant is taken; a dish with none is left out of the day.
            break;
        }
    }
    // A food with grams, no planned share and no seasoning role would silently drop out of the
    // menu, so it stops the planning instead.
    for (const TemplateFood &f : byId)
        if (f.grams > 0 && planned.value(f.foodId) <= 0 && !isSeasoning(f.foodId))
            throw std::runtime_error(
                QStringLiteral("%1的推荐食谱用不上%2（%3）").arg(ageGroup, f.foodName, f.foodId).toStdString());

    for (int m = 0; m < KindergartenMeals().size(); ++m) {
        MenuMeal meal;
        meal.name = KindergartenMeals().at(m);
        // Within a meal, dishes keep the plan's order.
        for (const auto &[dishMeal, variant] : cooked) {
            if (dishMeal != m)
                continue;
            MenuDish dish{variant->name, {}};
            for (const Share &s : variant->shares) {
                const TemplateFood f = byId.value(s.foodId);
                // Parts whose food is missing are skipped. With 150 g of rice and millet present,
                // 米饭 gets 150×0.7/1.0 = 105 g and the porridge gets 45 g.
                if (f.grams > 0)
                    dish.parts.append({f.foodId, kitchenNames().value(f.foodId), f.grams * s.share / planned.value(s.foodId)});
            }
            meal.dishes.append(dish);
        }
        for (const Seasoning &s : seasonings()) {
            const TemplateFood f = byId.value(s.foodId);
            // Seasonings need no dish; a meal whose fraction is 0 (the two snacks) gets no oil or
            // salt line.
            if (f.grams > 0 && s.byMeal.at(m) > 0)
                meal.seasoning.append({f.foodId, kitchenNames().value(f.foodId), f.grams * s.byMeal.at(m)});
        }
        day.meals.append(meal);
    }
    return day;
}
