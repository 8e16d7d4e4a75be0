// The shipped model days (reference/menu_template.csv): foods of the shipped table, amounts
// inside the balanced-diet pagoda of the group's age, and a day's energy and protein that
// meet the recommended intake of YYbz (reference/yybz.csv).
#include "FoodFixture.h"

#include "data/Csv.h"
#include "food/AmountRule.h"
#include "food/MenuTemplates.h"

#include <QHash>
#include <map>

namespace {

struct ShippedFood {
    QString name;
    double foodish = 0, energy = 0, protein = 0;
};

struct TemplateRow {
    QString group, foodId;
    double grams = 0;  // as bought
};

class ShippedTemplates : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        for (const char *file : {"food_composition.csv", "food_supplement.csv"}) {
            const CsvTable t = ReadCsvFile(sourceDir() + "/reference/" + file);
            for (const QStringList &row : t.rows)
                foods.insert(row.at(t.column("foodid")),
                             {row.at(t.column("foodname")), row.at(t.column("foodish")).toDouble(),
                              row.at(t.column("energy")).toDouble(), row.at(t.column("protein")).toDouble()});
        }
        const CsvTable menu = ReadCsvFile(sourceDir() + "/reference/menu_template.csv");
        for (const QStringList &row : menu.rows)
            rows.append({row.at(menu.column("Name")), row.at(menu.column("foodid")),
                         row.at(menu.column("foodgross")).toDouble() * 1000});
        // Names must match the food table exactly (the loader refuses others).
        for (const QStringList &row : menu.rows)
            names.insert(row.at(menu.column("foodid")), row.at(menu.column("foodName")));
    }

    static inline QHash<QString, ShippedFood> foods;
    static inline QList<TemplateRow> rows;
    static inline QHash<QString, QString> names;
};

// The age in whole years under which YYbz lists each group's standard.
const std::map<QString, int> kYears = {{"1-2岁", 1}, {"2岁", 2},   {"2岁半", 2}, {"3岁", 3},   {"3岁半", 3},
                                       {"4岁", 4},   {"4岁半", 4}, {"5岁", 5},   {"5岁半", 5}, {"6岁", 6}};

TEST_F(ShippedTemplates, EachDaysEnergyIsWithinATenthOfTheStandardAndRisesWithAge)
{
    const CsvTable yybz = ReadCsvFile(sourceDir() + "/reference/yybz.csv");
    QHash<int, QStringList> standards;
    for (const QStringList &row : yybz.rows)
        standards.insert(row.at(yybz.column("nl")).toInt(), row);

    double previous = 0;
    for (const AgeGroup &group : AgeGroups()) {
        double energy = 0, protein = 0;
        for (const TemplateRow &r : rows) {
            if (r.group != group.name)
                continue;
            ASSERT_TRUE(foods.contains(r.foodId)) << r.foodId.toStdString();
            const ShippedFood &f = foods.value(r.foodId);
            energy += SuppliedAmount(f.energy, f.foodish, r.grams);
            protein += SuppliedAmount(f.protein, f.foodish, r.grams);
        }
        const QStringList standard = standards.value(kYears.at(group.name));
        ASSERT_FALSE(standard.isEmpty()) << group.name.toStdString();
        // A kindergarten group holds boys and girls: the standard is the mean of the two.
        const double energyStandard =
            (standard.at(yybz.column("nlkn")).toDouble() + standard.at(yybz.column("nlkv")).toDouble()) / 2;
        const double proteinStandard = standard.at(yybz.column("dbzn")).toDouble();
        const std::string what = QStringLiteral("%1: %2 kcal for %3, protein %4 g for %5")
                                     .arg(group.name)
                                     .arg(energy, 0, 'f', 0)
                                     .arg(energyStandard)
                                     .arg(protein, 0, 'f', 1)
                                     .arg(proteinStandard)
                                     .toStdString();
        EXPECT_NEAR(energy / energyStandard, 1.0, 0.10) << what;
        EXPECT_GE(protein, proteinStandard) << what;
        EXPECT_GT(energy, previous) << what;
        previous = energy;
    }
}

