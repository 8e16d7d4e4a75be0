/*
 * Checks the growth grading piece by piece. It covers the age in months with its key and label,
 * the haemoglobin judgement, the seven grades and three bands, half-up rounding, and the choice of
 * reference table by sex and height. GradeExamination is then run against the reference tables of
 * the fixture database. It fills the grade fields of the record it is given and returns one
 * message for each reference it could not find. It stops through StopOperation when the child is
 * under one year old or has no birth date.
 */
#include "HealthFixture.h"
#include "data/DateDiff.h"
#include "data/Messages.h"
#include "health/ExaminationEditor.h"
#include "health/GrowthGrading.h"

namespace {

// Builds the age key from ISO birth and examination dates.
QString key(const char *birth, const char *exam)
{
    return AgeKeyOf(MonthsBetween(QDate::fromString(QString::fromLatin1(birth), Qt::ISODate),
                                  QDate::fromString(QString::fromLatin1(exam), Qt::ISODate)));
}

}  // namespace

TEST(Grading, MonthsCountCalendarBoundariesAndMakeTheAgeKey)
{
    struct Case { const char *birth, *exam, *key; };
    // Months count calendar month boundaries and ignore the day of the month. The key is two-digit
    // years followed by two-digit months, so 119 months is 9 years 11 months, 0911, and 120 months
    // has no key.
    const Case cases[] = {
        {"2019-12-31", "2021-01-01", "0101"},  // one year and a day, yet 13 months
        {"2020-01-31", "2021-01-01", "0100"},
        {"2020-03-15", "2023-12-01", "0309"},  // 45 months
        {"2020-03-15", "2024-01-31", "0310"},  // 46 months
        {"2020-03-15", "2021-03-01", "0100"},  // 12 months, although the day is not reached
        {"2015-01-10", "2024-12-10", "0911"},  // 119 months
        {"2015-01-10", "2025-01-10", ""},      // 120 months: no four-character key
    };
    for (const Case &c : cases)
        EXPECT_EQ(key(c.birth, c.exam), QString::fromLatin1(c.key)) << c.birth << " " << c.exam;

    // A month part of 12 is not a valid key and yields an empty label. Passing true gives the
    // short form ending in 月.
    const std::pair<const char *, const char *> labels[] = {{"0300", "3岁"}, {"0301", "3岁1个月"}, {"0011", "11个月"},
                                                            {"0410", "4岁10个月"}, {"0312", ""}, {"", ""}};
    for (const auto &[k, label] : labels)
        EXPECT_EQ(AgeLabel(QString::fromLatin1(k)), QString::fromUtf8(label)) << k;
    EXPECT_EQ(AgeLabel(QStringLiteral("0301"), true), QStringLiteral("3岁1月"));
}

TEST(Grading, HaemoglobinNormalFrom110To150)
{
    // Both limits are inclusive, and a missing value is 不正常.
    const std::pair<std::optional<double>, const char *> cases[] = {
        {109, "不正常"}, {110, "正常"}, {150, "正常"}, {151, "不正常"}, {std::nullopt, "不正常"}};
    for (const auto &[xss, word] : cases)
        EXPECT_EQ(HaemoglobinJudgement(xss), QString::fromUtf8(word)) << xss.value_or(-1);
}

TEST(Grading, SevenGradesWithTheirBoundaries)
{
    // XS 100, XSF1 95: the step is 5.
    const std::pair<double, const char *> cases[] = {
        {89.9, "下等"},   {90, "中下等"},    {94.99, "中下等"}, {95, "中等偏下"}, {99.99, "中等偏下"},
        {100, "标准"},    {100.01, "中等偏上"}, {105, "中等偏上"}, {105.1, "中上等"}, {110, "中上等"},
        {110.1, "上等"},
    };
    // SevenGrade(x, mean, step) places x by multiples of step around the mean. Exactly the mean is
    // 标准. Below it, each band includes its lower limit (95 is 中等偏下); above it, each band includes
    // its upper limit (105 is 中等偏上). The next check must hold even where subtracting four-decimal
    // values in floating point is inexact.
    for (const auto &[x, grade] : cases)
        EXPECT_EQ(SevenGrade(x, 100, 100 - 95), QString::fromUtf8(grade)) << x;
    // Boundaries of four-decimal table values are exact too.
    EXPECT_EQ(SevenGrade(16.0697 - 2 * (16.0697 - 14.0151), 16.0697, 16.0697 - 14.0151), QStringLiteral("中下等"));
}

