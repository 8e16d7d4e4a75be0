/*
 * Checks the per-day intake of IndividualAnalysis against the fixture standard rows and values
 * worked out by hand, the calendar-year age rule, choosing children by their exact number,
 * children without a standard, the filled report template and the latest examination. startWith
 * starts an analysis for one child, stores the three fixture days, sets 3 days and recomputes.
 * fillReport copies the analysis results into IndividualReportData and fills the shipped template
 * with them.
 */
#include "IndividualFixture.h"

#include "analysis/IndividualAnalysis.h"
#include "analysis/IndividualReport.h"
#include "analysis/LatestExamination.h"
#include "output/ReportTemplate.h"

#include <cmath>

namespace {

// Expected values computed apart from the program by a short script over the fixture foods,
// the three days and the YYbz row of age 4 (girls' columns dbzv 30, zfv 41.7, tshhwv 171.9,
// nlkv 1250): intake per day = Σ value × foodish / 100 × grams / 100 / 3.
struct Expected {
    // An index into the evaluation.
    int nutrient;
    // The standard, the content per day and the shown ratio; protein gives 54.762 / 30 = 1.8254,
    // shown as 1.83.
    double standard, content, shown;
};
// Vitamin C and selenium are 0 because no fixture food has a value for them.
const QList<Expected> kThreeDays{
    {kProtein, 30, 54.762, 1.83},     {kFat, 41.7, 22.946, 0.55},     {kCarbohydrate, 171.9, 143.19, 0.83},
    {kEnergy, 1250, 969.48, 0.78},    {kCalcium, 800, 591.34, 0.74},  {kIron, 10, 12.788, 1.28},
    {kZinc, 5.5, 7.6732, 1.40},       {kVitaminA, 360, 257.16, 0.71}, {kVitaminC, 50, 0, 0},
    {kSelenium, 30, 0, 0},
};

class IndividualDays : public IndividualDatabase {
protected:
    void startWith(const char *number)
    {
        analysis.start(child(number));
        ConsumptionList::Replace(db(), FixtureThreeDays());
        analysis.setDays(3);
        analysis.listChanged();
    }

    // The report of the last computation, filled into the shipped template.
    void fillReport(ReportTemplate &report)
    {
        // An ASSERT in this void helper ends only the helper on failure; the calling test goes on.
        ASSERT_TRUE(report.load("食谱121.frf"));
        IndividualReportData data;
        data.child = analysis.child();
        data.days = analysis.days();
        data.hasStandard = analysis.hasStandard();
        data.priceTotal = analysis.priceTotal();
        data.intake = analysis.intake();
        data.examination = ExaminationSummary(analysis.examination());
        // The print date is taken from the fake clock, 2026-03-07 in the fixture.
        data.printed = fake.clock->today();
        data.records = analysis.records();
        FillIndividualReport(report, data);
    }

