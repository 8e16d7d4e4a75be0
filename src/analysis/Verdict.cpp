/*
 * Turns one NutrientFigure into numbers and texts. An unusable standard becomes empty, the ratio
 * is capped and rounded into D, D in whole hundredths is compared with the nutrient's limits, and
 * each shown field falls back to the no-standard mark when its figure is missing.
 */
#include "Verdict.h"

#include <cmath>

std::optional<double> UsableStandard(std::optional<double> value)
{
    // NaN, infinity, 0 and -1 all give an empty standard.
    if (!value || !std::isfinite(*value) || *value <= 0)
        return std::nullopt;
    return value;
}

double RoundTwoDecimals(double value)
{
    const double rounded = RoundTo(value, 2);
    // -0.0 also compares equal to 0, so -0.004 ends as +0.0.
    return rounded == 0 ? 0.0 : rounded;  // no "-0.00"
}

double ShownValue(double ratio)
{
    // A ratio of 2.37 shows 2.00, while 1.234 shows 1.23.
    if (ratio >= 2.0)
        return 2.0;
    return RoundTwoDecimals(ratio);
}

VerdictLevel LevelOf(int nutrient, double shown)
{
    const Nutrient &n = NutrientAt(nutrient);
    // lround keeps a value like 0.29, whose product with 100 is 28.999…, at 29 hundredths instead
    // of truncating it to 28.
    const long hundredths = std::lround(shown * 100.0);
    if (hundredths <= 0)
        return VerdictLevel::None;
    if (hundredths <= n.lowLimit)
        return VerdictLevel::Low;
    if (hundredths <= n.shortLimit)
        return VerdictLevel::Insufficient;
    // D up to 1.00 inclusive is Normal, and 1.01 is already Ample.
    if (hundredths <= 100)
        return VerdictLevel::Normal;
    return VerdictLevel::Ample;
}

NutrientVerdict VerdictOf(int nutrient, const NutrientFigure &figure)
{
    NutrientVerdict v;
    v.hasStandard = figure.judged();
    // An unjudged figure keeps level None and empty advice.
    if (!v.hasStandard) {
        v.shownText = QString::fromUtf8(kNoStandardMark);
        return v;
    }
    v.shown = ShownValue(figure.ratio());
    v.level = LevelOf(nutrient, v.shown);
    v.shownText = TwoDecimals(v.shown);
    v.advice = AdviceText(nutrient, v.level);
    return v;
}

QString ContentText(const NutrientFigure &figure)
{
    return figure.hasContent ? TwoDecimals(figure.content) : QString::fromUtf8(kNoStandardMark);
}

QString StandardText(const NutrientFigure &figure)
{
    return figure.hasStandard() ? TwoDecimals(*figure.standard) : QString::fromUtf8(kNoStandardMark);
}

QString RatioText(const NutrientFigure &figure)
{
    return figure.judged() ? TwoDecimals(figure.ratio()) : QString::fromUtf8(kNoStandardMark);
}

QString MissingValuesText(int foods)
{
    return foods > 0 ? QStringLiteral("%1 种食物缺少该营养素数据").arg(foods) : QString();
}
