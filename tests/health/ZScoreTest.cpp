/*
 * Checks ComputeZScores against LMS values typed into the test. Each expected z-score is
 * recomputed with the LMS formula and rounded to hundredths, matching what the code under test
 * returns. The reference tables are loaded once through who(), and scores() passes a sex string,
 * birth and exam dates, height and weight to ComputeZScores, which returns three optional
 * indicators. Further tests cover the restricted rule for weight beyond ±3 SD, empty results, the
 * per-indicator limits of IsImplausible, and where the shipped reference is looked up.
 */
#include "health/ZScores.h"
#include "support/FakeContext.h"
#include "support/TestDirs.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The WHO formulas, written out here from the reference's description.
double z(double x, double L, double M, double S)
{
    // z = ((x/M)^L − 1)/(L·S), so a measurement equal to M gives 0 whatever L and S are; every
    // call here passes a nonzero L.
    return (std::pow(x / M, L) - 1) / (L * S);
}
double at(double zz, double L, double M, double S)
{
    // Inverse of z(): the measurement that lies at z-score zz, used to find the ±2 and ±3 SD
    // cutoffs; zz = 0 gives back M.
    return M * std::pow(1 + L * S * zz, 1 / L);
}

const WhoLmsReference &who()
{
    // The static local reads the tables on the first call only, and every later test reuses them.
    static const WhoLmsReference ref(sourceDir() + QStringLiteral("/reference/who"));
    return ref;
}

ZScores scores(const char *sex, QDate birth, QDate exam, double height, double weight)
{
    return ComputeZScores(who(), QString::fromUtf8(sex), birth, exam, height, weight);
}

}  // namespace

// L, M, S typed from the csv rows.
TEST(ZScores, MatchTheLmsRowsOfAgeSexAndHeight)
{
    // A boy of exactly 48 months (1461 days): the 48-month rows; weight for height at 103.5 cm.
    const ZScores boy = scores("男", QDate(2020, 1, 1), QDate(2024, 1, 1), 103.5, 18.2);
    // Height rows have L = 1, so the formula reduces to (x − M)/(M·S): 0.1727 / (103.3273 ×
    // 0.04059) ≈ 0.041, expected as 0.04.
    EXPECT_DOUBLE_EQ(*boy.heightForAge, std::round(100 * (103.5 - 103.3273) / (103.3273 * 0.04059)) / 100);
    EXPECT_DOUBLE_EQ(*boy.weightForAge, std::round(100 * z(18.2, -0.1131, 16.3489, 0.12759)) / 100);
    EXPECT_DOUBLE_EQ(*boy.weightForHeight, std::round(100 * z(18.2, -0.3521, 16.3812, 0.08408)) / 100);

    // A girl between her 30th and 31st month: the rows interpolated at the exact age.
    const QDate birth(2021, 6, 1), exam(2023, 12, 15);
    // Age in months is days / 30.4375; here 927 days give about 30.46 months, so t ≈ 0.46 past the
    // 30-month row.
    const double t = birth.daysTo(exam) / 30.4375 - 30;
    // These bounds keep the age strictly between two rows, so interpolation is really exercised
    // rather than an exact row lookup.
    ASSERT_GT(t, 0.1);
    ASSERT_LT(t, 0.9);
    const ZScores girl = scores("女", birth, exam, 92.0, 13.0);
    // Linear interpolation between the 30- and 31-month rows; L stays 1 for height, so only M and
    // S move.
    const double M = 90.6797 + t * (91.4430 - 90.6797), S = 0.03893 + t * (0.03913 - 0.03893);
    // A tolerance of 0.005 is used because the computed value is rounded to hundredths while this
    // expectation is not.
    EXPECT_NEAR(*girl.heightForAge, (92.0 - M) / (M * S), 0.005);
    const double wL = -0.3101 + t * (-0.3120 + 0.3101), wM = 12.7055 + t * (12.9006 - 12.7055),
                 wS = 0.12587 + t * (0.12633 - 0.12587);
    EXPECT_NEAR(*girl.weightForAge, z(13.0, wL, wM, wS), 0.005);

    // Under two years, weight for length; from two years, weight for height.
    const ZScores baby = scores("女", QDate(2022, 6, 1), QDate(2024, 2, 1), 80.0, 10.5);
    // 2022-06-01 to 2024-02-01 is 20 months, so the length table applies (M 10.0891); the toddler
    // below is 32 months and uses the height table row at 80 cm (M 10.2332).
    EXPECT_DOUBLE_EQ(*baby.weightForHeight, std::round(100 * z(10.5, -0.3833, 10.0891, 0.0894)) / 100);
    const ZScores toddler = scores("女", QDate(2021, 6, 1), QDate(2024, 2, 1), 80.0, 10.5);
    EXPECT_DOUBLE_EQ(*toddler.weightForHeight, std::round(100 * z(10.5, -0.3833, 10.2332, 0.08932)) / 100);
}

