/*
 * Tests the number text helpers. ShortestDecimal gives the shortest plain decimal, and TwoDecimals
 * rounds halves away from zero (1.005 → 1.01, −1.005 → −1.01). The two parsers accept only
 * unsigned plain numbers.
 */
#include "analysis/NumberTexts.h"
#include "data/NumberText.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

TEST(ConsumptionNumbers, ShortestAndTwoDecimalForms)
{
    // 0.1 + 0.2 is not exactly 0.3 in binary yet prints as "0.3". −0.0 prints as "0", and 1e16 is
    // written without an exponent.
    const QList<std::pair<double, const char *>> shortest{
        {90, "90"},       {2.1, "2.1"},         {0.1 + 0.2, "0.3"},   {27.2 + 28.4, "55.6"}, {-0.0, "0"},
        {0.05, "0.05"},   {0.00001, "0.00001"}, {1e16, "10000000000000000"}, {1234.5678, "1234.5678"},
    };
    for (const auto &[value, text] : shortest)
        EXPECT_EQ(ShortestDecimal(value), QString::fromUtf8(text)) << value;

    const QList<std::pair<double, const char *>> two{
        {48, "48.00"}, {1.005, "1.01"}, {2.675, "2.68"}, {-0.001, "0.00"}, {-1.005, "-1.01"}, {1234567.891, "1234567.89"},
    };
    for (const auto &[value, text] : two)
        EXPECT_EQ(TwoDecimals(value), QString::fromUtf8(text)) << value;
    EXPECT_EQ(TwoDecimalsOrDash(std::nullopt), "—");
    EXPECT_EQ(TwoDecimalsOrDash(0.5), "0.50");
    // The half at the fifth place rounds up: 0.20275 becomes 0.2028.
    EXPECT_DOUBLE_EQ(RoundTo(0.20275, 4), 0.2028);
}

TEST(ConsumptionNumbers, TypedAndSavedNumbersFollowTheOneGrammar)
{
    // Amounts, prices, counts and the numbers of saved files carry no sign.
    const QList<std::pair<const char *, std::optional<double>>> decimals{
        {"12", 12},    {" 1.25 ", 1.25}, {".5", 0.5},         {"5.", 5},        {"-2", {}},  {"+3", {}},
        {"", {}},      {".", {}},        {"1.2.3", {}},       {"1e3", {}},      {"nan", {}}, {"inf", {}},
        {"1,5", {}},   {"１２", {}},     {"- 2", {}},
    };
    for (const auto &[text, value] : decimals)
        EXPECT_EQ(ParseNumber(QString::fromUtf8(text)), value) << text;

    const QList<std::pair<const char *, std::optional<long long>>> counts{
        {"12", 12}, {" 7 ", 7}, {"+3", {}}, {"0", 0}, {"-3", {}}, {"1.5", {}}, {"", {}}, {"3 2", {}}, {"x", {}},
        {"12.", {}}, {"1234567890123456789", {}},
    };
    for (const auto &[text, value] : counts)
        EXPECT_EQ(ParseWholeNumber(QString::fromUtf8(text)), value) << text;
}

}  // namespace