    IndividualAnalysis analysis;
};

TEST_F(IndividualDays, IntakePerDayAgainstTheGirlsStandard)
{
    startWith("0007");
    EXPECT_TRUE(fake.messages->boxes.isEmpty()) << fake.messages->last().toStdString();
    EXPECT_EQ(analysis.child(), (IndividualChild{"0007", "林小雨", "女", 4}));
    ASSERT_TRUE(analysis.hasStandard());
    const NutrientEvaluation &e = analysis.intake().evaluation;
    for (const Expected &x : kThreeDays) {
        const NutrientFigure &f = e[x.nutrient];
        ASSERT_TRUE(f.standard) << x.nutrient;
        EXPECT_NEAR(*f.standard, x.standard, 1e-9) << x.nutrient;
        EXPECT_NEAR(f.content, x.content, 1e-9) << x.nutrient;
        EXPECT_DOUBLE_EQ(VerdictOf(x.nutrient, f).shown, x.shown) << x.nutrient;
    }
    EXPECT_EQ(VerdictOf(kProtein, e[kProtein]).advice, "蛋白质摄入充裕。");
    EXPECT_EQ(VerdictOf(kCalcium, e[kCalcium]).level, VerdictLevel::Insufficient);
    EXPECT_EQ(VerdictOf(kEnergy, e[kEnergy]).level, VerdictLevel::Low);
    EXPECT_EQ(e[kVitaminC].foodsWithoutValue, 8);
    // The price total is the sum of the record totals: 1.8 + 0.48 + 0.75 + 1.8 + 4.5 + 4.5 + 1.8 +
    // 1.8 = 17.43, which the report shows per day as 5.81.
    EXPECT_NEAR(analysis.priceTotal(), 17.43, 1e-9);

    // Period totals; a bean food counts in classes 1 and 2.
    const Tallies &t = analysis.intake().tallies;
    // These add up to 197.436 rather than 3 × 54.762 = 164.286; the surplus of 33.15 is class 2
    // counted a second time for the bean foods.
    const std::array<double, 4> protein{103.656, 33.15, 58.23, 2.4};
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(t.sources[0][c], protein[c], 1e-9) << c;
    EXPECT_NEAR(t.sources[1][1], 360.6, 1e-9);  // calcium of soy beans and tofu
    // Protein energy is 164.286 × 4 = 657.144, and fat energy is 22.946 × 3 × 9 = 619.542.
    EXPECT_NEAR(t.proteinEnergy, 657.144, 1e-9);
    EXPECT_NEAR(t.fatEnergy, 619.542, 1e-9);
    EXPECT_NEAR(t.carbohydrateEnergy, 1624.176, 1e-9);
    EXPECT_EQ(t.groups, (std::array<double, kFoodGroupCount>{}));  // no food groups kept

    // The days divide every ratio: one day triples them, and the box keeps 1 to 31.
    analysis.setDays(1);
    // One day gives 3 × 54.762 = 164.286. The shown protein value stops at 2.0, while the calcium
    // ratio, 1774.02 / 800 = 2.217525, is not capped.
    EXPECT_NEAR(analysis.intake().evaluation[kProtein].content, 164.286, 1e-9);
    EXPECT_DOUBLE_EQ(VerdictOf(kProtein, analysis.intake().evaluation[kProtein]).shown, 2.0);
    EXPECT_NEAR(analysis.intake().evaluation[kCalcium].ratio(), 2.217525, 1e-9);
    // Days outside 1 to 31 are clamped: 0 becomes 1 and 40 becomes 31.
    analysis.setDays(0);
    EXPECT_EQ(analysis.days(), 1);
    analysis.setDays(40);
    EXPECT_EQ(analysis.days(), 31);
}

TEST_F(IndividualDays, ABoyOfTheSameAgeIsMeasuredAgainstTheBoysColumns)
{
    startWith("0008");
    const NutrientEvaluation &e = analysis.intake().evaluation;
    EXPECT_NEAR(e[kEnergy].ratio(), 0.7457538461538462, 1e-12);
    EXPECT_NEAR(e[kFat].ratio(), 0.5299307159353349, 1e-12);
    EXPECT_NEAR(e[kCarbohydrate].ratio(), 0.8008389261744966, 1e-12);
    EXPECT_NEAR(e[kCalcium].ratio(), 0.739175, 1e-12);  // the same for both sexes
}

TEST(IndividualAge, CalendarYearsIgnoreMonthAndDay)
{
    // Only the year numbers are subtracted; a birth after today gives a negative age, and an
    // invalid date gives no age.
    const QList<std::tuple<QDate, QDate, std::optional<int>>> cases{
        {QDate(2025, 12, 31), QDate(2026, 1, 1), 1},   // one day old, one year by the rule
        {QDate(2025, 1, 1), QDate(2025, 12, 31), 0},
        {QDate(2022, 3, 7), QDate(2026, 3, 7), 4},
        {QDate(2022, 3, 8), QDate(2026, 3, 7), 4},     // the birthday not reached yet
        {QDate(2021, 12, 31), QDate(2026, 1, 1), 5},
        {QDate(2027, 1, 1), QDate(2026, 12, 31), -1},  // a birth date after today
        {QDate(), QDate(2026, 3, 7), std::nullopt},
    };
    for (const auto &[birth, today, age] : cases)
        EXPECT_EQ(ChildAge(birth, today), age) << birth.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(AgeText(4), "4");
    EXPECT_EQ(AgeText(std::nullopt), "—");
}

TEST_F(IndividualDays, ChildrenAreChosenByTheirExactNumber)
{
    // Blank text, an unknown number and the SQL LIKE wildcards % and _ are all refused, so the
    // number must match exactly.
    for (const char *typed : {"", "   ", "9999", "%", "00_7"})
        EXPECT_EQ(StopText(fake, [&] { child(typed); }), "无此编号!") << typed;
    // Surrounding spaces are trimmed, and a child who has left can still be chosen.
    EXPECT_EQ(child(" 0007 ").name, "林小雨");
    EXPECT_EQ(child("0009"), (IndividualChild{"0009", "赵离园", "女", 5}));  // has left
    EXPECT_EQ(child("0012").age, std::nullopt);

    // The calendar-year rule on the day the year turns.
    db().exec("insert into StudentInfo (编号, 幼儿姓名, 班级类别, 性别, 出生年月, 状态) values ('0013', '元旦', '托班', '男', '2025-12-31 00:00:00', 1)");
    fake.clock->current = QDateTime(QDate(2026, 1, 1), QTime(8, 0));
    EXPECT_EQ(child("0013").age, 1);
}

// A child whose age has no row, or whose sex is neither 男 nor 女, is told so and gets no
// ratio, no bar and no advice; nothing is divided by zero.
TEST_F(IndividualDays, NoStandardForTheAgeOrSexJudgesNothing)
{
    // These are a child of 10, a child without a sex and a child without a birth date.
    for (const char *number : {"0010", "0011", "0012"}) {
        SCOPED_TRACE(number);
        fake.messages->clear();
        startWith(number);
        EXPECT_EQ(fake.messages->texts(), QStringList({"没有该年龄/性别的推荐摄入量标准"}));
        EXPECT_FALSE(analysis.hasStandard());
        const NutrientEvaluation &e = analysis.intake().evaluation;
        for (int n = 0; n < kNutrientCount; ++n) {
            EXPECT_FALSE(e[n].hasStandard()) << n;
            EXPECT_TRUE(std::isfinite(e[n].content) && std::isfinite(e[n].ratio())) << n;
            EXPECT_EQ(VerdictOf(n, e[n]).shownText, "—") << n;
            EXPECT_TRUE(VerdictOf(n, e[n]).advice.isEmpty()) << n;
        }
        // The intake itself does not depend on a standard.
        EXPECT_NEAR(e[kProtein].content, 54.762, 1e-9);  // the intake itself is known

        ReportTemplate report;
        fillReport(report);
        EXPECT_TRUE(report.isVisible("NoStandard"));
        // Only the content A2 is filled; the standard, ratio and difference show "—", and the
        // advice MA4 stays empty.
        for (const auto &[id, text] : QList<std::pair<const char *, const char *>>{
                 {"A1", "—"}, {"A2", "54.76"}, {"A3", "—"}, {"A4", "—"}, {"MA3", "—"}, {"MA4", ""}, {"MN1", "—"}})
            EXPECT_EQ(report.text(id), text) << id;
    }
    // A girl of four has a standard again.
    fake.messages->clear();
    startWith("0007");
    EXPECT_TRUE(analysis.hasStandard());
    EXPECT_TRUE(fake.messages->boxes.isEmpty());
}

TEST_F(IndividualDays, ReportObjectsOfTheThreeDays)
{
    // The examinations are stored before the analysis starts, so it finds the latest one.
    InsertGirlsExaminations(db());
    startWith("0007");
    ReportTemplate report;
    fillReport(report);
    // For example A3 = 54.762 / 30 × 100 = 182.54, A4 = 54.762 − 30 = 24.76, o1% = 103.656 /
    // 197.436 = 52.50%, and BB1 = 657.144 / 2900.862 = 22.65% of the energy.
    const QList<std::pair<const char *, const char *>> objects{
        {"w3", "0007"}, {"w4", "林小雨"}, {"w1", "女"}, {"w2", "4岁"}, {"Days", "3"}, {"Memo38", "5.81/元"},
        {"PrintDate", "2026-03-07"},
        {"A1", "30.00"}, {"A2", "54.76"}, {"A3", "182.54"}, {"A4", "24.76"},
        {"B1", "41.70"}, {"B2", "22.95"}, {"B3", "55.03"}, {"B4", "-18.75"},
        {"c1", "171.90"}, {"c2", "143.19"}, {"c3", "83.30"}, {"c4", "-28.71"},
        {"D1", "1250.00"}, {"D2", "969.48"}, {"D3", "77.56"}, {"D4", "-280.52"},
        {"E1", "800.00"}, {"E2", "591.34"}, {"E3", "73.92"}, {"E4", "-208.66"},
        {"F3", "127.88"}, {"G3", "139.51"}, {"H2", "257.16"}, {"H4", "-102.84"},
        {"I1", "50.00"}, {"I2", "0.00"}, {"I3", "0.00"}, {"I4", "-50.00"},
        {"O1", "103.66"}, {"O2", "33.15"}, {"O3", "58.23"}, {"O4", "2.40"},
        {"o1%", "52.50"}, {"O2%", "16.79"}, {"O3%", "29.49"}, {"O4%", "1.22"},
        {"P1", "1223.52"}, {"P2", "360.60"}, {"P1%", "57.32"}, {"P4%", "7.03"},
        {"Q3", "19.40"}, {"Q3%", "42.06"}, {"R2%", "13.75"}, {"S1", "60.07"}, {"S2%", "18.04"},
        {"T1", "577.08"}, {"T2", "22.20"}, {"T4%", "11.34"},
        {"AA1", "657.14"}, {"AA2", "619.54"}, {"AA3", "1624.18"}, {"BB1", "22.65"}, {"BB2", "21.36"}, {"BB3", "55.99"},
        {"MA1", "30.00"}, {"MA2", "54.76"}, {"MA3", "1.83"}, {"MA4", "蛋白质摄入充裕。"},
        {"MD3", "0.78"},
        {"MD4", "摄入低下,建议增加以下食物:   猪排骨肉、花生油、芝麻酱、巧克力、VC饼干、苦杏仁、牛肉干、火腿、麻花。"},
        {"ME4", "摄入不足,建议增加以下食物:白菜(脱水)、奶酪、芝麻、胡萝卜、豆腐干。"},
        {"MF4", "摄入充裕。"}, {"MI3", "0.00"}, {"MI4", ""},
    };
    for (const auto &[id, text] : objects)
        EXPECT_EQ(report.text(id), QString::fromUtf8(text)) << id;
    EXPECT_FALSE(report.isVisible("NoStandard"));
    EXPECT_EQ(report.text("Exam").toStdString(), "体检日期 2026-02-10；年龄 3岁2个月（0302）；身高 101.40 cm；体重 14.20 kg；"
                                   "身高评价 中等偏上；体重评价 中下等；年龄别身高 中；年龄别体重 中；身高别体重 低；"
                                   "血色素 104 g/L 不正常");
    // One band row for each of the 8 records.
    EXPECT_EQ(report.bandRowCount(), 8);
}

TEST_F(IndividualDays, LatestExaminationByDateWithItsWorryingValues)
{
    // With no examination stored the lookup is empty and the summary reads 暂无体检记录.
    EXPECT_FALSE(LatestExamination(db(), "0007").has_value());
    EXPECT_EQ(ExaminationSummary(std::nullopt), "暂无体检记录");
    InsertGirlsExaminations(db());
    const auto latest = LatestExamination(db(), "0007");
    ASSERT_TRUE(latest);
    // The later date wins, even though that record was stored first.
    EXPECT_EQ(latest->date, QDate(2026, 2, 10));
    QStringList marked;
    for (const ExaminationLine &l : ExaminationLines(latest))
        if (l.worrying)
            marked << l.label;
    // Only the lines judged worrying are collected, in the order ExaminationLines gives them.
    EXPECT_EQ(marked, QStringList({"体重评价", "身高别体重", "血色素"}));
}

}  // namespace
