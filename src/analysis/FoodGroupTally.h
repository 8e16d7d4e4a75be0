#pragma once
// The tallies a pass over the consumption list collects besides the intake: grams of the
// fifteen food groups, the six nutrients by source class, and the energy from protein,
// fat and carbohydrate. The intake pass feeds it record by record with the food's row,
// so intake and tallies stay one pass.
#include "ConsumptionList.h"
#include "FoodValues.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

inline constexpr int kFoodGroupCount = 15;
inline constexpr int kSourceNutrientCount = 6;
inline constexpr int kSourceClassCount = 4;

// The six source nutrients in report order (O P Q R S T): protein, ca, fe, zn, fat, vita,
// as positions in the fixed order, and as FoodNutrition columns.
const std::array<int, 6> &SourceNutrients();
const QStringList &SourceNutrientColumns();

// The source classes a record counts in, from p2 (the first two characters of its
// trimmed foodid): bit c set = counts in class c.
using SourceClassRule = unsigned (*)(const QString &p2);
// Group analysis: 0 animal (08–12), 1 beans (03), 2 other plant (01, 02, 04–07),
// 3 other (p2 sorting after "12"); any other p2 counts nowhere.
unsigned GroupSourceClasses(const QString &p2);
// Individual analysis: 0 animal foods and beans (08–12, 03), 1 beans (03), 2 plant
// (01, 02, 04–07), 3 other; a bean food counts in 0 and 1.
unsigned IndividualSourceClasses(const QString &p2);

// Whether a vegetable counts as rich in carotene (group 7), asked only for 04 foods whose
// name holds none of the nine vegetable words.
using CaroteneCheck = std::function<bool(const QString &foodid)>;

struct TallyRules {
    bool foodGroups = true;
    SourceClassRule sourceClasses = GroupSourceClasses;
    // Empty: the data module's rule on the carotene the pass has read with the food's other
    // values (one query for all foods instead of one per vegetable).
    CaroteneCheck caroteneRich;
};
TallyRules GroupTallyRules();
// Beans counted twice, no food groups.
TallyRules IndividualTallyRules();

// The food groups 1 to 15 a record counts in (bit g-1 for group g).
unsigned FoodGroupMask(const QString &foodid, const QString &foodname, const CaroteneCheck &caroteneRich);

struct Tallies {
    std::array<double, kFoodGroupCount> groups{};  // grams as eaten, period totals
    // [nutrient][class]: value × edible factor summed over the period
    std::array<std::array<double, kSourceClassCount>, kSourceNutrientCount> sources{};
    double proteinEnergy = 0;       // kcal over the period
    double fatEnergy = 0;
    double carbohydrateEnergy = 0;  // (carbohydra − fiber) × 4
};

class FoodTally {
public:
    explicit FoodTally(TallyRules rules = GroupTallyRules());

    void reset() { tallies_ = Tallies(); }
    // One record of the list with its food's values (nullptr: not in the food table, every
    // value 0; the grams still count in the food groups). An empty value counts as 0.
    void add(const ConsumptionRecord &record, const FoodValues *food);
    const Tallies &tallies() const { return tallies_; }

private:
    TallyRules rules_;
    Tallies tallies_;
};

// Each class in per cent of the four; all 0 when they sum to 0.
std::array<double, kSourceClassCount> ClassShares(const std::array<double, kSourceClassCount> &classes);
// Protein, fat and carbohydrate energy in per cent of their sum; nothing when it is 0.
std::optional<std::array<double, 3>> EnergyShares(const Tallies &tallies);
