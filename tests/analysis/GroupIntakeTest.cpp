/*
 * Tests the group intake analysis on the fixture week and the report filled from it. GroupWeek
 * loads the standards, gives two foods retinol values, starts a GroupAnalysis, types the fixture
 * attendance and stores the full week. Each test calls nextStep, which computes persons, standards
 * and intake; it then reads these results or fills the report template through fillReport. The
 * checks cover weighted standards and per-child-per-day contents, a group of one age, the week's
 * report objects, a report built from hand-set values, and the dashes shown when a divisor or
 * standard is missing.
 */
#include "GroupFixture.h"

#include "analysis/GroupAnalysis.h"
#include "analysis/GroupReport.h"
#include "output/ReportTemplate.h"

namespace {

// Expected values computed apart from the program: a short script over the fixture foods,
// the fixture week and the YYbz rows of the ages 3, 4 and 5 with N = 258
// (P(3) = 109.5, P(4) = 112.5, P(5) = 36).
struct Expected {
    // The standard and the content are per child and day. The shown value is their ratio rounded
    // to two places.
    int nutrient;
    double standard, content, shown;
};
// For protein, 12.286 / 30 = 0.4095, which is shown as 0.41. Rows with no content show 0.
const QList<Expected> kWeek{
    {kProtein, 30.0, 12.28622480620155, 0.41},
    {kFat, 46.02383720930233, 8.165496124031007, 0.18},
    {kCarbohydrate, 177.78313953488373, 31.50875968992248, 0.18},
    {kEnergy, 1292.7325581395348, 242.38170542635663, 0.19},
    {kCalcium, 715.1162790697674, 112.0843410852713, 0.16},
    {kIron, 9.575581395348838, 3.3752558139534883, 0.35},
    {kZinc, 4.863372093023256, 1.8464341085271316, 0.38},
    {kVitaminA, 338.77906976744185, 238.40782945736433, 0.70},
    {kVitaminC, 45.75581395348837, 0, 0},
    {kThiamin, 0.7151162790697675, 0, 0},
    {kRiboflavin, 0.6575581395348836, 0, 0},
    {kNiacin, 7.151162790697675, 0, 0},
    {kVitaminE, 6.575581395348837, 0, 0},
    {kSelenium, 27.877906976744185, 0, 0},
};

class GroupWeek : public GroupDatabase {
protected:
    void SetUp() override
    {
        GroupDatabase::SetUp();
        InsertFixtureStandards(db());
        // Liver and egg get retinol so that vitamin A has a nonzero content.
        db().exec("update FoodNutrition set Retinol = 4972 where foodid = '081501'");
        db().exec("update FoodNutrition set Retinol = 234 where foodid = '111101'");
        analysis.start();
        TypeFixtureAttendance(analysis.grid());
        ConsumptionList::Replace(db(), FixtureWeek());
    }

    // The report of the last computation, filled into the shipped template.
    void fillReport(ReportTemplate &report)
    {
        // ASSERT inside a void helper only returns from the helper. The calling test goes on but
        // is already marked failed.
        ASSERT_TRUE(report.load("食谱11.frf"));
        GroupReportData data;
        data.personsLabel = analysis.personsLabel();
        data.from = analysis.grid().startDate();
        data.to = analysis.grid().endDate();
        data.priceTotal = analysis.priceTotal();
        data.intake = analysis.intake();
        data.reporter = "张老师";
        data.records = analysis.records();
        // The report reads only the data struct, so every field it needs is copied out of the
        // analysis first.
        FillGroupReport(report, data);
    }

