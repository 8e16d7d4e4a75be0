#pragma once
// The rows the reports of the group and the individual analysis share: the comparison of
// each nutrient with its standard, the evaluation with its advice, the nutrient sources and
// the macronutrient energies. Numbers are written "0.00", a value that cannot be computed
// (no divisor, no standard) "—".
#include "FoodGroupTally.h"
#include "Verdict.h"

#include <QString>
#include <optional>

class ReportTemplate;

// "0.00", or "—" for no value.
QString ReportNumber(std::optional<double> value);
// A figure's intake, none without a divisor; its ratio, none when it is not judged.
std::optional<double> ContentOf(const NutrientFigure &figure);
std::optional<double> RatioOf(const NutrientFigure &figure);

// For each nutrient letter X: X1 the standard, X2 the intake, X3 the ratio × 100, X4 intake
// minus standard.
void FillComparisonRows(ReportTemplate &report, const NutrientEvaluation &evaluation);
// For each nutrient letter X: MX1 the standard, MX2 the intake, MX3 the ratio, MX4 the
// advice of its level (left as the template has it when there is none).
void FillEvaluationRows(ReportTemplate &report, const NutrientEvaluation &evaluation);
// O (protein), P (calcium), Q (iron), R (zinc), S (fat), T (vitamin A) 1 to 4: the source
// classes as tallied, and their shares o1%, O2% … T4% ("0.00" when the four sum to 0).
void FillSourceRows(ReportTemplate &report, const Tallies &tallies);
// AA1 … AA3 the energy from protein, fat and carbohydrate, BB1 … BB3 their shares.
void FillEnergyRows(ReportTemplate &report, const Tallies &tallies);
