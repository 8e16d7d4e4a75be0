/*
 * Tests FoodTally, which sums consumption records into fifteen food-group amounts, six source
 * nutrients split over four classes, and the energies from protein, fat and carbohydrate, under
 * group or individual rules. The run helper loads the values of the listed foods and feeds each
 * stored record with its food, or null when the food is absent. It then returns the tallies. Other
 * tests check group masks per record, source classes by category code, when the carotene question
 * is asked, and the share helpers.
 */
#include "GroupFixture.h"

#include "analysis/FoodGroupTally.h"
#include "analysis/FoodValues.h"

namespace {

// Expected values computed apart from the program (a short script over the fixture
// week, group memberships assigned by hand from the group rules).
const std::array<double, 15> kGroups{8000, 2700, 0, 2500, 500, 9900, 3500, 2000, 12000, 2500, 5900, 600, 1800, 0, 900};
using Sources = std::array<std::array<double, 4>, 6>;
// Rows follow SourceNutrientColumns and columns are the four source classes.
const Sources kGroupSources{{{1651.046, 377.5, 1117.3, 24.0},
                             {14354.36, 5055.0, 7900.4, 1608.0},
                             {327.596, 88.5, 410.62, 44.1},
                             {222.666, 44.45, 195.944, 13.32},
                             {869.678, 172.5, 150.42, 914.1},
                             {39216.52, 185.0, 21207.7, 900.0}}};
// Only class 0 differs from the group rules: class 1 is added to it again, for example 1651.046 +
// 377.5 = 2028.546.
const Sources kIndividualSources{{{2028.546, 377.5, 1117.3, 24.0},
                                  {19409.36, 5055.0, 7900.4, 1608.0},
                                  {416.096, 88.5, 410.62, 44.1},
                                  {267.116, 44.45, 195.944, 13.32},
                                  {1042.178, 172.5, 150.42, 914.1},
                                  {39401.52, 185.0, 21207.7, 900.0}}};

void expectSources(const Sources &actual, const Sources &expected)
{
    for (int n = 0; n < 6; ++n)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(actual[n][c], expected[n][c], 1e-6) << SourceNutrientColumns().at(n).toStdString() << " class " << c;
}

class Tally : public GroupDatabase {
protected:
    void SetUp() override
    {
        GroupDatabase::SetUp();
        ConsumptionList::Replace(db(), FixtureWeek());
    }