    GroupAnalysis analysis;
};

TEST_F(GroupWeek, StandardsWeightedByPersonsAndIntakePerChildAndDay)
{
    // nextStep runs the computation and moves to the analysis page.
    analysis.nextStep();
    EXPECT_TRUE(fake.messages->boxes.isEmpty());
    // The persons are the sum of the three ages: 109.5 + 112.5 + 36 = 258.
    EXPECT_DOUBLE_EQ(analysis.persons(), 258);
    EXPECT_EQ(analysis.personsLabel(), "折合人数:258");
    EXPECT_EQ(analysis.page(), GroupAnalysis::Page::Analysis);

    const NutrientEvaluation &e = analysis.intake().evaluation;
    for (const Expected &x : kWeek) {
        const NutrientFigure &f = e[x.nutrient];
        ASSERT_TRUE(f.standard) << x.nutrient;
        EXPECT_NEAR(*f.standard, x.standard, 1e-9) << x.nutrient;
        EXPECT_NEAR(f.content, x.content, 1e-9) << x.nutrient;
        EXPECT_DOUBLE_EQ(VerdictOf(x.nutrient, f).shown, x.shown) << x.nutrient;
    }
    // Sixteen foods without vitamin C in the table and the one no longer in it.
    EXPECT_EQ(e[kVitaminC].foodsWithoutValue, 17);
    // Only the food missing from the table lacks a protein value.
    EXPECT_EQ(e[kProtein].foodsWithoutValue, 1);
    EXPECT_NEAR(*analysis.intake().retinol, 134.42511627906975, 1e-9);
    EXPECT_NEAR(*analysis.intake().carotene, 497.7325581395349, 1e-9);
    // The tallies of the same pass (the full table is checked by the tally tests).
    EXPECT_DOUBLE_EQ(analysis.intake().tallies.groups[5], 9900);
    EXPECT_NEAR(analysis.intake().tallies.fatEnergy, 18960.282, 1e-6);
    EXPECT_NEAR(analysis.priceTotal(), 158.6, 1e-9);
    EXPECT_EQ(analysis.records().size(), 17);
}

TEST_F(GroupWeek, TheGroupOfOneAgeIsMeasuredAgainstThatAge)
{
    analysis.grid().setAgeFrom(3);
    analysis.grid().setAgeTo(3);
    analysis.nextStep();
    // With one age counted, the persons are P(3) = 109.5 alone and the standards are the age-3 row
    // taken unweighted.
    EXPECT_DOUBLE_EQ(analysis.persons(), 109.5);
    EXPECT_DOUBLE_EQ(*analysis.standards()[kEnergy], 1250);
    EXPECT_DOUBLE_EQ(*analysis.standards()[kCalcium], 600);
    EXPECT_DOUBLE_EQ(*analysis.standards()[kFat], 48.6);
}

TEST_F(GroupWeek, ReportObjectsOfTheWeek)
{
    analysis.nextStep();
    ReportTemplate report;
    fillReport(report);
    // A few worked values: srbj1 = 242.38 / 1292.73 × 100 = 18.75; srl2 = 242.38 × 4.184 =
    // 1014.13; A4 = 12.29 − 30 = −17.71. BB1 = 12679.38 out of the three energies' sum of
    // 62405.98, which is 20.32 %. Memo38 = 158.6 / 258 = 0.61.
    const QList<std::pair<const char *, const char *>> objects{
        {"STime", "折合人数:258"}, {"Memo38", "0.61/元"}, {"Memo41", "填报人:张老师"},
        {"Period", "2026-03-02 至 2026-03-06"},
        {"jsl1", "31.01"}, {"jsl2", "10.47"}, {"jsl3", "0.00"}, {"jsl4", "9.69"}, {"jsl5", "1.94"},
        {"jsl6", "38.37"}, {"jsl7", "13.57"}, {"jsl8", "7.75"}, {"jsl9", "46.51"}, {"jsl10", "9.69"},
        {"jsl11", "22.87"}, {"jsl12", "2.33"}, {"jsl13", "6.98"}, {"jsl14", "0.00"}, {"jsl15", "3.49"},
        {"srl1", "242.38"}, {"srdrls1", "1292.73"}, {"srbj1", "18.75"},
        {"srl2", "1014.13"}, {"srdrls2", "5408.79"}, {"srbj2", "18.75"},
        {"srl3", "12.29"}, {"srdrls3", "30.00"}, {"srbj3", "40.95"},
        {"srl4", "8.17"}, {"srdrls4", ""}, {"srbj4", "17.74"},
        {"srl5", "134.43"}, {"srl6", "238.41"}, {"srdrls6", "338.78"}, {"srbj6", "70.37"}, {"srl7", "497.73"},
        {"srl8", "0.00"}, {"srdrls8", "0.72"}, {"srbj8", "0.00"},
        {"srl11", "112.08"}, {"srdrls11", "715.12"}, {"srbj11", "15.67"},
        {"srl12", "1.85"}, {"srdrls12", "4.86"}, {"srbj12", "37.97"},
        {"srl13", "3.38"}, {"srdrls13", "9.58"}, {"srbj13", "35.25"},
        {"A1", "30.00"}, {"A2", "12.29"}, {"A3", "40.95"}, {"A4", "-17.71"},
        {"D1", "1292.73"}, {"D2", "242.38"}, {"D3", "18.75"}, {"D4", "-1050.35"},
        {"c1", "177.78"}, {"c2", "31.51"},
        {"O1", "1651.05"}, {"O2", "377.50"}, {"O3", "1117.30"}, {"O4", "24.00"},
        {"o1%", "52.09"}, {"O2%", "11.91"}, {"O3%", "35.25"}, {"O4%", "0.76"},
        {"T1", "39216.52"}, {"T4", "900.00"},
        {"rl2", "73.53"}, {"rl4", "49.16"}, {"rl6", "307.65"}, {"rl8", "205.69"}, {"rl9", "30.32"}, {"rl10", "20.28"},
        {"dbzly2", "6.40"}, {"dbzly3", "1.46"}, {"dbzly4", "52.09"}, {"dbzly5", "11.91"},
        {"AA1", "12679.38"}, {"AA2", "18960.28"}, {"AA3", "30766.32"},
        {"BB1", "20.32"}, {"BB2", "30.38"}, {"BB3", "49.30"},
        {"MA1", "30.00"}, {"MA2", "12.29"}, {"MA3", "0.41"},
        {"MA4", "摄入低下,建议增加以下食物:鱿鱼、豆腐丝、腐竹、鱼片干、牛肉干、猪胆肝。"},
        {"Mc1", "177.78"}, {"Mc2", "31.51"}, {"Mc3", "0.18"},
        {"MH3", "0.70"}, {"MH4", "摄入不足,建议增加以下食物:猪肝、牛肝、鸭蛋黄、奶油、鹌鹑蛋、红皮鸡蛋、鸡翅。"},
        {"MI3", "0.00"}, {"MI4", ""},  // nothing eaten: the template's text stays
    };
    for (const auto &[id, text] : objects)
        EXPECT_EQ(report.text(QString::fromUtf8(id)), QString::fromUtf8(text)) << id;
    // The band has one row for each of the 17 records.
    EXPECT_EQ(report.bandRowCount(), 17);

    // Every object the report writes exists in the template.
    for (const char *letter : {"A", "B", "c", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N"})
        for (int k = 1; k <= 4; ++k) {
            EXPECT_TRUE(report.has(QStringLiteral("%1%2").arg(letter).arg(k))) << letter << k;
            EXPECT_TRUE(report.has(QStringLiteral("M%1%2").arg(letter).arg(k))) << letter << k;
        }
}

TEST(GroupReport, ProteinAboveItsStandard)
{
    // FakeContext points at the program folder so the template can be loaded without the database
    // fixture.
    FakeContext fake{programDir()};
    IntakeResult in;
    in.divisor = 10;
    in.evaluation[kProtein].standard = 40.0;
    in.evaluation[kProtein].content = 48.0;
    ReportTemplate report;
    ASSERT_TRUE(report.load("食谱11.frf"));
    FillGroupReport(report, {"折合人数:10", {}, {}, 2, 6, 0, in, "李", {}});
    // A3 = 48 / 40 × 100 = 120, A4 = 48 − 40 = 8, and MA3 is the ratio 1.20.
    const QList<std::pair<const char *, const char *>> objects{
        {"A1", "40.00"}, {"A2", "48.00"}, {"A3", "120.00"}, {"A4", "8.00"}, {"MA3", "1.20"}, {"MA4", "蛋白质摄入充裕。"},
        // No animal foods and no beans, but a protein intake: 0.00, not a dash.
        {"O1", "0.00"}, {"O2", "0.00"}, {"o1%", "0.00"}, {"dbzly4", "0.00"}, {"dbzly5", "0.00"},
    };
    for (const auto &[id, text] : objects)
        EXPECT_EQ(report.text(QString::fromUtf8(id)), QString::fromUtf8(text)) << id;
}

TEST_F(GroupWeek, ZeroDivisorsShowADashAndNoAdvice)
{
    // No persons: the ages 0 and 1 hold nobody.
    analysis.grid().setAgeFrom(0);
    analysis.grid().setAgeTo(1);
    analysis.nextStep();
    // The missing persons are reported once, as a message.
    EXPECT_EQ(fake.messages->texts(), QStringList({"没有加入人数"}));
    EXPECT_EQ(analysis.personsLabel(), "折合人数:0");
    const NutrientEvaluation &e = analysis.intake().evaluation;
    for (int n = 0; n < kNutrientCount; ++n) {
        const NutrientVerdict v = VerdictOf(n, e[n]);
        EXPECT_EQ(v.shownText, "—") << n;
        EXPECT_TRUE(v.advice.isEmpty()) << n;
        EXPECT_EQ(ContentText(e[n]), "—") << n;
        EXPECT_EQ(RatioText(e[n]), "—") << n;
    }
    ReportTemplate report;
    fillReport(report);
    for (const char *id : {"Memo38", "jsl1", "srl1", "srdrls1", "srbj1", "srl5", "srl7", "A1", "A2", "A3", "A4", "rl2",
                           "rl9", "rl10", "dbzly2", "dbzly4", "MA1", "MA2", "MA3"}) {
        const QString text = report.text(QString::fromUtf8(id));
        // Memo38 is the cost per person, so its dash keeps the unit.
        EXPECT_TRUE(text == "—" || text == "—/元") << id << " " << text.toStdString();
    }
    EXPECT_EQ(report.text("MA4"), "");
    EXPECT_EQ(report.text("AA1"), "12679.38");  // period totals need no divisor
    EXPECT_EQ(report.text("BB1"), "20.32");

    // A counted age without a YYbz row: no standard, the intake still shown.
    db().exec("delete from YYbz where nl = 5");
    analysis.grid().setAgeFrom(3);
    analysis.grid().setAgeTo(5);
    analysis.nextStep();
    EXPECT_FALSE(analysis.standards()[kProtein]);
    ReportTemplate noStandard;
    fillReport(noStandard);
    EXPECT_EQ(noStandard.text("A1"), "—");
    EXPECT_EQ(noStandard.text("A2"), "12.29");
    EXPECT_EQ(noStandard.text("A3"), "—");
    EXPECT_EQ(noStandard.text("A4"), "—");
    EXPECT_EQ(noStandard.text("MA4"), "");

    // No energy and no protein: only salt was eaten.
    InsertFood(db(), "201001", "食盐", QVariant(), {{"foodish", 100.0}, {"energy", 0.0}, {"protein", 0.0}, {"fat", 0.0}});
    ConsumptionList::Replace(db(), {{0, "201001", "食盐", 500, "1元/公斤", 0.5, "0001"}});
    // listChanged recomputes after the list is replaced, without another nextStep.
    analysis.listChanged();
    ReportTemplate salt;
    fillReport(salt);
    // With zero energy and protein, these shares have a zero divisor and show a dash.
    for (const char *id : {"rl9", "rl10", "dbzly4", "dbzly5", "BB1", "BB2", "BB3"})
        EXPECT_EQ(salt.text(QString::fromUtf8(id)), "—") << id;
    EXPECT_EQ(salt.text("o1%"), "0.00");
    EXPECT_EQ(salt.text("AA1"), "0.00");
}

}  // namespace
