/*
 * Checks the energy-source analysis. AnalyseEnergySources reads the consumption list, stores its
 * shares in the foodre, fooddbz and foodyou tables and returns them. The three judgement functions
 * then turn the shares into texts built from the constants below. Further tests cover shares that
 * have no value because a divisor is zero, and a store that fails partway.
 */
#include "GroupFixture.h"

#include "analysis/NumberTexts.h"
#include "analysis/EnergySource.h"

namespace {

// A failing judgement is kWrong followed by the line of each broken limit; a passing one is its
// approval text.
const QString kCerealLine = "一般儿童每天从谷类食物中获得的热量应小于总热能的摄入量的70%。";
const QString kAnimalLine = "一般儿童每天从动物食物性和豆类获得的热量应大于总热能的摄入量的20%。";
const QString kFoodApproval = "合理。一般儿童每天从谷类食物中获得的热量应小于总热能的摄入量的70%,一般儿童每天从动物食物性和豆类获得的热量应大于总热能的摄入量的20%。";
const QString kNutrientApproval = "合理。正常情况下，儿童每天摄入的热能中来源于蛋白质的应为12%~15%，来源于脂肪的应为30%~35%，来源于碳水化合物的应为50%~60%。";
const QString kProteinLine = "正常情况下，儿童每天摄入的热能中来源于蛋白质的应为12%~15%。";
const QString kFatLine = "正常情况下，来源于脂肪的应为30%~35%。";
const QString kCarbohydrateLine = "正常情况下，来源于碳水化合物的应为50%~60%。";
const QString kQualityApproval = "合理。正常情况下，儿童每天摄入的蛋白质中，优质蛋白(动物蛋白+豆类蛋白)应达到50%或以上，其他蛋白质应<50%。";
const QString kQualityLow = "正常情况下，儿童每天摄入的蛋白质中，优质蛋白(动物蛋白+豆类蛋白)应达到50%或以上。";
const QString kOtherHigh = "正常情况下，儿童每天摄入的蛋白质中，优质蛋白(动物蛋白+豆类蛋白)应达到50%或以上,其他蛋白质应<50%。";
const QString kWrong = "不合理。";

class Sources : public GroupDatabase {
protected:
    // Each table holds a single row of shares; an empty table fails the expectation and answers an
    // empty list.
    QVariantList row(const QString &table)
    {
        const Rows rows = db().query("select * from " + table);
        EXPECT_EQ(rows.size(), 1) << table.toStdString();
        return rows.empty() ? QVariantList() : QVariantList(rows.values[0].cbegin(), rows.values[0].cend());
    }
};

TEST_F(Sources, FixtureWeekSharesAreStoredAndJudged)
{
    ConsumptionList::Replace(db(), FixtureWeek());
    const EnergySourceShares s = AnalyseEnergySources(db());
    // Expected shares computed apart from the program (script over the fixture week).
    EXPECT_EQ(row("foodre"), QVariantList({0.46, 0.04, 0.06, 0.04, 0.27, 0.13}));
    EXPECT_EQ(row("fooddbz"), QVariantList({20.28, 30.32, 49.4}));
    EXPECT_EQ(row("foodyou"), QVariantList({0.64, 0.36}));
    EXPECT_EQ(FoodSourceJudgement(s), kFoodApproval);
    // Only the protein and carbohydrate limits fail: 20.28 is above 15 and 49.4 below 50, while
    // 30.32 lies inside 30 to 35.
    EXPECT_EQ(NutrientSourceJudgement(s), kWrong + kProteinLine + kCarbohydrateLine);
    EXPECT_EQ(ProteinSourceJudgement(s), kQualityApproval);
    // Chart 1 reads the foodre shares back from the database and chart 3 the foodyou ones.
    EXPECT_EQ(ReadChartSlices(db(), 1),
              (QList<std::optional<double>>{0.46, 0.04, 0.06, 0.04, 0.27, 0.13}));
    EXPECT_EQ(ReadChartSlices(db(), 3), (QList<std::optional<double>>{0.64, 0.36}));
    EXPECT_EQ(SourceCharts().at(0).sliceNames.size(), 6);

    ConsumptionList::Replace(db(), FixtureWeek().mid(5, 1));  // 大白菜 only
    const EnergySourceShares vegetables = AnalyseEnergySources(db());
    // All of the cabbage's energy falls in one share, so the animal-and-beans share of 0 breaks
    // its limit.
    EXPECT_EQ(row("foodre"), QVariantList({0.0, 0.0, 0.0, 1.0, 0.0, 0.0}));
    EXPECT_EQ(FoodSourceJudgement(vegetables), kWrong + kAnimalLine);

    ConsumptionList::Clear(db());
    EXPECT_EQ(StopText(fake, [&] { AnalyseEnergySources(db()); }), "您未加入食物!");
}

TEST(SourceJudgements, StrictComparisonsOnStoredValues)
{
    struct Case {
        const char *name;
        EnergySourceShares shares;
        QString food, nutrient, protein;
    };
    // Sets shu, tizhi and reneng to 0, so only the named arguments vary between cases.
    auto shares = [](double gu, double dou, double dongwu, double dbz, double zf, double tsh, double you, double fei) {
        EnergySourceShares s;
        s.gu = gu, s.shu = 0, s.dou = dou, s.tizhi = 0, s.dongwu = dongwu, s.reneng = 0;
        s.dbz = dbz, s.zf = zf, s.tsh = tsh, s.you = you, s.fei = fei;
        return s;
    };
    // Nutrient limits are inclusive (12 and 35 pass). Protein needs more than 0.5: 0.51 passes,
    // and 0.5 gives kWrong alone. A food share exactly on its limit, 0.70 for cereals or 0.20 for
    // animal plus beans, gives an empty food text rather than approval or kWrong.
    const QList<Case> cases{
        {"reasonable everywhere", shares(0.5, 0.1, 0.2, 13, 32, 55, 0.6, 0.4), kFoodApproval, kNutrientApproval,
         kQualityApproval},
        {"every edge value", shares(0.7, 0.1, 0.1, 12, 35, 53, 0.5, 0.5), "", kNutrientApproval, kWrong},
        {"a sum of exactly 0.20 from 0.15 and 0.05", shares(0.5, 0.15, 0.05, 15, 30, 55, 0.51, 0.49), "",
         kNutrientApproval, kQualityApproval},
        {"cereals high, animal and beans low", shares(0.72, 0.05, 0.10, 16.2, 31, 52.8, 0.49, 0.51),
         kWrong + kCerealLine + kAnimalLine, kWrong + kProteinLine, kWrong + kQualityLow + kOtherHigh},
        {"everything out of range", shares(0.71, 0.1, 0.2, 11.99, 35.01, 60.01, 0.4, 0.6), kWrong + kCerealLine,
         kWrong + kProteinLine + kFatLine + kCarbohydrateLine, kWrong + kQualityLow + kOtherHigh},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FoodSourceJudgement(c.shares), c.food);
        EXPECT_EQ(NutrientSourceJudgement(c.shares), c.nutrient);
        EXPECT_EQ(ProteinSourceJudgement(c.shares), c.protein);
    }
}

