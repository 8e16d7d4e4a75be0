/*
 * Drives an AttendanceGrid the way a user types into it and checks what the grid derives: block
 * labels and dates, row equivalents, block totals and the equivalent persons N. It also checks how
 * the per-day, per-meal, meal and age boxes change the input mode, the coefficients and what is
 * visible. The grid has seven blocks of six rows, one block per age 0 to 6: five day rows and then
 * a 合计 row. Column 0 holds the age, column 1 the date, columns 2 to 7 the six meals and column 8
 * the equivalent. Every test starts from reset with 2026-03-07 and reads results right after
 * editCell.
 */
#include "GroupFixture.h"

#include "analysis/AttendanceGrid.h"

namespace {

using Edit = CellEdit;

// Applies the edits in list order, one editCell each, so an edit's recompute has run before the
// next edit.
void type(AttendanceGrid &g, const QList<Edit> &edits)
{
    for (const Edit &e : edits)
        g.editCell(e.row, e.column, QString::fromUtf8(e.text));
}

class Attendance : public ::testing::Test {
protected:
    // reset with 2026-03-07 puts the first day at 2026-03-02 and the last at 2026-03-06, five days
    // and one day before the given date.
    void SetUp() override { g.reset(QDate(2026, 3, 7)); }

    // Reads one row from column from to column to inclusive; the defaults 2 to 8 give the six meal
    // counts and the equivalent, seven texts in all.
    QStringList row(int r, int from = 2, int to = 8) const
    {
        QStringList out;
        for (int c = from; c <= to; ++c)
            out << g.cell(r, c);
        return out;
    }

