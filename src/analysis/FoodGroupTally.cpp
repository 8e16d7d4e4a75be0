/*
 * Sorts consumption records into numbered food groups and source classes and adds up their energy
 * and nutrient amounts. FoodGroupMask and the source class functions turn a food number into bit
 * masks. FoodTally::add uses its TallyRules to choose which masks apply and adds each record into
 * the Tallies. ClassShares and EnergyShares turn the finished totals into per cent.
 * SourceNutrients and SourceNutrientColumns are parallel: index n names the same nutrient in both.
 */
#include "FoodGroupTally.h"

#include "FoodCategory.h"
#include "data/TfrmDM.h"
#include "food/AmountRule.h"

namespace {

bool containsAny(const QString &name, std::initializer_list<const char16_t *> words)
{
    for (const char16_t *w : words)
        if (name.contains(QStringView(w)))
            return true;
    return false;
}

}  // namespace

const std::array<int, 6> &SourceNutrients()
{
    static const std::array<int, 6> nutrients{kProtein, kCalcium, kIron, kZinc, kFat, kVitaminA};
    return nutrients;
}

const QStringList &SourceNutrientColumns()
{
    static const QStringList columns{QStringLiteral("protein"), QStringLiteral("ca"), QStringLiteral("fe"),
                                     QStringLiteral("zn"),      QStringLiteral("fat"), QStringLiteral("vita")};
    return columns;
}

// There is one bit per class: 0 for the animal categories 08 to 12, 1 for beans, 2 for the other
// plant categories, and 3 for any category that sorts after "12" as text, such as "17".
unsigned GroupSourceClasses(const QString &p2)
{
    if (IsOneOf(p2, {u"08", u"09", u"10", u"11", u"12"}))
        return 1u << 0;
    if (p2 == u"03")
        return 1u << 1;
    if (IsOneOf(p2, {u"01", u"02", u"04", u"05", u"06", u"07"}))
        return 1u << 2;
    if (p2.compare(u"12") > 0)
        return 1u << 3;
    return 0;
}

unsigned IndividualSourceClasses(const QString &p2)
{
    if (IsOneOf(p2, {u"08", u"09", u"10", u"11", u"12"}))
        return 1u << 0;
    // Unlike the group rule, beans fall in both class 0 and class 1, so their nutrients are added
    // to both classes.
    if (p2 == u"03")
        return (1u << 0) | (1u << 1);
    if (IsOneOf(p2, {u"01", u"02", u"04", u"05", u"06", u"07"}))
        return 1u << 2;
    if (p2.compare(u"12") > 0)
        return 1u << 3;
    return 0;
}

TallyRules GroupTallyRules()
{
    return TallyRules{};
}

TallyRules IndividualTallyRules()
{
    TallyRules rules;
    rules.foodGroups = false;
    rules.sourceClasses = IndividualSourceClasses;
    return rules;
}

unsigned FoodGroupMask(const QString &foodid, const QString &name, const CaroteneCheck &caroteneRich)
{
    const QString id = foodid.trimmed();
    const QString p2 = id.left(2), p3 = id.left(3), p4 = id.left(4), p6 = id.left(6);
    const bool bran = name.contains(u"麸皮");
    const bool beanSplit = IsOneOf(p4, {u"0312", u"0313", u"0314", u"0315", u"0321", u"0331", u"0332"});
    const bool beanException = IsOneOf(p6, {u"032101", u"033101"});
    // Group g sets bit g−1, and a food can fall in several groups. For "031201", beanSplit holds
    // without an exception, so only group 5 is set (mask 16); group 2 is excluded because p3 is
    // "031".
    unsigned mask = 0;
    auto set = [&mask](int group, bool on) {
        if (on)
            mask |= 1u << (group - 1);
    };
    set(1, IsOneOf(p3, {u"011", u"012"}) && !bran);
    set(2, bran || IsOneOf(p3, {u"014", u"015", u"019"}) || (p2 == u"03" && p3 != u"031"));
    set(3, p3 == u"142");
    set(4, p2 == u"03" && (!beanSplit || beanException));
    set(5, p2 == u"03" && beanSplit && !beanException);
    set(6, p2 == u"04");
    set(7, p2 == u"04" &&
               (containsAny(name, {u"豌豆", u"油菜", u"小白菜", u"菠菜", u"青椒", u"胡萝卜", u"西红柿", u"番瓜", u"莴苣"}) ||
                caroteneRich(foodid)));
    set(8, p2 == u"06");
    set(9, p2 == u"10");
    set(10, p2 == u"11");
    set(11, IsOneOf(p2, {u"08", u"09", u"12"}));
    set(12, name.contains(u"肝") && !name.contains(u"豆肝"));
    set(13, p3 == u"121");
    set(14, IsOneOf(p3, {u"181", u"182"}));
    set(15, p2 == u"19");
    return mask;
}