TEST(Grading, BandsHoldTheirLimits)
{
    // Band gives 中 from the low limit to the high limit, both included.
    const std::pair<double, const char *> cases[] = {{12.49, "低"}, {12.5, "中"}, {15, "中"}, {18.25, "中"}, {18.26, "高"}};
    for (const auto &[x, band] : cases)
        EXPECT_EQ(Band(x, 12.5, 18.25), QString::fromUtf8(band)) << x;
}

TEST(Grading, RoundingOfTypedValuesAndOfTheLookupHeight)
{
    EXPECT_DOUBLE_EQ(RoundHalfUp(15.456, 2), 15.46);
    // 1.005 has no exact binary form, yet it rounds up to 1.01.
    EXPECT_DOUBLE_EQ(RoundHalfUp(1.005, 2), 1.01);
    EXPECT_DOUBLE_EQ(RoundHalfUp(103.444, 2), 103.44);
    EXPECT_DOUBLE_EQ(RoundHalfUp(20.0, 2), 20.0);
    // HeightTenths rounds half up to whole tenths of a centimetre: 103.45 gives 1035, and 54.95
    // gives 550.
    const std::pair<double, int> heights[] = {{103.47, 1035}, {103.45, 1035}, {103.44, 1034}, {54.95, 550},
                                              {54.94, 549},   {55.0, 550},    {103.5, 1035}};
    for (const auto &[h, tenths] : heights)
        EXPECT_EQ(HeightTenths(h), tenths) << h;
}

TEST(Grading, TableChoiceBySexAndHeight)
{
    EXPECT_EQ(HeightForAgeTable(QStringLiteral("男")), QStringLiteral("WHONLSGN2"));
    EXPECT_EQ(HeightForAgeTable(QStringLiteral("女")), QStringLiteral("WHONLSGV2"));
    // An empty sex gets the girls' height-for-age table.
    EXPECT_EQ(HeightForAgeTable(QString()), QStringLiteral("WHONLSGV2"));
    EXPECT_EQ(WeightForAgeTable(QStringLiteral("男")), QStringLiteral("WHONLTZN2"));
    EXPECT_EQ(WeightForAgeTable(QStringLiteral("女")), QStringLiteral("WHONLTZV2"));
    // With false, weight for age uses the boys' table even for a girl.
    EXPECT_EQ(WeightForAgeTable(QStringLiteral("女"), false), QStringLiteral("WHONLTZN2"));
    // Weight for height switches to table 2 at 550 tenths, that is 55.0 cm. Without a sex there is
    // no table.
    EXPECT_EQ(WeightForHeightTable(QStringLiteral("男"), 549), QStringLiteral("WHOSGTZN1"));
    EXPECT_EQ(WeightForHeightTable(QStringLiteral("男"), 550), QStringLiteral("WHOSGTZN2"));
    EXPECT_EQ(WeightForHeightTable(QStringLiteral("女"), 549), QStringLiteral("WHOSGTZV1"));
    EXPECT_EQ(WeightForHeightTable(QStringLiteral("女"), 550), QStringLiteral("WHOSGTZV2"));
    EXPECT_EQ(WeightForHeightTable(QString(), 1000), QString());
}

// Grades examinations against the reference tables held in the fixture database.
class GradingDb : public HealthDb {
protected:
    // The examination graded as saving grades it; a stop answers "stop: <message>".
    QString grade(ExaminationRecord &r)
    {
        try {
            // On success it returns the missing-reference messages joined by newlines, or an empty
            // string when every reference was found.
            return GradeExamination(t.db(), r).join(u'\n');
        } catch (const StopOperation &) {
            return QStringLiteral("stop: ") + fake.messages->last();
        }
    }
    ExaminationRecord exam(const QString &number, const char *date, double sg, double tz)
    {
        ExaminationRecord r;
        r.number = number;
        r.date = QDate::fromString(QString::fromLatin1(date), Qt::ISODate);
        r.sg = sg;
        r.tz = tz;
        // xss 120 lies inside the normal haemoglobin range, so xszpj is 正常 whenever grading
        // completes.
        r.xss = 120;
        return r;
    }
};