    // Members are built in declaration order, so fake exists before g and outlives it; StopText
    // reads the messages fake records.
    FakeContext fake;
    AttendanceGrid g;
};

TEST_F(Attendance, HeaderLabelsAndDatesOfTheBlocks)
{
    EXPECT_EQ(AttendanceGrid::headerTexts(),
              QStringList({"年       龄", "日       期", "早       餐", "早       点", "午       餐", "午       点",
                           "晚       餐", "晚       点", "折       合"}));
    // A block labels its age on its first and last row only ({1,0} is empty) and puts 合计 in column
    // 1 of its last row; day rows carry the dates, and every block repeats the same five.
    const QList<std::tuple<int, int, QString>> labels{
        {0, 0, "    0岁    "},  {5, 0, "    0岁    "}, {6, 0, "    1岁    "}, {11, 0, "   1岁    "},
        {12, 0, "   2岁    "},  {17, 0, "   2岁    "}, {36, 0, "   6岁    "}, {41, 0, "   6岁    "},
        {5, 1, "   合  计  "},  {11, 1, "  合  计  "}, {41, 1, "  合  计  "}, {1, 0, ""},
        {0, 1, "2026-03-02"},   {4, 1, "2026-03-06"},  {36, 1, "2026-03-02"}, {40, 1, "2026-03-06"},
    };
    for (const auto &[r, c, text] : labels)
        EXPECT_EQ(g.cell(r, c), text) << r << "," << c;
    EXPECT_EQ(g.startDate(), QDate(2026, 3, 2));
    EXPECT_EQ(g.endDate(), QDate(2026, 3, 6));

    // Moving the start moves the end and every block's dates with it, four days apart: 2025-12-30
    // gives 2026-01-03 across the year end, while row 29 keeps its 合计 label.
    g.setStartDate(QDate(2025, 12, 30));
    EXPECT_EQ(g.endDate(), QDate(2026, 1, 3));
    EXPECT_EQ(g.cell(24, 1), "2025-12-30");
    EXPECT_EQ(g.cell(28, 1), "2026-01-03");
    EXPECT_EQ(g.cell(29, 1), "  合  计  ");
}

TEST_F(Attendance, FixtureWeekGivesRowEquivalentsBlockTotalsAndN)
{
    // Ages 3 to 5 count blocks 3, 4 and 5 (rows 18 to 35); the fixture also types into block 2
    // (rows 12 to 17), which this range hides.
    g.setAgeFrom(3);
    g.setAgeTo(5);
    type(g, FixtureAttendance());

    // Row 18 with 早餐 20, 午餐 30, 午点 10, 晚餐 30: 30×0.2 + 32×0.3 + 32×0.1 + 28×0.3 = 27.2; the 5 at
    // 早点 in row 19 adds nothing.
    EXPECT_EQ(g.cell(18, 8), "27.2");
    EXPECT_EQ(g.cell(19, 8), "28.4");
    EXPECT_EQ(g.cell(20, 8), "26.5");
    EXPECT_EQ(g.cell(21, 8), "27.4");
    EXPECT_EQ(g.cell(22, 8), "0");
    // Block totals add each column over the five day rows: 32+33+30+31 = 126 at 午餐, and 27.2 +
    // 28.4 + 26.5 + 27.4 + 0 = 109.5.
    EXPECT_EQ(row(23), QStringList({"120", "5", "126", "126", "117", "0", "109.5"}));
    EXPECT_EQ(row(29), QStringList({"125", "0", "125", "125", "125", "0", "112.5"}));
    // Age 5 has three days of 20 at three meals, 4 + 6 + 2 = 12 a day, so 36.
    EXPECT_EQ(g.cell(35, 8), "36");
    EXPECT_EQ(g.cell(12, 8), "90");
    EXPECT_EQ(g.cell(17, 8), "90");

    // persons holds one block total per age 0 to 6 and counted marks the ages inside the range;
    // total adds only the counted ones, 109.5 + 112.5 + 36.
    const EquivalentPersons n = g.equivalentPersons();
    EXPECT_DOUBLE_EQ(n.total, 258);  // block 2 is hidden and never counts
    EXPECT_EQ(n.persons, (std::array<double, 7>{0, 0, 0, 109.5, 112.5, 36, 0}));
    EXPECT_EQ(n.counted, (std::array<bool, 7>{false, false, false, true, true, true, false}));
}

TEST_F(Attendance, HundredChildrenAtFourMealsMakeNinetyADay)
{
    // 100 × (20 + 30 + 10 + 30) / 100 = 90 for each day row, so five days give 450, and this block
    // counts under the range a fresh grid has.
    for (int day = 0; day < 5; ++day)
        type(g, {{12 + day, 2, "100"}, {12 + day, 4, "100"}, {12 + day, 5, "100"}, {12 + day, 6, "100"}});
    EXPECT_EQ(g.cell(12, 8), "90");
    EXPECT_EQ(g.cell(17, 8), "450");
    EXPECT_DOUBLE_EQ(g.equivalentPersons().total, 450);
}

struct ModeCase {
    const char *name;
    bool perDay, perMeal;
    AttendanceGrid::InputMode mode;
    QList<Edit> edits;
    QList<Edit> expected;
    double n;
    std::array<bool, 7> counted;
};

TEST_F(Attendance, EachInputModeComputesWhatTheUserDidNotType)
{
    // Per day only: day equivalents typed in column 8 are trimmed and summed, 27 + 28.5 + 26 =
    // 81.5, and meal cells stay empty. Per meal only: counts typed into a total row give its
    // equivalent, 500×0.2 + 520×0.3 + 510×0.1 + 480×0.3 = 451, with the 77 at 早点 adding nothing.
    // Neither: the equivalent is typed into the total row itself, and only that block is counted.
    const QList<ModeCase> cases{
        {"per day only: the day equivalents typed", true, false, AttendanceGrid::InputMode::PerDayOnly,
         {{18, 8, "27"}, {19, 8, "28.5"}, {21, 8, " 26 "}},
         {{23, 8, "81.5"}, {29, 8, "0"}, {18, 2, ""}},
         81.5, {false, false, false, true, true, true, false}},
        {"per meal only: a month's diners in the total row", false, true, AttendanceGrid::InputMode::PerMealOnly,
         {{29, 2, "500"}, {29, 4, "520"}, {29, 5, "510"}, {29, 6, "480"}, {29, 3, "77"}},
         {{29, 8, "451"}, {23, 8, "0"}, {24, 8, ""}},
         451, {false, false, false, true, true, true, false}},
        {"neither: the equivalent typed into the total row", false, false, AttendanceGrid::InputMode::Neither,
         {{35, 8, "88.8"}, {29, 2, "500"}},
         {{35, 8, "88.8"}, {29, 8, ""}, {23, 8, ""}},
         88.8, {false, false, false, false, false, true, false}},
    };
    for (const ModeCase &c : cases) {
        SCOPED_TRACE(c.name);
        // reset clears the cells and ticks both boxes again, but it keeps the ages, so each case
        // sets every box it depends on.
        g.reset(QDate(2026, 3, 7));
        g.setAgeFrom(3);
        g.setAgeTo(5);
        g.setPerDay(c.perDay);
        g.setPerMeal(c.perMeal);
        EXPECT_EQ(g.inputMode(), c.mode);
        type(g, c.edits);
        for (const Edit &e : c.expected)
            EXPECT_EQ(g.cell(e.row, e.column), QString::fromUtf8(e.text)) << e.row << "," << e.column;
        const EquivalentPersons n = g.equivalentPersons();
        EXPECT_DOUBLE_EQ(n.total, c.n);
        EXPECT_EQ(n.counted, c.counted);
    }
}

TEST_F(Attendance, CoefficientsNeverSumAboveHundred)
{
    // The defaults leave 10 of 100 unassigned, and setCoefficient answers the value it kept.
    // Raising 午餐 by that remainder reaches 40, so 10 × 0.4 = 4. Any further rise is clamped to
    // stay within 100, a value below 0 becomes 0, and a meal that is not included keeps 0.
    type(g, {{12, 4, "10"}});
    EXPECT_EQ(g.remainderText(), "10");
    EXPECT_EQ(g.setCoefficient(2, 40), 40);  // 午餐 30 -> 40
    EXPECT_EQ(g.remainderText(), "0");
    EXPECT_EQ(g.cell(12, 8), "4");
    EXPECT_EQ(g.setCoefficient(2, 41), 40);  // a further step is taken back
    EXPECT_EQ(g.remainderText(), "0");
    EXPECT_EQ(g.setCoefficient(0, 21), 20);
    EXPECT_EQ(g.setCoefficient(0, -1), 0);  // the down arrow below 0
    EXPECT_EQ(g.remainderText(), "20");
    EXPECT_EQ(g.setCoefficient(1, 15), 0);  // 早点 is not included
    EXPECT_EQ(g.coefficient(1), 0);
}

TEST_F(Attendance, ClearingAMealZeroesItsCoefficientAndHidesItsColumn)
{
    // 10 at 早餐 and 10 at 午餐 give 2 + 3 = 5. With 早餐 cleared, only the 3 from 午餐 is left, and its
    // 20 returns to the remainder: 100 − 70 = 30.
    type(g, {{12, 2, "10"}, {12, 4, "10"}});
    EXPECT_EQ(g.cell(12, 8), "5");
    g.setPerMeal(false);
    g.setMealIncluded(0, false);  // 早餐
    EXPECT_TRUE(g.perMeal());     // ticking or clearing a meal ticks the per-meal box
    EXPECT_FALSE(g.mealIncluded(0));
    EXPECT_EQ(g.coefficient(0), 0);
    EXPECT_EQ(g.remainderText(), "30");
    EXPECT_FALSE(g.columnVisible(2));
    EXPECT_TRUE(g.columnVisible(4));
    EXPECT_EQ(g.cell(12, 2), "10");  // the count stays, it adds nothing
    EXPECT_EQ(g.cell(12, 8), "3");

    // A newly included meal starts at 0, so 25 of the remaining 30 fits and leaves 5.
    g.setMealIncluded(1, true);  // 早点 now included with 0
    EXPECT_TRUE(g.columnVisible(3));
    EXPECT_EQ(g.setCoefficient(1, 25), 25);
    EXPECT_EQ(g.remainderText(), "5");
}

TEST_F(Attendance, InputBoxesHideRowsAndColumnsAndEmptyZeroCells)
{
    g.setAgeFrom(3);
    g.setAgeTo(4);
    type(g, {{18, 2, "10"}, {18, 4, "10"}});
    // Block 3's 早点 total shows 0 while per day is ticked. Unticking per day shows zero cells as
    // empty and leaves only the total rows of the counted ages visible.
    ASSERT_EQ(g.cell(23, 3), "0");
    EXPECT_TRUE(g.rowVisible(18));
    EXPECT_FALSE(g.rowVisible(12));
    EXPECT_FALSE(g.rowVisible(35));

    g.setPerDay(false);
    EXPECT_EQ(g.cell(23, 3), "");   // read "0"
    EXPECT_EQ(g.cell(22, 8), "");
    EXPECT_EQ(g.cell(23, 2), "10");
    QList<int> visible;
    for (int r = 0; r < kAttendanceRows; ++r)
        if (g.rowVisible(r))
            visible << r;
    EXPECT_EQ(visible, QList<int>({23, 29}));

    // With neither box ticked, only the age, date and equivalent columns remain.
    g.setPerMeal(false);
    QList<int> columns;
    for (int c = 0; c < kAttendanceColumns; ++c)
        if (g.columnVisible(c))
            columns << c;
    EXPECT_EQ(columns, QList<int>({0, 1, 8}));

    g.setAgeTo(5);  // an age change ticks the per-day box again
    EXPECT_TRUE(g.perDay());
    EXPECT_TRUE(g.rowVisible(30));
}

TEST_F(Attendance, AgeBoxesPushEachOther)
{
    struct Step {
        bool from;
        int value, expectFrom, expectTo;
    };
    // Each step is {which box, value, expected from, expected to}. Raising from above to, or
    // lowering to below from, drags the other box along, and values are clamped to 0 through 6.
    const QList<Step> steps{{true, 4, 4, 6}, {false, 3, 3, 3}, {true, 5, 5, 5}, {true, 2, 2, 5},
                            {false, 2, 2, 2}, {false, 9, 2, 6}, {true, -1, 0, 6}};
    for (const Step &s : steps) {
        s.from ? g.setAgeFrom(s.value) : g.setAgeTo(s.value);
        EXPECT_EQ(g.ageFrom(), s.expectFrom) << s.value;
        EXPECT_EQ(g.ageTo(), s.expectTo) << s.value;
    }
}

TEST_F(Attendance, AWrongCountStopsTheRecomputeAtItsRow)
{
    type(g, {{12, 2, "10"}});
    // The bad texts are letters, a negative, a fraction and two numbers. The row 6 edit before
    // each one makes a change in an earlier block, whose total on row 11 is held at 0 as well.
    for (const char *bad : {"abc", "-3", "1.5", "3 2"}) {
        SCOPED_TRACE(bad);
        g.editCell(6, 2, "5");
        EXPECT_EQ(StopText(fake, [&] { g.editCell(13, 4, QString::fromUtf8(bad)); }), "输入错误");
        EXPECT_EQ(g.cell(13, 4), QString::fromUtf8(bad));  // kept as typed
        EXPECT_EQ(g.cell(13, 8), "0");
        EXPECT_EQ(g.cell(12, 8), "2");  // rows before it hold their new values
        EXPECT_EQ(g.cell(17, 8), "0");  // totals stay "0" until a recompute succeeds
        EXPECT_EQ(g.cell(11, 8), "0");
        // Clearing the bad cell lets the recompute finish, and block 2 reaches 10 × 0.2 = 2.
        g.editCell(13, 4, "");
        EXPECT_EQ(g.cell(17, 8), "2");
    }

    g.setPerDay(false);
    g.setPerMeal(false);
    g.setAgeFrom(2);
    // setAgeFrom ticks per day again, hence the second setPerDay(false). In Neither mode a bad
    // total is not refused when typed, only when equivalentPersons reads it; in per-day-only mode
    // a bad day equivalent stops at once.
    g.setPerDay(false);
    g.editCell(17, 8, "x");
    EXPECT_EQ(StopText(fake, [&] { g.equivalentPersons(); }), "输入错误");
    g.setPerDay(true);
    g.setPerMeal(false);
    EXPECT_EQ(StopText(fake, [&] { g.editCell(12, 8, "."); }), "输入错误");
}

TEST_F(Attendance, ShowingAgainClearsTheGridButKeepsCoefficientsAndAges)
{
    // Setting 午点 to 0 raises the remainder to 20, which reset must keep.
    g.setCoefficient(3, 0);
    g.setAgeFrom(3);
    g.setPerMeal(false);
    type(g, {{18, 8, "12"}});
    g.reset(QDate(2026, 4, 10));
    EXPECT_EQ(g.cell(18, 8), "");
    EXPECT_EQ(g.cell(23, 8), "");
    // 2026-04-10 puts the first day at 2026-04-05, again five days back.
    EXPECT_EQ(g.cell(18, 1), "2026-04-05");
    EXPECT_TRUE(g.perDay());
    EXPECT_TRUE(g.perMeal());
    EXPECT_EQ(g.coefficient(3), 0);
    EXPECT_EQ(g.remainderText(), "20");
    EXPECT_EQ(g.ageFrom(), 3);

    fake.messages->clear();
    // With no counts the total is 0 and one message is shown. After 10 at 早餐 on row 18 it is 10 ×
    // 0.2 = 2, and no box appears.
    EXPECT_DOUBLE_EQ(CountEquivalentPersons(g).total, 0);
    EXPECT_EQ(fake.messages->texts(), QStringList({"没有加入人数"}));
    g.editCell(18, 2, "10");
    fake.messages->clear();
    EXPECT_EQ(EquivalentPersonsLabel(CountEquivalentPersons(g).total), "折合人数:2");
    EXPECT_TRUE(fake.messages->boxes.isEmpty());
}

}  // namespace
