#pragma once
// Numbers of the analyses as texts: the shortest decimal form of the grid and the saved
// files, and the "0.00" form of the results. Typed numbers are read with data/NumberText.h.
#include <QString>
#include <optional>

// Shortest decimal text: no trailing zeros, at most 15 significant digits, never an
// exponent ("90", "2.1", "0.05"). Negative zero is "0".
QString ShortestDecimal(double value);

// Two decimals, no thousands separator ("0.00"), halves away from zero.
QString TwoDecimals(double value);
// TwoDecimals, or "—" when there is no value (a division by zero).
QString TwoDecimalsOrDash(std::optional<double> value);

// value rounded to the given number of decimals, halves away from zero.
double RoundTo(double value, int decimals);