TEST_F(GradingDb, RefusesChildrenUnderOneYearAndWithoutBirthDate)
{
    addKid({QStringLiteral("0001"), QStringLiteral("小明"), QStringLiteral("男"), QStringLiteral("2023-05-20")});
    addKid({QStringLiteral("0002"), QStringLiteral("小红"), QStringLiteral("女"), QString()});
    ExaminationRecord r = exam(QStringLiteral("0001"), "2024-04-30", 75, 9);  // 11 months
    EXPECT_EQ(grade(r), QStringLiteral("stop: 出生年月小于一岁!"));
    r.date = QDate(2024, 5, 1);  // 12 months
    EXPECT_EQ(grade(r), QString());
    // At 12 months grading passes and sets the age key 0100.
    EXPECT_EQ(r.age, QStringLiteral("0100"));
    ExaminationRecord noBirth = exam(QStringLiteral("0002"), "2024-05-01", 75, 9);
    // Without a birth date, grading stops with its own message.
    EXPECT_EQ(grade(noBirth), QStringLiteral("stop: 幼儿出生年月为空，不能评价生长发育!"));
}

// Measurements placed on the reference values of the rows the grading must choose.
TEST_F(GradingDb, GradesAgainstTheRowsOfAgeSexAndHeight)
{
    addKid({QStringLiteral("0001"), QStringLiteral("小明"), QStringLiteral("男"), QStringLiteral("2019-12-31")});
    addKid({QStringLiteral("0002"), QStringLiteral("小红"), QStringLiteral("女"), QStringLiteral("2019-12-31")});
    const QString k = QStringLiteral("0101");  // 2021-01-01

    // Height on the mean, weight on B10: 标准 / 中 and 中.
    ExaminationRecord r = exam(QStringLiteral("0001"), "2021-01-01", reference("WHONLSGN2", k, "XS"),
                               reference("WHONLTZN2", k, "B10"));
    // reference() reads a column of the named table's row for the given key. Height on the mean
    // grades 标准, and weight on B10 is 中 because the band includes its lower limit.
    EXPECT_EQ(grade(r), QString());
    EXPECT_EQ(r.age, k);
    EXPECT_EQ(r.sgpj, QStringLiteral("标准"));
    EXPECT_EQ(r.nlsg, QStringLiteral("中"));
    EXPECT_EQ(r.nltz, QStringLiteral("中"));
    EXPECT_EQ(r.xszpj, QStringLiteral("正常"));

    r.tz = reference("WHONLTZN2", k, "B97");
    grade(r);
    // B97 is the upper limit and is still 中; 0.01 above it is 高.
    EXPECT_EQ(r.nltz, QStringLiteral("中"));
    r.tz = *r.tz + 0.01;
    grade(r);
    EXPECT_EQ(r.nltz, QStringLiteral("高"));

    // A girl's weight for age against the girls' table; the boys' table only without it.
    ExaminationRecord g = exam(QStringLiteral("0002"), "2021-01-01", reference("WHONLSGV2", k, "XS"),
                               reference("WHONLTZV2", k, "XS"));
    // The girls' and boys' means differ, so 标准 proves the girls' table was used.
    ASSERT_NE(reference("WHONLTZV2", k, "XS"), reference("WHONLTZN2", k, "XS"));
    grade(g);
    EXPECT_EQ(g.tzpj, QStringLiteral("标准"));
    EXPECT_EQ(g.sgpj, QStringLiteral("标准"));
    // With the girls' table dropped, weight for age falls back to the boys' table without any
    // message.
    t.db().execScript(QStringLiteral("drop table WHONLTZV2"));
    g.tz = reference("WHONLTZN2", k, "XS");
    EXPECT_EQ(grade(g), QString());
    EXPECT_EQ(g.tzpj, QStringLiteral("标准"));
}

