/*
 * Checks how a nutrient's daily content against its standard becomes the texts and verdict shown.
 * The ratio is rounded to two decimals, capped at 2.00 in the caption but not in the ratio text,
 * and the level is judged on that rounded value with thresholds that differ by nutrient. Advice
 * texts are compared character for character, every unusable standard must turn the derived texts
 * into a dash, and the nutrient table's fixed order and column names are pinned down.
 */
#include "analysis/Nutrients.h"
#include "analysis/Verdict.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Content is ratio × standard, so ratio() gives back the requested ratio; with the default
// standard 100, ratio 0.6 means content 60.
NutrientFigure Figure(double ratio, std::optional<double> standard = 100.0)
{
    NutrientFigure f;
    f.standard = UsableStandard(standard);
    f.content = ratio * standard.value_or(0);
    return f;
}

// One expected row: nutrient, content ratio, caption text and level.
struct ShownCase {
    int nutrient;
    double ratio;
    const char *shown;
    VerdictLevel level;
};

TEST(Verdict, ShownValueAndLevelFollowTheRoundedRatio)
{
    using L = VerdictLevel;
    // For calcium the rounded ratio D gives Low up to 0.60, Insufficient up to 0.80, Normal up to
    // 1.00 and Ample above; protein's Low ends at 0.70, and energy's at 0.80 with Insufficient up
    // to 0.90. D of 0 or below gives no verdict.
    const ShownCase cases[] = {
        {kCalcium, 0.0, "0.00", L::None},
        {kCalcium, 0.004, "0.00", L::None},  // rounds to 0: no verdict
        {kCalcium, 0.005, "0.01", L::Low},
        {kCalcium, -0.3, "-0.30", L::None},  // negative amounts are accepted when planning
        {kCalcium, 0.6, "0.60", L::Low},
        {kCalcium, 0.604, "0.60", L::Low},  // judged on D, not on R
        {kCalcium, 0.605, "0.61", L::Insufficient},
        {kCalcium, 0.8, "0.80", L::Insufficient},
        {kCalcium, 0.81, "0.81", L::Normal},
        {kCalcium, 1.0, "1.00", L::Normal},
        {kCalcium, 1.004, "1.00", L::Normal},
        {kCalcium, 1.005, "1.01", L::Ample},  // a decimal half, though stored as 1.00499…
        {kCalcium, 1.995, "2.00", L::Ample},
        {kCalcium, 2.0, "2.00", L::Ample},
        {kCalcium, 2.7, "2.00", L::Ample},
        {kCalcium, 3.0, "2.00", L::Ample},
        {kProtein, 0.7, "0.70", L::Low},
        {kProtein, 0.71, "0.71", L::Insufficient},
        {kProtein, 0.8, "0.80", L::Insufficient},
        {kProtein, 0.81, "0.81", L::Normal},
        {kEnergy, 0.8, "0.80", L::Low},
        {kEnergy, 0.81, "0.81", L::Insufficient},
        {kEnergy, 0.85, "0.85", L::Insufficient},
        {kEnergy, 0.9, "0.90", L::Insufficient},
        {kEnergy, 0.91, "0.91", L::Normal},
        {kFat, 0.6, "0.60", L::Low},
        {kSelenium, 0.61, "0.61", L::Insufficient},
    };
    // The trace names the nutrient's bar label and ratio, so a failing row can be found.
    for (const ShownCase &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 at %2").arg(NutrientAt(c.nutrient).barLabel).arg(c.ratio).toStdString());
        const NutrientVerdict v = VerdictOf(c.nutrient, Figure(c.ratio));
        EXPECT_EQ(v.shownText, QString::fromUtf8(c.shown));
        EXPECT_EQ(v.level, c.level);
        EXPECT_EQ(v.advice.isEmpty(), c.level == L::None);
    }
}

TEST(Verdict, RatioTextIsUncappedAndRoundsLikeTheCaption)
{
    // The ratio text keeps 2.70 where the caption stops at 2.00.
    EXPECT_EQ(RatioText(Figure(2.7)), "2.70");
    EXPECT_EQ(RatioText(Figure(1.005)), "1.01");
    // A tiny negative rounds to 0.00 with no minus sign, and 2.675 rounds up as a decimal half.
    EXPECT_EQ(TwoDecimals(-0.001), "0.00");
    EXPECT_EQ(TwoDecimals(2.675), "2.68");
}

struct AdviceCase {
    int nutrient;
    VerdictLevel level;
    const char *text;
};