TEST_F(Sources, ZeroDivisorsGiveNoShareAndNoJudgement)
{
    // Infant food and a food without any value: energy but no energy-source group; no
    // protein at all in the second case.
    InsertFood(db(), "201099", "白开水", QVariant(), {{"foodish", 100.0}});
    // The flags say which of the food-group, nutrient and protein shares exist. 花生油 has energy and
    // fat but no protein, so only the protein shares are missing.
    const QList<std::pair<QList<ConsumptionRecord>, std::array<bool, 3>>> cases{
        {{{0, "131001", "婴儿米粉", 100, "0元/克", 0, "0001"}}, {false, true, true}},
        {{{0, "201099", "白开水", 500, "0元/克", 0, "0001"}}, {false, false, false}},
        {{{0, "191001", "花生油", 10, "0元/克", 0, "0001"}}, {true, true, false}},
    };
    for (const auto &[list, defined] : cases) {
        SCOPED_TRACE(list.first().foodname.toStdString());
        ConsumptionList::Replace(db(), list);
        const EnergySourceShares s = AnalyseEnergySources(db());
        EXPECT_EQ(s.gu.has_value(), defined[0]);
        EXPECT_EQ(s.reneng.has_value(), defined[0]);
        EXPECT_EQ(s.dbz.has_value(), defined[1]);
        EXPECT_EQ(s.tsh.has_value(), defined[1]);
        EXPECT_EQ(s.you.has_value(), defined[2]);
        EXPECT_EQ(FoodSourceJudgement(s).isEmpty(), !defined[0]);
        EXPECT_EQ(NutrientSourceJudgement(s).isEmpty(), !defined[1]);
        EXPECT_EQ(ProteinSourceJudgement(s).isEmpty(), !defined[2]);
        const QList<std::optional<double>> slices = ReadChartSlices(db(), 1);
        EXPECT_EQ(slices.at(0).has_value(), defined[0]);
        // A missing share is stored as null, read back as an empty slice and shown as a dash; a
        // present one shows two decimals.
        EXPECT_EQ(TwoDecimalsOrDash(slices.at(0)), defined[0] ? TwoDecimals(*slices.at(0)) : "—");
        EXPECT_TRUE(db().scalar("select count(*) from foodre where gu is null").toInt() == (defined[0] ? 0 : 1));
    }
}

TEST_F(Sources, AFailedStoreLeavesTheEarlierShares)
{
    ConsumptionList::Replace(db(), FixtureWeek());
    AnalyseEnergySources(db());
    // Inserting into foodyou now aborts the cabbage-only store. foodre still holds the fixture
    // week's shares, so none of the tables is rewritten.
    db().execScript("create trigger no_you before insert on foodyou begin select raise(abort, 'no'); end");
    ConsumptionList::Replace(db(), FixtureWeek().mid(5, 1));
    EXPECT_EQ(StopText(fake, [&] { AnalyseEnergySources(db()); }), "插入热能比失败！");
    EXPECT_EQ(row("foodre"), QVariantList({0.46, 0.04, 0.06, 0.04, 0.27, 0.13}));
    EXPECT_EQ(row("foodyou"), QVariantList({0.64, 0.36}));
}

}  // namespace
