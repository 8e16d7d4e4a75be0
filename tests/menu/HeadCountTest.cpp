/*
 * Tests saving and loading the per-age head counts in renshu, then MealPlan's meal shares and the
 * parsers for typed counts. trySave runs SaveHeadCount under RunGuarded, keeps its result in saved
 * and reports whether the call returned normally. stored() reads a row back as "boys/girls", or as
 * an empty string when the row is missing. The MealPlan test walks share changes through a
 * remainder that starts at 10.
 */
#include "MenuFixture.h"

#include "analysis/NumberTexts.h"
#include "data/NumberText.h"
#include "menu/HeadCounts.h"
#include "menu/MealPlan.h"

namespace {

class HeadCounts : public MenuDatabase {
protected:
    bool trySave(const QString &group, const QString &boys, const QString &girls)
    {
        // Stays false when the guard catches a stop, so a refused save is told apart from a saved
        // one.
        bool done = false;
        RunGuarded([&] {
            saved = SaveHeadCount(t.db(), group, boys, girls);
            done = true;
        });
        return done;
    }
    QString stored(const QString &group)
    {
        const Rows r = t.db().query("select nan, nv from renshu where nl = ?", {group});
        // An empty string marks a missing row, distinct from a stored "0/0".
        return r.empty() ? QString() : QStringLiteral("%1/%2").arg(r.at(0, "nan").toInt()).arg(r.at(0, "nv").toInt());
    }
    SavedHeadCount saved;
};

TEST_F(HeadCounts, SavingWritesWholeNumbersAndCreatesAMissingRow)
{
    // An empty girls field is stored as 0.
    ASSERT_TRUE(trySave("3", "12", ""));
    EXPECT_TRUE(saved.saved);
    EXPECT_EQ(saved.girls, 0);
    EXPECT_EQ(stored("3"), "12/0");
    EXPECT_TRUE(fake.messages->boxes.isEmpty());

    // Removing the '5' row checks that saving inserts a missing row instead of only updating.
    t.db().exec("delete from renshu where nl = '5'");
    ASSERT_TRUE(trySave("5", " 7 ", "9"));
    EXPECT_EQ(stored("5"), "7/9");
    ASSERT_TRUE(trySave("全部", "19", "9"));
    EXPECT_EQ(stored("全部"), "19/9");
    // Five age rows from the fixture plus the new 全部 row.
    EXPECT_EQ(count("select count(*) from renshu"), 6);

    // Both empty: nothing happens.
    ASSERT_TRUE(trySave("3", "", " "));
    EXPECT_FALSE(saved.saved);
    EXPECT_EQ(stored("3"), "12/0");
}

TEST_F(HeadCounts, ACountThatIsNotAWholeNumberWritesNothing)
{
    // Decimals, a lone dot, letters, a sign and an overflowing number are each refused with the
    // same message, in either field.
    for (const char *bad : {"12.5", ".", "1.", "abc", "-3", "99999999999"}) {
        fake.messages->clear();
        EXPECT_FALSE(trySave("2", QString::fromUtf8(bad), "4")) << bad;
        EXPECT_EQ(fake.messages->texts(), QStringList{"人数必须是整数"}) << bad;
        EXPECT_FALSE(trySave("2", "4", QString::fromUtf8(bad))) << bad;
    }
    EXPECT_EQ(stored("2"), "0/0");
}

TEST_F(HeadCounts, AllAgesShowTheSumsOfTheAgeGroups)
{
    t.db().exec("update renshu set nan = 10, nv = 12 where nl = '2'");
    t.db().exec("update renshu set nan = 5, nv = 3 where nl = '4'");
    // The age sums are 10 + 5 and 12 + 3, which give 15 each.
    t.db().exec("insert into renshu (nl, nan, nv) values ('全部', 15, 15)");
    const HeadCount all = LoadHeadCount(t.db(), "全部");
    EXPECT_EQ(all.boys, 15);
    EXPECT_EQ(all.girls, 15);
    const HeadCount two = LoadHeadCount(t.db(), "2");
    EXPECT_TRUE(two.stored);
    EXPECT_EQ(two.girls, 12);
    t.db().exec("delete from renshu where nl = '6'");
    EXPECT_FALSE(LoadHeadCount(t.db(), "6").stored);

    // Without the table, loading stops with the database message.
    t.db().exec("drop table renshu");
    RunGuarded([&] { LoadHeadCount(t.db(), "2"); });
    EXPECT_EQ(fake.messages->last(), "打开人数库出错");
}

TEST(MealShares, RemainderNeverGoesBelowZero)
{
    MealPlan plan;
    // 90 of 100 shares are ticked by default, so 25 children count as 22.5.
    EXPECT_EQ(plan.remainder(), 10);
    EXPECT_EQ(ShortestDecimal(plan.equivalent(25)), "22.5");
    EXPECT_EQ(ShortestDecimal(plan.equivalent(30)), "27");
    EXPECT_EQ(ShortestDecimal(plan.equivalent(0)), "0");

    // setShare returns the share actually applied: 20 plus the 10 remaining caps a request of 35
    // at 30.
    EXPECT_EQ(plan.setShare(0, 35), 30);  // only 10 were left
    EXPECT_EQ(plan.remainder(), 0);
    EXPECT_EQ(plan.setShare(0, 31), 30);  // raising with nothing left changes nothing
    EXPECT_EQ(plan.remainder(), 0);
    // A negative share is clamped to 0, and meal 3's previous 10 return to the remainder.
    EXPECT_EQ(plan.setShare(3, -1), 0);
    EXPECT_EQ(plan.remainder(), 10);

    // Unticking lunch returns its 30, so the remainder goes from 10 to 40.
    plan.setTicked(2, false);  // 午餐: its 30 go back to the remainder
    EXPECT_EQ(plan.share(2), 0);
    EXPECT_EQ(plan.remainder(), 40);
    EXPECT_EQ(plan.setShare(2, 20), 0);  // an unticked meal keeps 0
    plan.setTicked(1, true);
    EXPECT_EQ(plan.setShare(1, 15), 15);
    EXPECT_EQ(plan.remainder(), 25);

    // Opening the window again ticks the usual meals; unticked ones lose their share.
    plan.tickAsOnShow();
    EXPECT_EQ(plan.share(1), 0);
    EXPECT_TRUE(plan.ticked(2));
    EXPECT_EQ(plan.share(0), 30);
    EXPECT_EQ(plan.remainder(), 40);
}

TEST(MealShares, TypedCountsForTheEquivalentNumbers)
{
    // Blank counts as 0, and only plain non-negative decimals parse; a dot, an exponent or a sign
    // give no value.
    EXPECT_EQ(TypedCount(""), 0.0);
    EXPECT_EQ(TypedCount("12.5"), 12.5);
    EXPECT_FALSE(TypedCount("."));
    EXPECT_FALSE(TypedCount("1e3"));
    EXPECT_FALSE(TypedCount("-2"));
    EXPECT_EQ(ParseWholeNumber(" 40 "), 40);
    EXPECT_FALSE(ParseWholeNumber("4.0"));
}

}  // namespace
