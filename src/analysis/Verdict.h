#pragma once
// The judgement of one nutrient: the figures a computation keeps, the shown value D,
// the verdict level and its advice text. The menu evaluation, the group analysis and the
// individual analysis all judge through these functions, so a bar, the evaluation window
// and a printed report always agree.
#include "Nutrients.h"
#include "NumberTexts.h"

#include <QString>
#include <array>
#include <optional>

enum class VerdictLevel { None, Low, Insufficient, Normal, Ample };

// What a computation knows of one nutrient for one child and day.
struct NutrientFigure {
    // S: the recommended daily amount. Empty when there is none (no YYbz row, an empty
    // value, or a value of 0 or less); the nutrient is then shown "—" and not judged.
    std::optional<double> standard;
    // I: the intake per child and day.
    double content = 0;
    // Foods of the computation whose value of this nutrient is empty in the food table.
    int foodsWithoutValue = 0;
    // False when the computation had nothing to divide by (no persons, no days): the
    // content is unknown and shown "—", and the nutrient is not judged.
    bool hasContent = true;

    bool hasStandard() const { return standard.has_value(); }
    // Both a standard and a content: the ratio exists and the nutrient is judged.
    bool judged() const { return hasStandard() && hasContent; }
    // R = I / S, uncapped; 0 when not judged.
    double ratio() const { return judged() ? content / *standard : 0.0; }
};

// The fourteen figures of one computation, in the fixed order.
struct NutrientEvaluation {
    std::array<NutrientFigure, kNutrientCount> figures;

    NutrientFigure &operator[](int nutrient) { return figures[nutrient]; }
    const NutrientFigure &operator[](int nutrient) const { return figures[nutrient]; }
};

// A standard as a computation may use it: empty for a missing, non-finite or non-positive value.
std::optional<double> UsableStandard(std::optional<double> value);

// A number rounded to two decimals, halves away from zero. Binary noise below 1e-9 is
// ignored, so 1.005 (stored as 1.00499…) rounds to 1.01 as written.
double RoundTwoDecimals(double value);

// D: 2 for a ratio of 2 or more, otherwise the ratio rounded to two decimals.
double ShownValue(double ratio);

// The level of a shown value for a nutrient (judged on D in whole hundredths).
VerdictLevel LevelOf(int nutrient, double shown);

// The advice text of a nutrient and level; empty for VerdictLevel::None.
QString AdviceText(int nutrient, VerdictLevel level);

// Everything the bars, the evaluation window and the reports show of one nutrient.
struct NutrientVerdict {
    bool hasStandard = false;           // judged: a standard and a content
    double shown = 0;                   // D (0 when not judged)
    VerdictLevel level = VerdictLevel::None;
    QString shownText;                  // D as "0.00", "—" when not judged
    QString advice;                     // empty at level none and when not judged
};

NutrientVerdict VerdictOf(int nutrient, const NutrientFigure &figure);

// The texts of the evaluation window and the reports: content, standard and ratio with two
// decimals; standard and ratio "—" without a standard, content and ratio "—" without a
// content.
QString ContentText(const NutrientFigure &figure);
QString StandardText(const NutrientFigure &figure);
QString RatioText(const NutrientFigure &figure);

inline const char *kNoStandardMark = "—";
inline const char *kNoStandardReportText = "无标准";
// "n 种食物缺少该营养素数据"; empty for n = 0.
QString MissingValuesText(int foods);
