/*
 * Tests FitPrintedColumns, which sizes printed grid columns into a given width. A name column with
 * one long and one short entry is followed by a given number of identical number columns. Each
 * parameter case gives a width and expects a particular order of giving way: names wrap first,
 * then titles break before their unit, and only then does the point size drop below 9. It never
 * goes under 5.
 */
#include "output/PrintedColumnWidths.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>
#include <cmath>
#include <numeric>

namespace {

// Width added to each measured text in a cell. Style() passes it to the fit, and the checks add it
// back the same way.
constexpr qreal kOverhead = 5;

PrintedColumnStyle Style()
{
    PrintedColumnStyle s;
    s.body = QFont(QStringLiteral("Noto Sans CJK SC"));
    s.cellOverhead = kOverhead;
    return s;
}

// Measures in the same face as the style, so the checks compare against the fit's own measures.
// Titles are measured bold.
qreal Advance(const QString &text, qreal pointSize, bool bold = false)
{
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return QFontMetricsF(f).horizontalAdvance(text);
}

QList<PrintedColumn> NutrientColumns(int count)
{
    QList<PrintedColumn> out{{QStringLiteral("食物名称"),
                              {QStringLiteral("调制乳（低脂，澳大利亚德运高钙低脂奶）"), QStringLiteral("鸡蛋（代表值）")}}};
    for (int i = 0; i < count; ++i)
        out << PrintedColumn{QStringLiteral("碳水化合物(g)"), {QStringLiteral("8787.00"), QStringLiteral("0.10")}};
    return out;
}

struct Case {
    const char *what;
    int numberColumns;
    qreal available;
    bool smaller;      // prints below the largest size
    bool titlesSplit;  // the unit goes on a line of its own
    bool nameWraps;    // the name column is narrower than its longest name
};

class FitCases : public ::testing::TestWithParam<Case> {};

TEST_P(FitCases, NumbersKeepTheirWholeWidthAndTheColumnsStayWithinTheRoom)
{
    const Case c = GetParam();
    const QList<PrintedColumn> columns = NutrientColumns(c.numberColumns);
    const PrintedColumnFit fit = FitPrintedColumns(columns, Style(), c.available);
    ASSERT_EQ(fit.widths.size(), columns.size());
    ASSERT_EQ(fit.titles.size(), columns.size());
    EXPECT_TRUE(fit.fits);
    // The widths may exceed the given width by at most 0.01, to allow for rounding.
    EXPECT_LE(std::accumulate(fit.widths.cbegin(), fit.widths.cend(), qreal(0)), c.available + 0.01);
    EXPECT_EQ(fit.pointSize < 9, c.smaller) << fit.pointSize;
    EXPECT_GE(fit.pointSize, 5);
    for (int i = 1; i < columns.size(); ++i) {
        // Each number column is at least as wide as its widest value at the chosen size, rounded
        // up, plus the overhead, so numbers never wrap.
        EXPECT_GE(fit.widths.at(i), std::ceil(Advance(QStringLiteral("8787.00"), fit.pointSize)) + kOverhead);
        // A split title carries U+2028, the line separator, just before its unit.
        EXPECT_EQ(fit.titles.at(i), c.titlesSplit ? QStringLiteral("碳水化合物\u2028(g)") : QStringLiteral("碳水化合物(g)"));
        if (!c.titlesSplit)
            EXPECT_GE(fit.widths.at(i), Advance(QStringLiteral("碳水化合物(g)"), fit.pointSize, true) + kOverhead);
    }
    const qreal longest = Advance(QStringLiteral("调制乳（低脂，澳大利亚德运高钙低脂奶）"), fit.pointSize) + kOverhead;
    EXPECT_EQ(fit.widths.at(0) < longest, c.nameWraps) << fit.widths.at(0) << " " << longest;
}

// With 12 * 82 + 200, each number column has about 82 and the rest goes to names; titles stay
// whole but the longest name wraps. At 70 per column the titles must break too. 26 columns in 1200
// fit only by shrinking the type.
INSTANTIATE_TEST_SUITE_P(
    Room, FitCases,
    ::testing::Values(Case{"everything on one line", 3, 1100, false, false, false},
                      Case{"names wrap before titles do", 12, 12 * 82 + 200, false, false, true},
                      Case{"titles wrap at their unit before the type shrinks", 12, 12 * 70 + 160, false, true, true},
                      Case{"the type shrinks when nothing else helps", 26, 1200, true, true, true}),
    [](const auto &info) { return std::to_string(info.index); });

// Forty number columns in 300 can't fit. The fit reports false at the smallest size, 5, yet still
// keeps each number column at its full number width.
TEST(PrintedColumns, ReportsAGridThatCannotFitEvenAtTheSmallestSize)
{
    const PrintedColumnFit fit = FitPrintedColumns(NutrientColumns(40), Style(), 300);
    EXPECT_FALSE(fit.fits);
    EXPECT_EQ(fit.pointSize, 5);
    for (int i = 1; i < fit.widths.size(); ++i)
        EXPECT_GE(fit.widths.at(i), std::ceil(Advance(QStringLiteral("8787.00"), 5)) + kOverhead);
}

// Texts made of digits, signs, separators, dates and times stay on one line. Text with letters or
// ideographs, the empty text and a lone dash may wrap.
TEST(PrintedColumns, NumbersDatesAndTimesKeepToOneLine)
{
    for (const char *text : {"8787.00", "-1.5", "2026-03-07", "2026-03-07 09:05:41", "12%", "1,234"})
        EXPECT_TRUE(KeepsOnOneLine(QString::fromUtf8(text))) << text;
    for (const char *text : {"小麦粉", "jdf[qdf]", "", "—"})
        EXPECT_FALSE(KeepsOnOneLine(QString::fromUtf8(text))) << text;
}

}  // namespace
