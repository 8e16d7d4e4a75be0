/*
 * Tests MenuPlanner, which ties together weekday, age group, head counts, meal shares, the meal
 * lists, analysis, report and export. Planner seeds counts for ages 2 and 3 and menu rows for age
 * 2, and only then calls start(), so the first load sees them. run() wraps a call in the guard and
 * reports whether it finished.
 */
#include "MenuFixture.h"

#include "menu/MenuPlanner.h"

#include <QFile>

namespace {

constexpr int kBreakfast = 0, kMorningSnack = 1, kLunch = 2, kAfternoonSnack = 3;

class Planner : public MenuDatabase {
protected:
    void SetUp() override
    {
        MenuDatabase::SetUp();
        // 25 and 15 at the default 90 % give the equivalents 22.5 and 13.5.
        t.db().exec("update renshu set nan = 25, nv = 15 where nl = '2'");
        t.db().exec("update renshu set nan = 10, nv = 12 where nl = '3'");
        InsertMenuRow(t.db(), "zaocan", "星期一", "2", "粥", "大米", 300, "011201");
        InsertMenuRow(t.db(), "zaodian", "星期一", "2", "蒸蛋", "鸡蛋", 400, "111101");
        InsertMenuRow(t.db(), "zaodian", "星期二", "2", "蛋羹", "鸡蛋", 200, "111101");
        // start() must come after seeding, since it loads the counts and lists for the opening day
        // and age.
        p.start();
    }
    bool run(const std::function<void()> &f)
    {
        bool done = false;
        RunGuarded([&] {
            f();
            done = true;
        });
        return done;
    }
    MenuPlanner p;
};

TEST_F(Planner, OpensOnMondayForTwoYearOlds)
{
    EXPECT_EQ(p.weekday(), "星期一");
    EXPECT_EQ(p.ageGroup(), "2");
    EXPECT_EQ(p.boysText(), "25");
    EXPECT_EQ(p.girlsText(), "15");
    EXPECT_TRUE(p.countsEditable());
    EXPECT_EQ(p.equivalentBoysText(), "22.5");
    EXPECT_EQ(p.equivalentGirlsText(), "13.5");
    EXPECT_EQ(p.plan().remainder(), 10);
    EXPECT_FALSE(p.plan().ticked(kMorningSnack));
    EXPECT_EQ(p.list(kBreakfast).rows().size(), 1);
    EXPECT_FALSE(p.chartVisible());

    // "." is not a count, so the equivalent shows blank.
    p.setBoysText(".");
    EXPECT_TRUE(p.equivalentBoysText().isEmpty());
}

TEST_F(Planner, TickingAMealLoadsItsListForTheCurrentDay)
{
    // The day is changed before ticking, so the snack loads 星期二's row and breakfast, which has no
    // 星期二 rows, becomes empty.
    p.setWeekday("星期二");
    p.setTicked(kMorningSnack, true);
    ASSERT_EQ(p.list(kMorningSnack).rows().size(), 1);
    EXPECT_EQ(p.list(kMorningSnack).rows().at(0).dish, "蛋羹");
    EXPECT_EQ(p.plan().share(kMorningSnack), 0);
    // Only 10 remain, which caps the request of 15.
    EXPECT_EQ(p.setShare(kMorningSnack, 15), 10);
    EXPECT_TRUE(p.list(kBreakfast).rows().isEmpty());
}

TEST_F(Planner, AllAgesShowsSumsReadOnlyAndStoresRowsUnderAllAges)
{
    p.setAgeGroup("全部");
    EXPECT_FALSE(p.countsEditable());
    // 25 + 10 and 15 + 12, read-only for 全部.
    EXPECT_EQ(p.boysText(), "35");
    EXPECT_EQ(p.girlsText(), "27");
    MenuRow row = p.newRow(kLunch);
    fake.picker->results << PickedFood{"045102", "白菜"};
    p.pickFood(row, nullptr);
    row.dish = "炒白菜";
    row.grams = 1000;
    p.saveRow(kLunch, row);
    EXPECT_EQ(count("select count(*) from wucan where nl = '全部' and riqi = '星期一' and pei = '白菜'"), 1);

    // Age 4 has no row, so the counts are blank and editable; saving writes the blank girls field
    // as 0.
    t.db().exec("delete from renshu where nl = '4'");
    p.setAgeGroup("4");
    EXPECT_TRUE(p.countsEditable());
    EXPECT_TRUE(p.boysText().isEmpty());
    EXPECT_TRUE(p.list(kLunch).rows().isEmpty());
    p.setBoysText("12");
    p.saveHeadCount();
    EXPECT_EQ(p.girlsText(), "0");
    EXPECT_EQ(count("select nan from renshu where nl = '4'"), 12);
}

TEST_F(Planner, AnalysisShowsTheChartUntilSomethingChanges)
{
    const MenuEvaluation &e = p.analyse();
    EXPECT_TRUE(p.chartVisible());
    // (25 + 15) × 0.9 = 36 children.
    EXPECT_DOUBLE_EQ(e.persons, 36);
    // Only the ticked meals count: 300 g rice for 36 children; the snack's egg is left out.
    EXPECT_NEAR(e.figures[kProtein].content, 300 * 0.074 / 36, 1e-12);
    ASSERT_TRUE(p.lastEvaluation());
    EXPECT_EQ(p.plannedFoods().size(), 1);
    EXPECT_EQ(p.dayView().size(), 1);
    // A change hides the chart but keeps the last evaluation.
    p.setShare(kAfternoonSnack, 5);
    EXPECT_FALSE(p.chartVisible());
    EXPECT_TRUE(p.lastEvaluation());

    // Printing uses the kept evaluation and does not show the chart again.
    p.printReport(nullptr);
    EXPECT_FALSE(p.chartVisible());
    ASSERT_EQ(fake.preview->reports.size(), 1);
    EXPECT_TRUE(fake.preview->reports.at(0).plainText.contains("星期一"));

    // With both counts blank, analysis stops with the padded message, hence the trim.
    p.setBoysText("");
    p.setGirlsText("");
    EXPECT_FALSE(run([&] { p.analyse(); }));
    EXPECT_EQ(fake.messages->last().trimmed(), "没有加入人数!");

    // With no children the day totals show "—".
    EXPECT_EQ(p.dayTotals().at(0).amountText, "—");
    const QString exported = p.exportDay();
    EXPECT_EQ(fake.opener->opened, QStringList{exported});
    QFile::remove(exported);
}

}  // namespace