TEST_F(GradingDb, WeightForHeightRowAtTheRoundedTenthAnd55cmInTable2)
{
    addKid({QStringLiteral("0001"), QStringLiteral("小明"), QStringLiteral("男"), QStringLiteral("2019-12-31")});
    struct Case { double height; const char *row, *table; };
    // The row is the height rounded to a tenth, and below 55.0 cm table 1 is used.
    const Case cases[] = {{103.47, "103.5", "WHOSGTZN2"}, {103.44, "103.4", "WHOSGTZN2"},
                          {55.0, "55.0", "WHOSGTZN2"},    {54.94, "54.9", "WHOSGTZN1"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.height);
        const double b10 = reference(QString::fromLatin1(c.table), QString::fromLatin1(c.row), "B10");
        ExaminationRecord r = exam(QStringLiteral("0001"), "2023-06-01", c.height, b10);
        grade(r);
        EXPECT_EQ(r.sgtz, QStringLiteral("中"));
        // B10 is the band's lower limit: on it the grade is 中, and 0.01 below it is 低.
        r.tz = b10 - 0.01;
        grade(r);
        EXPECT_EQ(r.sgtz, QStringLiteral("低"));
    }
}

TEST_F(GradingDb, AMissingReferenceLeavesItsGradesEmptyAndIsNamed)
{
    addKid({QStringLiteral("0001"), QStringLiteral("小明"), QStringLiteral("男"), QStringLiteral("2014-01-10")});
    addKid({QStringLiteral("0002"), QStringLiteral("小华"), QStringLiteral("未填"), QStringLiteral("2020-01-10")});

    // 108 months: no age row; the height row exists.
    ExaminationRecord r = exam(QStringLiteral("0001"), "2023-01-10", 118, 22);
    // 108 months, key 0900, has no height-for-age or weight-for-age rows. The messages name the
    // age by its label, and weight for height is still graded.
    EXPECT_EQ(grade(r), QStringLiteral("没有找到年龄别身高（9岁）的参考值\n没有找到年龄别体重（9岁）的参考值"));
    EXPECT_EQ(r.age, QStringLiteral("0900"));
    EXPECT_TRUE(r.nlsg.isEmpty() && r.sgpj.isEmpty() && r.nltz.isEmpty() && r.tzpj.isEmpty());
    EXPECT_FALSE(r.sgtz.isEmpty());
    EXPECT_EQ(r.xszpj, QStringLiteral("正常"));

    // A height beyond the weight-for-height tables.
    r.date = QDate(2022, 12, 10);
    // At 107 months, key 0811, the age rows exist, but the rounded height of 130.0 cm has no
    // weight-for-height row.
    r.sg = 130.04;
    EXPECT_EQ(grade(r), QStringLiteral("没有找到身高别体重（身高130.0cm）的参考值"));
    EXPECT_FALSE(r.nlsg.isEmpty());
    EXPECT_TRUE(r.sgtz.isEmpty());

    // A sex that is neither 男 nor 女 has no weight-for-height table.
    ExaminationRecord other = exam(QStringLiteral("0002"), "2024-01-10", 100, 15);
    // 未填 is neither 男 nor 女, so weight for height is not graded, while height for age still is.
    EXPECT_EQ(grade(other), QStringLiteral("没有找到身高别体重（性别不详）的参考值"));
    EXPECT_FALSE(other.nlsg.isEmpty());

    // A reference row with an empty XS keeps the band and names the missing grade.
    t.db().exec(QStringLiteral("update WHONLSGN2 set XS=null where NL='0811'"));
    ExaminationRecord noMean = exam(QStringLiteral("0001"), "2022-12-10", 120, 22);
    // With XS null, the band from the age row is still graded. Only the seven-grade word, which
    // needs the mean, is left empty and named.
    EXPECT_EQ(grade(noMean), QStringLiteral("没有找到年龄别身高（8岁11个月）的参考值"));
    EXPECT_FALSE(noMean.nlsg.isEmpty());
    EXPECT_TRUE(noMean.sgpj.isEmpty());
}