TEST(ZScores, WeightBeyondThreeSdFollowsTheRestrictedRule)
{
    // The 48-month boys' weight-for-age row, the same one used for the boy above.
    const double L = -0.1131, M = 16.3489, S = 0.12759;  // boys, 48 months
    const double sd2 = at(2, L, M, S), sd3 = at(3, L, M, S), sd2n = at(-2, L, M, S), sd3n = at(-3, L, M, S);
    const ZScores high = scores("男", QDate(2020, 1, 1), QDate(2024, 1, 1), 103.5, 30.0);
    // Above +3 SD the excess over SD3 is measured in units of the SD3 − SD2 interval and added to
    // 3.
    EXPECT_DOUBLE_EQ(*high.weightForAge, std::round(100 * (3 + (30.0 - sd3) / (sd3 - sd2))) / 100);
    EXPECT_GT(*high.weightForAge, std::round(100 * z(30.0, L, M, S)) / 100);  // the plain formula stretches the tail
    const ZScores low = scores("男", QDate(2020, 1, 1), QDate(2024, 1, 1), 103.5, 10.0);
    // Below −3 SD the distance under SD3neg is measured in units of SD2neg − SD3neg and subtracted
    // from −3.
    EXPECT_DOUBLE_EQ(*low.weightForAge, std::round(100 * (-3 + (10.0 - sd3n) / (sd2n - sd3n))) / 100);
    // Height keeps the plain formula however far out.
    const ZScores tall = scores("男", QDate(2020, 1, 1), QDate(2024, 1, 1), 125.0, 18.0);
    EXPECT_DOUBLE_EQ(*tall.heightForAge, std::round(100 * (125.0 - 103.3273) / (103.3273 * 0.04059)) / 100);
}

TEST(ZScores, EmptyOutsideTheTablesAndForOtherSexes)
{
    const ZScores none = scores("", QDate(2020, 1, 1), QDate(2024, 1, 1), 103.5, 18.2);
    EXPECT_FALSE(none.heightForAge || none.weightForAge || none.weightForHeight);
    // 2010-01-01 to 2021-01-01 is 11 years, past the weight-for-age table but still within
    // height-for-age.
    const ZScores old = scores("男", QDate(2010, 1, 1), QDate(2021, 1, 1), 145, 38);  // 11 years: no weight for age
    EXPECT_TRUE(old.heightForAge.has_value());
    EXPECT_FALSE(old.weightForAge.has_value());
    EXPECT_FALSE(old.weightForHeight.has_value());  // 145 cm is beyond the height table
    // An invalid birth date gives no indicator at all.
    const ZScores noBirth = scores("男", QDate(), QDate(2024, 1, 1), 103.5, 18.2);
    EXPECT_FALSE(noBirth.heightForAge || noBirth.weightForAge || noBirth.weightForHeight);
}

TEST(ZScores, ImplausibleLimitsPerIndicator)
{
    // Limits per indicator: height-for-age ±6, weight-for-age −6 to +5, weight-for-height ±5.
    // Values exactly at a limit pass; 0.01 beyond flags.
    struct Case { std::optional<double> haz, waz, whz; bool implausible; };
    const Case cases[] = {
        {6.0, 5.0, 5.0, false},  {-6.0, -6.0, -5.0, false}, {6.01, 0, 0, true}, {-6.01, 0, 0, true},
        {0, 5.01, 0, true},      {0, -6.01, 0, true},       {0, 0, 5.01, true}, {0, 0, -5.01, true},
        {std::nullopt, std::nullopt, std::nullopt, false},
    };
    // On failure the triple is printed, with 99 where a value is missing.
    for (const Case &c : cases)
        EXPECT_EQ(IsImplausible({c.haz, c.waz, c.whz}, 100, 15), c.implausible)
            << c.haz.value_or(99) << " " << c.waz.value_or(99) << " " << c.whz.value_or(99);
    // A zero second argument or a negative third argument is implausible even without any z-score.
    EXPECT_TRUE(IsImplausible({}, 0, 15));
    EXPECT_TRUE(IsImplausible({}, 100, -1));
}

TEST(ZScores, ShippedReferenceIsReadBelowTheProgramDirectory)
{
    {
        // The braces end this context before the next one is made.
        FakeContext fake(programDir());
        ASSERT_NE(WhoLmsReference::shipped(), nullptr);
    }
    // With the program directory set to a path that does not exist, shipped() gives null.
    FakeContext nowhere(QStringLiteral("/nonexistent"));
    EXPECT_EQ(WhoLmsReference::shipped(), nullptr);
}
