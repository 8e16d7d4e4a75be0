#pragma once
// A model day of the menu templates as a kindergarten cooks it: each food's daily amount
// shared among the dishes of 早餐, 早点, 午餐, 午点 and 晚餐 that use it, cooking oil and salt
// among the cooked meals.
#include <QList>
#include <QString>

// One MenuTemplate row with what its amount supplies (by the amount rule).
struct TemplateFood {
    QString foodId;
    QString foodName;    // as in the food table
    double grams = 0;    // per child and day, as bought
    double energy = 0;   // kcal
    double protein = 0;  // g
};

struct DishPart {
    QString foodId;
    QString name;        // the kitchen's name: "大米" for 粳米（标一）
    double grams = 0;    // per child, as bought
};

struct MenuDish {
    QString name;
    QList<DishPart> parts;
};

struct MenuMeal {
    QString name;               // "早餐" … "晚餐"
    QList<MenuDish> dishes;
    QList<DishPart> seasoning;  // oil and salt for the meal's cooking
};

struct MenuDay {
    QString ageGroup;
    QList<MenuMeal> meals;  // the five meals in order
    double energy = 0;      // kcal, the whole day
    double protein = 0;     // g
};

// The five meals of a kindergarten day, in order.
const QStringList &KindergartenMeals();

// Lays out a group's day. Dishes whose main food the day lacks are left out (no yoghurt
// before three), and a dish takes its richer name when the day has the food for it
// (花生小米粥 from four on). Each food's grams are shared among the dishes that use it in
// the proportions of the kitchen's plan, so the parts of a food add up to its day's grams.
// Throws std::runtime_error naming a food of the day that no dish uses.
MenuDay PlanMenuDay(const QString &ageGroup, const QList<TemplateFood> &foods);