TEST(Verdict, AdviceTextsAreTheSystemsWords)
{
    using L = VerdictLevel;
    // Expected texts keep their differing spaces after each colon exactly as written.
    const AdviceCase cases[] = {
        {kProtein, L::Low, "摄入低下,建议增加以下食物:鱿鱼、豆腐丝、腐竹、鱼片干、牛肉干、猪胆肝。"},
        {kProtein, L::Normal, "蛋白质摄入正常。"},
        {kProtein, L::Ample, "蛋白质摄入充裕。"},
        {kFat, L::Insufficient, "摄入不足,建议增加以下食物: 肥猪肉、奶油、松子、芝麻酱、火腿、葵花子、花生。"},
        {kFat, L::Normal, "脂肪摄入正常。"},
        {kCarbohydrate, L::Low, "摄入低下,建议增加以下食物: 白砂糖、橘子、红塘、鸡汤、米花糖、粉条。"},
        {kCarbohydrate, L::Ample, "摄入充裕。"},
        {kEnergy, L::Low,
         "摄入低下,建议增加以下食物:   猪排骨肉、花生油、芝麻酱、巧克力、VC饼干、苦杏仁、牛肉干、火腿、麻花。"},
        {kEnergy, L::Insufficient,
         "摄入不足,建议增加以下食物:  猪排骨肉、花生油、芝麻酱、巧克力、VC饼干、苦杏仁、牛肉干、火腿、麻花。"},
        {kCalcium, L::Low, "摄入低下,建议增加以下食物:白菜(脱水)、奶酪、芝麻、胡萝卜、豆腐干。"},
        {kZinc, L::Insufficient, "摄入不足,建议增加以下食物:  猪胆肝、木耳、紫菜、豆腐皮、扁豆、牛肉干、白菜、虾米。"},
        {kVitaminC, L::Low, "摄入低下,建议增加以下食物:枣(鲜)、白菜、油菜、菜花、菠菜、大蒜、橘子、苦瓜、萝卜、豆角。"},
        {kRiboflavin, L::Low, "摄入低下,建议增加以下食物: 猪胆肝、牛肝、杏仁、紫菜、面包(麦维)、胡萝卜、豆腐丝(干)。"},
        {kRiboflavin, L::Insufficient,
         "摄入不足,建议增加以下食物:猪胆肝、牛肝、杏仁、紫菜、面包(麦维)、胡萝卜、豆腐丝(干)。"},
        {kNiacin, L::Insufficient, "摄入不足,建议增加以下食物: 蘑菇、花生、牛肉干、鸡、油菜、肠、黑米、紫菜。"},
        {kVitaminE, L::Low, "摄入低下,建议增加以下食物豆油、葵花子、松子、豆腐卷、黄豆、杏仁、豆浆、江米条。"},
        {kVitaminE, L::Normal, "摄入正常。"},
        {kSelenium, L::Low, "摄入低下,建议增加海味品。"},
        {kSelenium, L::Insufficient, "摄入不足,建议增加肉类。"},
    };
    for (const AdviceCase &c : cases)
        EXPECT_EQ(AdviceText(c.nutrient, c.level), QString::fromUtf8(c.text)) << c.nutrient;
    // No nutrient gets advice at the None level.
    for (int n = 0; n < kNutrientCount; ++n)
        EXPECT_TRUE(AdviceText(n, L::None).isEmpty());
}

TEST(Verdict, AMissingOrZeroStandardIsShownAsADashWithoutAdvice)
{
    // Absent, zero, negative and infinite standards must all come out of UsableStandard as
    // unusable.
    for (const std::optional<double> standard : {std::optional<double>(), std::optional<double>(0.0),
                                                 std::optional<double>(-5.0),
                                                 std::optional<double>(std::numeric_limits<double>::infinity())}) {
        NutrientFigure f;
        f.standard = UsableStandard(standard);
        f.content = 12.5;
        const NutrientVerdict v = VerdictOf(kProtein, f);
        EXPECT_FALSE(v.hasStandard);
        EXPECT_EQ(v.shownText, "—");
        EXPECT_EQ(v.level, VerdictLevel::None);
        EXPECT_TRUE(v.advice.isEmpty());
        // Without a standard the ratio is 0, yet the content is still shown with two decimals.
        EXPECT_EQ(f.ratio(), 0.0);
        EXPECT_EQ(ContentText(f), "12.50");
        EXPECT_EQ(StandardText(f), "—");
        EXPECT_EQ(RatioText(f), "—");
    }
}

TEST(Verdict, NutrientTableKeepsTheFixedOrderAndColumns)
{
    QStringList letters, food, names;
    for (const Nutrient &n : Nutrients()) {
        letters << n.reportLetter;
        food << n.foodColumn;
        names << n.evaluationName;
    }
    // Fourteen nutrients in fixed order, with the third report letter lower-case c as it stands.
    EXPECT_EQ(letters.join(""), "ABcDEFGHIJKLMN");
    EXPECT_EQ(food, (QStringList{"protein", "fat", "carbohydra", "energy", "ca", "fe", "zn", "vita", "VitC",
                                 "Thiamin", "Riboflavin", "Niacin", "vite", "se"}));
    // Evaluation names from the eighth nutrient on, leading spaces included.
    EXPECT_EQ(names.mid(7), (QStringList{" va", "vc", "vb1", " vb2", " vpp", " ve", " se"}));
    EXPECT_FALSE(NutrientAt(kFat).hasBar);
    EXPECT_EQ(NutrientAt(kEnergy).girlsColumn, "nlkv");
    // Selenium is not split by sex, matching the single se column that ReadAgeStandard gives to
    // both sexes.
    EXPECT_FALSE(NutrientAt(kSelenium).bySex());
    EXPECT_EQ(MissingValuesText(3), "3 种食物缺少该营养素数据");
    EXPECT_TRUE(MissingValuesText(0).isEmpty());
}

}  // namespace
