#pragma once
// The fourteen nutrients every judgement of intake uses, in their fixed order: the order
// of computation, of the bars and of the report objects.
#include <QString>
#include <array>

inline constexpr int kNutrientCount = 14;

// Positions in the fixed order.
enum NutrientIndex : int {
    kProtein = 0,
    kFat,
    kCarbohydrate,
    kEnergy,
    kCalcium,
    kIron,
    kZinc,
    kVitaminA,
    kVitaminC,
    kThiamin,
    kRiboflavin,
    kNiacin,
    kVitaminE,
    kSelenium,
};

struct Nutrient {
    QString foodColumn;      // FoodNutrition, per 100 g edible part
    QString boysColumn;      // YYbz, boys (the only column for the ten shared ones)
    QString girlsColumn;     // YYbz, girls (equal to boysColumn for the ten shared ones)
    QString barLabel;        // "蛋白质", "维生素A"
    QString evaluationName;  // name in the evaluation window, e.g. " va"
    QString reportLetter;    // "A", "B", "c", "D" … "N"
    QString unit;            // "g", "kcal", "mg", "μgRE", "μg"
    bool hasBar = true;      // false for fat: computed, graded and printed, never shown as a bar
    int lowLimit = 60;       // t1 in hundredths: D up to it is low
    int shortLimit = 80;     // t2 in hundredths: D up to it is insufficient

    bool bySex() const { return boysColumn != girlsColumn; }
};

const std::array<Nutrient, kNutrientCount> &Nutrients();
inline const Nutrient &NutrientAt(int index) { return Nutrients()[index]; }
