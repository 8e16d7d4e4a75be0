#pragma once
// Numbers of the analyses as texts: the shortest decimal form of the grid and the saved
// files, the "0.00" form of the results, and the strict readers of typed numbers.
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

// A whole number of at least 0 ("12", " 12 ", "+12"); nothing for any other text,
// an empty one included.
std::optional<long long> WholeCount(const QString &text);

// A plain decimal number: optional sign, digits, optional fraction (".5", "5.", "1.25");
// no exponent, no grouping. Nothing for any other text ("", ".", "1.2.3", "1e3", "nan").
std::optional<double> PlainDecimal(const QString &text);