FoodTally::FoodTally(TallyRules rules) : rules_(std::move(rules)) {}

void FoodTally::add(const ConsumptionRecord &record, const FoodValues *food)
{
    static const FoodValues none;
    const FoodValues &f = food ? *food : none;
    const double foodish = f.edibleShare.value_or(0.0);
    auto supplied = [&](double value) { return SuppliedAmount(value, foodish, record.sheru); };

    // Carbohydrate energy uses carbohydrate minus fiber, at 4 per gram.
    tallies_.proteinEnergy += supplied(f.valueOr0(kProtein)) * 4;
    tallies_.fatEnergy += supplied(f.valueOr0(kFat)) * 9;
    tallies_.carbohydrateEnergy += supplied(f.valueOr0(kCarbohydrate) - f.fiber.value_or(0.0)) * 4;

    if (rules_.foodGroups) {
        // Without a check supplied by the rules, carotene richness is judged from this food's own
        // carotene value, and the id argument is ignored.
        const CaroteneCheck loaded = [&f](const QString &) {
            return TfrmDM::IsCaroteneRichValue(f.carotene.value_or(0.0));
        };
        const unsigned groups =
            FoodGroupMask(record.foodid, record.foodname, rules_.caroteneRich ? rules_.caroteneRich : loaded);
        for (int g = 0; g < kFoodGroupCount; ++g)
            if (groups & (1u << g))
                tallies_.groups[g] += record.sheru;
    }

    const unsigned classes = rules_.sourceClasses(FoodCategory(record.foodid));
    for (int c = 0; c < kSourceClassCount; ++c) {
        if (!(classes & (1u << c)))
            continue;
        for (int n = 0; n < kSourceNutrientCount; ++n)
            tallies_.sources[n][c] += supplied(f.valueOr0(SourceNutrients()[n]));
    }
}

std::array<double, kSourceClassCount> ClassShares(const std::array<double, kSourceClassCount> &classes)
{
    double sum = 0;
    for (const double v : classes)
        sum += v;
    std::array<double, kSourceClassCount> out{};
    // Each share is a per cent of the class total, and a zero total leaves every share at 0. For
    // {30, 10, 60, 0} the shares are 30, 10, 60 and 0.
    if (sum != 0)
        for (int c = 0; c < kSourceClassCount; ++c)
            out[c] = classes[c] * 100.0 / sum;
    return out;
}

std::optional<std::array<double, 3>> EnergyShares(const Tallies &t)
{
    const double sum = t.proteinEnergy + t.fatEnergy + t.carbohydrateEnergy;
    if (sum == 0)
        return std::nullopt;
    // For energies 60, 90 and 250 the sum is 400, and the shares are 15, 22.5 and 62.5.
    return std::array<double, 3>{t.proteinEnergy * 100.0 / sum, t.fatEnergy * 100.0 / sum,
                                 t.carbohydrateEnergy * 100.0 / sum};
}