// The pagoda bands: grams per child and day. An amount as bought stays below the upper end
// and its edible part reaches the lower end, so the cook's weighed amount and what the child
// eats are both inside the band.
struct Band {
    const char *groups;
    double cereal[2], tuberMax, vegetables[2], fruit[2], meatAndFish[2], egg[2], milk[2], soybean[2], nutMax,
        oil[2], saltMax;
};

const Band kBands[] = {
    // 中国7～24月龄婴幼儿平衡膳食宝塔, 13–24 months.
    {"1-2岁", {50, 100}, 0, {50, 150}, {50, 150}, {50, 75}, {25, 50}, {400, 600}, {0, 0}, 0, {5, 15}, 1.5},
    // 中国学龄前儿童平衡膳食宝塔, 2–3 years; eggs "50 g" read as 45–55 g.
    {"2岁 2岁半 3岁 3岁半", {75, 125}, 50, {100, 200}, {100, 200}, {50, 75}, {45, 55}, {350, 500}, {5, 15}, 0,
     {10, 20}, 2},
    // The same pagoda, 4–5 years; kindergarten children of six keep to it.
    {"4岁 4岁半 5岁 5岁半 6岁", {100, 150}, 50, {150, 300}, {150, 250}, {50, 75}, {45, 55}, {350, 500}, {15, 20}, 10,
     {20, 25}, 3},
};

// Soy products as soybeans, by the guidelines' equivalence: 50 g soybeans ≈ 145 g 北豆腐.
const QHash<QString, double> kSoybeanShare = {{"031306", 50.0 / 145}};

QString KindOf(const QString &foodId)
{
    switch (foodId.left(2).toInt()) {
    case 1: return "cereal";
    case 2: return "tuber";
    case 3: return "soybean";
    case 4: case 5: return "vegetables";
    case 6: return "fruit";
    case 7: return "nut";
    case 8: case 9: case 12: return "meatAndFish";
    case 10: return "milk";
    case 11: return "egg";
    case 19: return "oil";
    case 20: return "salt";
    default: return "other";
    }
}

TEST_F(ShippedTemplates, EachDayKeepsInsideThePagodaOfItsAge)
{
    QHash<QString, QHash<QString, double>> bought, edible;  // group -> kind -> grams
    for (const TemplateRow &r : rows) {
        ASSERT_TRUE(foods.contains(r.foodId)) << r.foodId.toStdString();
        EXPECT_EQ(names.value(r.foodId), foods.value(r.foodId).name) << r.foodId.toStdString();
        const QString kind = KindOf(r.foodId);
        const double share = kind == "soybean" ? kSoybeanShare.value(r.foodId, 0) : 1.0;
        EXPECT_GT(share, 0) << r.foodId.toStdString() << ": no soybean equivalence";
        bought[r.group][kind] += r.grams * share;
        edible[r.group][kind] += r.grams * share * foods.value(r.foodId).foodish / 100;
    }
    int checked = 0;
    for (const Band &b : kBands) {
        for (const QString &group : QString::fromUtf8(b.groups).split(' ')) {
            const auto within = [&](const char *kind, const double (&range)[2]) {
                EXPECT_GE(edible[group].value(kind), range[0]) << group.toStdString() << " " << kind;
                EXPECT_LE(bought[group].value(kind), range[1]) << group.toStdString() << " " << kind;
            };
            within("cereal", b.cereal);
            within("vegetables", b.vegetables);
            within("fruit", b.fruit);
            within("meatAndFish", b.meatAndFish);
            within("egg", b.egg);
            within("milk", b.milk);
            within("soybean", b.soybean);
            within("oil", b.oil);
            EXPECT_LE(bought[group].value("tuber"), b.tuberMax) << group.toStdString();
            EXPECT_LE(bought[group].value("nut"), b.nutMax) << group.toStdString();
            EXPECT_GT(bought[group].value("salt"), 0) << group.toStdString();
            EXPECT_LE(bought[group].value("salt"), b.saltMax) << group.toStdString();
            EXPECT_EQ(bought[group].value("other"), 0) << group.toStdString();
            ++checked;
        }
    }
    EXPECT_EQ(checked, AgeGroups().size());
    EXPECT_EQ(bought.size(), AgeGroups().size());
}

}  // namespace
