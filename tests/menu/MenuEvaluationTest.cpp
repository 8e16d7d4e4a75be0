#include "MenuFixture.h"

#include "menu/MenuEvaluation.h"

namespace {

class MenuEvaluating : public MenuDatabase {
protected:
    // Runs the evaluation through the guard; answers whether it went through.
    bool tryEvaluate(const QString &group, double boys, double girls, const QList<PlannedFood> &foods)
    {
        bool done = false;
        RunGuarded([&] {
            result = EvaluateMenu(t.db(), group, boys, girls, foods);
            done = true;
        });
        return done;
    }
    MenuEvaluation result;
};

TEST_F(MenuEvaluating, AFixtureDayAgainstTheWeightedStandard)
{
    // Age 3, 20 boys and 20 girls over 早餐 20 + 午餐 30 + 午点 10 + 晚餐 30: 18 + 18 equivalent.
    const QList<PlannedFood> day{{"011201", "大米", 1800}, {"111101", "鸡蛋", 1000},
                                 {"045102", "白菜", 2500}, {"011201", "大米", 3600},
                                 {"999999", "带鱼", 500}, {"888888", "虾", 100}, {"999999", "带鱼", 300}};
    ASSERT_TRUE(tryEvaluate("3", 18, 18, day));
    EXPECT_DOUBLE_EQ(result.persons, 36);
    // Foods that are gone count as 0, named once in one warning.
    EXPECT_EQ(result.deletedFoods, (QStringList{"带鱼", "虾"}));
    ASSERT_EQ(fake.messages->boxes.size(), 1);
    EXPECT_EQ(fake.messages->boxes.at(0).kind, BoxKind::Warning);
    EXPECT_EQ(fake.messages->last(), "以下食物已不在食物库中，按0计算：带鱼、虾");

    // By hand, per child: protein (5400×7.4% + 1000×13.3%×0.88 + 2500×1.5%×0.8) / 36.
    const NutrientEvaluation &e = result.figures;
    EXPECT_NEAR(e[kProtein].content, 15.184444, 1e-6);
    EXPECT_DOUBLE_EQ(*e[kProtein].standard, 30);
    EXPECT_EQ(VerdictOf(kProtein, e[kProtein]).shownText, "0.51");
    EXPECT_EQ(VerdictOf(kProtein, e[kProtein]).level, VerdictLevel::Low);
    EXPECT_NEAR(e[kEnergy].content, 564.2, 1e-9);
    EXPECT_DOUBLE_EQ(*e[kEnergy].standard, 1225);  // (1250 × 18 + 1200 × 18) / 36
    EXPECT_EQ(VerdictOf(kEnergy, e[kEnergy]).shownText, "0.46");
    EXPECT_NEAR(e[kCalcium].content, 60.966667, 1e-6);
    EXPECT_EQ(VerdictOf(kCalcium, e[kCalcium]).shownText, "0.10");
    EXPECT_NEAR(e[kVitaminA].content, 68.311111, 1e-6);
    EXPECT_EQ(e[kVitaminA].foodsWithoutValue, 1);  // 大米 has no value
    // Nutrients without a standard in YYbz are shown "—".
    EXPECT_FALSE(e[kIron].hasStandard());
    EXPECT_EQ(VerdictOf(kIron, e[kIron]).shownText, "—");
}

TEST_F(MenuEvaluating, OnlyLunchWithAShareOf30)
{
    // 25 boys and 15 girls × 30 % = 12 children; 600 g of 20 g protein per 100 g → 10 g each.
    InsertFood(t.db(), "121201", "鱼", "y", {{"foodish", 100.0}, {"protein", 20.0}});
    t.db().exec("update YYbz set dbzn = 40, dbzv = 40 where nl = 3");
    ASSERT_TRUE(tryEvaluate("3", 25 * 0.3, 15 * 0.3, {{"121201", "鱼", 600}}));
    EXPECT_NEAR(result.figures[kProtein].content, 10, 1e-12);
    EXPECT_NEAR(result.figures[kProtein].ratio(), 0.25, 1e-12);
    EXPECT_EQ(VerdictOf(kProtein, result.figures[kProtein]).level, VerdictLevel::Low);
    EXPECT_TRUE(fake.messages->boxes.isEmpty());
}

TEST_F(MenuEvaluating, AllAgesCountEveryChildWhateverTheShares)
{
    // Ages 2 and 3 with 10 and 30 children and protein standards 30 and 40.
    t.db().exec("update YYbz set dbzn = 30, dbzv = 30 where nl = 2");
    t.db().exec("update YYbz set dbzn = 40, dbzv = 40 where nl = 3");
    t.db().exec("update renshu set nan = 4, nv = 6 where nl = '2'");
    t.db().exec("update renshu set nan = 30, nv = 0 where nl = '3'");
    ASSERT_TRUE(tryEvaluate("全部", 1.5, 2.5, {{"011201", "大米", 4000}}));
    EXPECT_DOUBLE_EQ(result.persons, 40);
    EXPECT_DOUBLE_EQ(*result.figures[kProtein].standard, 37.5);
    EXPECT_NEAR(result.figures[kProtein].content, 4000 * 0.074 / 40, 1e-12);
    // Energy: age 2 (1100 × 4 + 1000 × 6) / 10 = 1040, age 3 boys only 1250.
    EXPECT_DOUBLE_EQ(*result.figures[kEnergy].standard, (10 * 1040.0 + 30 * 1250.0) / 40);

    // An age with children but no standard leaves no standard at all.
    t.db().exec("update renshu set nan = 1 where nl = '5'");
    ASSERT_TRUE(tryEvaluate("全部", 0, 0, {{"011201", "大米", 4000}}));
    EXPECT_FALSE(result.figures[kProtein].hasStandard());
}

TEST_F(MenuEvaluating, StopsWithTheSystemsMessages)
{
    ASSERT_FALSE(tryEvaluate("3", 0, 0, {{"011201", "大米", 100}}));
    EXPECT_EQ(fake.messages->last(), QString(12, ' ') + "没有加入人数!" + QString(21, ' '));
    ASSERT_FALSE(tryEvaluate("全部", 5, 5, {}));  // every renshu row is 0
    EXPECT_EQ(fake.messages->boxes.size(), 2);

    // An empty day with children is evaluated: all zero, no advice.
    ASSERT_TRUE(tryEvaluate("2", 3, 2, {}));
    EXPECT_EQ(VerdictOf(kProtein, result.figures[kProtein]).level, VerdictLevel::None);

    t.db().exec("alter table YYbz rename to YYbz_old");
    ASSERT_FALSE(tryEvaluate("2", 3, 2, {}));
    EXPECT_EQ(fake.messages->last(), "查询数据库出错！");
    t.db().exec("alter table YYbz_old rename to YYbz");
    t.db().exec("alter table FoodNutrition rename to Foods_old");
    ASSERT_FALSE(tryEvaluate("2", 3, 2, {{"011201", "大米", 100}}));
    EXPECT_EQ(fake.messages->last(), "打开食物库出错");
    t.db().exec("drop table renshu");
    ASSERT_FALSE(tryEvaluate("全部", 3, 2, {}));
    EXPECT_EQ(fake.messages->last(), "打开人数库错误");
}

TEST_F(MenuEvaluating, DayTotalsShowTheFourMainNutrientsQuietly)
{
    const QList<DayTotal> totals = DayTotals(t.db(), "3", 18, 18, {{"011201", "大米", 5400}, {"999999", "带鱼", 10}});
    ASSERT_EQ(totals.size(), 4);
    EXPECT_EQ(totals.at(0).nutrient, int(kEnergy));
    EXPECT_EQ(totals.at(0).amountText, "519.00");  // 5400 × 3.46 / 36
    EXPECT_EQ(totals.at(0).shareText, "42%");      // D 0.42 of 1225
    EXPECT_EQ(totals.at(0).level, VerdictLevel::Low);
    EXPECT_EQ(totals.at(1).nutrient, int(kProtein));
    EXPECT_EQ(totals.at(1).amountText, "11.10");
    EXPECT_EQ(totals.at(2).shareText, "—");  // fat: no standard in the fixture
    EXPECT_TRUE(fake.messages->boxes.isEmpty());

    const QList<DayTotal> nobody = DayTotals(t.db(), "3", 0, 0, {{"011201", "大米", 5400}});
    EXPECT_EQ(nobody.at(0).amountText, "—");
    EXPECT_EQ(nobody.at(0).shareText, "—");
    EXPECT_TRUE(fake.messages->boxes.isEmpty());
}

}  // namespace