    Tallies run(TallyRules rules)
    {
        const FoodValuesById foods = LoadListFoods(db());
        FoodTally tally(std::move(rules));
        for (const ConsumptionRecord &r : ConsumptionList::Load(db()))
            tally.add(r, FindFood(foods, r.foodid));
        return tally.tallies();
    }
};

TEST_F(Tally, FixtureWeekGroupsSourcesAndEnergies)
{
    const FoodValuesById foods = LoadListFoods(db());
    // 16 foods load, because 045999 is listed but missing from the table.
    EXPECT_EQ(foods.size(), 16);
    EXPECT_EQ(FindFood(foods, "045999"), nullptr);
    ASSERT_NE(FindFood(foods, "081501"), nullptr);
    EXPECT_DOUBLE_EQ(*FindFood(foods, "081501")->per100g[kVitaminA], 4972);

    const Tallies t = run(GroupTallyRules());  // the data module's carotene rule on the loaded values
    for (int g = 0; g < 15; ++g)
        EXPECT_DOUBLE_EQ(t.groups[g], kGroups[g]) << "group " << g + 1;
    expectSources(t.sources, kGroupSources);
    EXPECT_NEAR(t.proteinEnergy, 12679.384, 1e-6);
    EXPECT_NEAR(t.fatEnergy, 18960.282, 1e-6);
    EXPECT_NEAR(t.carbohydrateEnergy, 30766.32, 1e-6);
}

TEST_F(Tally, IndividualRulesCountBeansTwiceAndKeepNoGroups)
{
    const Tallies t = run(IndividualTallyRules());
    expectSources(t.sources, kIndividualSources);
    EXPECT_EQ(t.groups, (std::array<double, 15>{}));
    EXPECT_NEAR(t.fatEnergy, 18960.282, 1e-6);
}

TEST_F(Tally, CaroteneIsAskedOnlyForVegetablesWithoutTheWords)
{
    QStringList asked;
    TallyRules rules = GroupTallyRules();
    // Records each id it is asked about and answers "rich" only for 045103.
    rules.caroteneRich = [&asked](const QString &id) {
        asked << id;
        return id == u"045103";
    };
    const Tallies t = run(rules);
    // Only the vegetables whose names do not settle the question are asked, in record order.
    EXPECT_EQ(asked, QStringList({"045101", "045103", "045999"}));
    EXPECT_DOUBLE_EQ(t.groups[6], kGroups[6]);

    db().exec("update FoodNutrition set carotene = 850 where foodid = '045103'");
    EXPECT_DOUBLE_EQ(run(GroupTallyRules()).groups[6], 2000);  // 850 is not above 850
}

TEST(FoodGroups, RecordsFallIntoTheirGroups)
{
    struct Case {
        const char *id, *name;
        QList<int> groups;
        bool asksCarotene = false;
    };
    const QList<Case> cases{
        {"011101", "小麦", {1}},          {"011901", "麸皮", {2}},           {"019001", "荞麦", {2}},
        {"033101", "豆腐", {2, 4}},       {"031201", "黄豆", {5}},           {"031101", "绿豆", {4}},
        {"032101", "豆浆", {2, 4}},       {"033201", "豆浆粉", {2, 5}},      {"045102", "胡萝卜", {6, 7}},
        {"045104", "小白菜", {6, 7}},     {"045101", "大白菜", {6}, true},   {"142101", "芝麻", {3}},
        {"081501", "猪肝", {11, 12}},     {"045105", "豆肝菜", {6}, true},   {"121101", "草鱼", {11, 13}},
        {"101101", "牛奶", {9}},          {"111101", "鸡蛋", {10}},          {"091101", "鸡", {11}},
        {"061101", "苹果", {8}},          {"181001", "白砂糖", {14}},        {"182001", "红糖", {14}},
        {"191001", "花生油", {15}},       {"131001", "婴儿米粉", {}},        {" 011101 ", "小麦", {1}},
    };
    for (const Case &c : cases) {
        // Sets bit g − 1 for each group, so groups {6, 7} give 32 + 64 = 96.
        unsigned expected = 0;
        for (const int g : c.groups)
            expected |= 1u << (g - 1);
        int asked = 0;
        const unsigned mask = FoodGroupMask(QString::fromUtf8(c.id), QString::fromUtf8(c.name),
                                            [&asked](const QString &) { return ++asked < 0; });
        EXPECT_EQ(mask, expected) << c.id << " " << c.name;
        EXPECT_EQ(asked, c.asksCarotene ? 1 : 0) << c.name;
    }
}

TEST(FoodGroups, SourceClassesByCategory)
{
    // Each tuple is the two-character category, the class bits under group rules and those under
    // individual rules. "03" gives 2 under group rules but 1 | 2 = 3 under individual rules, which
    // is how beans count twice.
    const QList<std::tuple<const char *, unsigned, unsigned>> cases{
        {"08", 1, 1}, {"12", 1, 1}, {"03", 2, 3}, {"01", 4, 4}, {"07", 4, 4},
        {"13", 8, 8}, {"21", 8, 8}, {"1a", 8, 8}, {"00", 0, 0}, {"", 0, 0},
    };
    for (const auto &[p2, group, individual] : cases) {
        EXPECT_EQ(GroupSourceClasses(QString::fromUtf8(p2)), group) << p2;
        EXPECT_EQ(IndividualSourceClasses(QString::fromUtf8(p2)), individual) << p2;
    }
}

TEST_F(Tally, EnergiesFollowTheAmountRuleAndSharesGuardTheirDivisor)
{
    InsertFood(db(), "191099", "试验油", QVariant(), {{"foodish", 100.0}, {"fat", 10.0}});
    ConsumptionList::Replace(db(), {{0, "191099", "试验油", 50, "0元/克", 0, "0001"}});
    const Tallies t = run(GroupTallyRules());
    // 50 g of a food with 10 g fat per 100 g gives 5 g fat, and 5 × 9 = 45 of fat energy.
    EXPECT_DOUBLE_EQ(t.fatEnergy, 45);
    EXPECT_EQ(t.sources[4], (std::array<double, 4>{0, 0, 0, 5}));

    // The shares are percentages of the sum: 1 of 4 is 25 and 3 of 4 is 75. An all-zero input
    // gives zeros, while EnergyShares of empty tallies gives nullopt.
    const auto shares = ClassShares({1, 0, 3, 0});
    EXPECT_EQ(shares, (std::array<double, 4>{25, 0, 75, 0}));
    EXPECT_EQ(ClassShares({0, 0, 0, 0}), (std::array<double, 4>{0, 0, 0, 0}));
    EXPECT_EQ(EnergyShares(Tallies()), std::nullopt);
    const auto energy = EnergyShares(t);
    ASSERT_TRUE(energy);
    // All the energy comes from fat, so fat takes 100 %.
    EXPECT_EQ(*energy, (std::array<double, 3>{0, 100, 0}));
}

}  // namespace
