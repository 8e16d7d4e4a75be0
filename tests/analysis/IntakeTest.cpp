/*
 * Checks the arithmetic behind daily intake: how a standard row becomes one standard per nutrient,
 * by a given sex, by a mix of boys and girls or by a mean weighted across ages, how the row for an
 * age is read from YYbz, and how food values read from the database add up into totals that are
 * divided by days and set against those standards. Missing and zero values are followed through
 * each step, since they decide whether a nutrient has a standard or counts as lacking data.
 */
#include "analysis/FoodValues.h"
#include "analysis/IntakeTotals.h"
#include "analysis/Standards.h"
#include "food/FoodFixture.h"

#include <gtest/gtest.h>

namespace {

// Builds a row whose protein differs by sex while calcium is shared by both; every other nutrient
// is left empty.
AgeStandardRow Row(double proteinBoys, double proteinGirls, double calcium)
{
    AgeStandardRow r;
    r.boys[kProtein] = proteinBoys;
    r.girls[kProtein] = proteinGirls;
    r.boys[kCalcium] = r.girls[kCalcium] = calcium;
    return r;
}

TEST(Standards, PairsAreWeightedByBoysAndGirls)
{
    const AgeStandardRow row = Row(40, 30, 600);
    const NutrientStandards s = WeightedBySex(row, 22.5, 7.5);
    EXPECT_DOUBLE_EQ(*s[kProtein], (40 * 22.5 + 30 * 7.5) / 30.0);  // 37.5
    EXPECT_DOUBLE_EQ(*s[kCalcium], 600);                            // not by sex: the table's value
    EXPECT_FALSE(s[kEnergy]);                                       // empty in the row

    // Only girls: the boys' value does not matter, even when it is missing.
    AgeStandardRow girlsOnly = row;
    girlsOnly.boys[kProtein].reset();
    // With 0 boys and 10 girls the girls' 30 is used though the boys' value is gone; with 5 boys
    // that missing value leaves no standard, and with no children there is none either.
    EXPECT_DOUBLE_EQ(*WeightedBySex(girlsOnly, 0, 10)[kProtein], 30);
    EXPECT_FALSE(WeightedBySex(girlsOnly, 5, 10)[kProtein]);
    EXPECT_FALSE(WeightedBySex(row, 0, 0)[kProtein]);

    // A zero in the table is no standard.
    EXPECT_FALSE(WeightedBySex(Row(0, 0, 0), 10, 10)[kProtein]);
    EXPECT_FALSE(WeightedBySex(Row(0, 0, 0), 10, 10)[kCalcium]);
}

TEST(Standards, AllAgesTogetherAreWeightedByPersons)
{
    // Ages 2 and 3 with 10 and 30 children and protein 30 and 40: 37.5 whatever the shares.
    const NutrientStandards age2 = WeightedBySex(Row(30, 30, 600), 6, 4);
    const NutrientStandards age3 = WeightedBySex(Row(40, 40, 800), 10, 20);
    // The third age has weight 0 and empty standards and is ignored; calcium is (10 × 600 + 30 ×
    // 800) / 40 = 750.
    const NutrientStandards all = WeightedMean({{10, age2}, {30, age3}, {0, NutrientStandards{}}});
    EXPECT_DOUBLE_EQ(*all[kProtein], 37.5);
    EXPECT_DOUBLE_EQ(*all[kCalcium], 750);
    // An age of the mean that lacks a standard leaves the nutrient without one.
    EXPECT_FALSE(WeightedMean({{10, age2}, {30, NutrientStandards{}}})[kProtein]);
}

TEST(Standards, ASexPicksItsColumns)
{
    const AgeStandardRow row = Row(35, 33, 800);
    EXPECT_DOUBLE_EQ(*StandardsForSex(row, "女")[kProtein], 33);
    EXPECT_DOUBLE_EQ(*StandardsForSex(row, "男")[kProtein], 35);
    EXPECT_DOUBLE_EQ(*BoysStandards(row)[kProtein], 35);
    // An empty sex leaves sex-dependent nutrients without a standard but keeps calcium, which is
    // not split by sex.
    const NutrientStandards unknown = StandardsForSex(row, "");
    EXPECT_FALSE(unknown[kProtein]);
    EXPECT_DOUBLE_EQ(*unknown[kCalcium], 800);
}

TEST(Standards, ReadsTheRowOfAnAgeComparedAsANumber)
{
    TempDatabase t;
    // The age is stored as 4.0 and must still match 4; dbzn and dbzv become the boys' and girls'
    // protein, se serves both sexes and NULL va stays missing.
    t.db().exec("insert into YYbz (nl, dbzn, dbzv, ca, se, va) values (4.0, 30, 29, 800, 30, NULL)");
    const auto row = ReadAgeStandard(t.db(), 4);
    ASSERT_TRUE(row);
    EXPECT_DOUBLE_EQ(*row->boys[kProtein], 30);
    EXPECT_DOUBLE_EQ(*row->girls[kProtein], 29);
    EXPECT_DOUBLE_EQ(*row->girls[kSelenium], 30);
    EXPECT_FALSE(row->boys[kVitaminA]);
    // No row for age 5 gives an empty result.
    EXPECT_FALSE(ReadAgeStandard(t.db(), 5));
}

TEST(Intake, AmountsFollowTheAmountRuleAndCountFoodsLackingAValue)
{
    TempDatabase t;
    InsertFood(t.db(), "011101", "小麦", "xm", {{"foodish", 100.0}, {"protein", 11.9}, {"ca", 34.0}});
    InsertFood(t.db(), "045102", "白菜", "bc", {{"foodish", 80.0}, {"protein", 1.0}, {"ca", QVariant()}});
    InsertFood(t.db(), "044501", "薤", "x", {{"foodish", QVariant()}, {"protein", 1.6}, {"ca", 64.0}});

    // Duplicates, the empty id and the unknown id are dropped, leaving the three inserted foods.
    const auto foods = ReadFoodValues(t.db(), {"045102", "011101", "045102", "", "999999", "044501"});
    ASSERT_EQ(foods.size(), 3);
    EXPECT_FALSE(foods.contains("999999"));
    EXPECT_EQ(foods.value("045102").name, "白菜");

    IntakeTotals totals;
    totals.add("011101", foods.value("011101"), 500);
    totals.add("045102", foods.value("045102"), 1000);
    totals.add("045102", foods.value("045102"), 250);
    totals.add("044501", foods.value("044501"), 300);
    // 11.9 × 500/100 + 1.0 × 0.8 × 1250/100; the food without an edible share supplies nothing.
    EXPECT_NEAR(totals.amount(kProtein), 59.5 + 10.0, 1e-9);
    // Calcium is 34 × 500/100 = 170 from 小麦 alone, since 白菜 has no calcium and 薤 no edible share.
    EXPECT_NEAR(totals.amount(kCalcium), 170.0, 1e-9);
    EXPECT_EQ(totals.foodsWithoutValue(kProtein), 1);  // 薤
    EXPECT_EQ(totals.foodsWithoutValue(kCalcium), 2);  // 白菜 once, 薤
    // No food has an energy value, so all three count.
    EXPECT_EQ(totals.foodsWithoutValue(kEnergy), 3);

    NutrientStandards standards;
    standards[kProtein] = 35.0;
    // Divided by 2 days: (59.5 + 10.0) / 2 = 34.75 against the standard 35.
    const NutrientEvaluation e = totals.evaluate(standards, 2.0);
    EXPECT_NEAR(e[kProtein].content, 34.75, 1e-9);
    EXPECT_NEAR(e[kProtein].ratio(), 34.75 / 35, 1e-12);
    EXPECT_FALSE(e[kCalcium].hasStandard());
    EXPECT_NEAR(e[kCalcium].content, 85.0, 1e-9);
    EXPECT_EQ(e[kCalcium].foodsWithoutValue, 2);
    // Zero days gives zero content rather than dividing by zero.
    EXPECT_EQ(totals.evaluate(standards, 0)[kProtein].content, 0.0);
}

TEST(Intake, ManyFoodsAreReadInStatementsOfAllowedSize)
{
    TempDatabase t;
    QStringList ids;
    {
        Transaction tx(t.db());
        // 1200 ids are more than a single statement of allowed size holds, so ReadFoodValues must
        // read them in parts and still find every food; the inserts share one transaction.
        for (int i = 0; i < 1200; ++i) {
            const QString id = QStringLiteral("%1").arg(100000 + i);
            InsertFood(t.db(), id, QStringLiteral("食物%1").arg(i), "s", {{"foodish", 100.0}});
            ids << id;
        }
        tx.commit();
    }
    EXPECT_EQ(ReadFoodValues(t.db(), ids).size(), 1200);
}

}  // namespace
