#pragma once
// The one grammar of typed numbers, for every numeric field and query value: decimal
// digits with at most one point ("12", "12.5", "12.", ".5"); no sign, no exponent, no
// thousands separator. Blanks around the text are ignored.
#include <QString>
#include <optional>

// The number a text holds; nothing for an empty text or one outside the grammar.
std::optional<double> ParseNumber(const QString &text);
// Whether typing more characters can still make the text a number ("" and "." too).
bool IsNumberPrefix(const QString &text);
// A whole number of the grammar: digits only, no point ("12", " 7 "); nothing for any
// other text and for more than 18 digits.
std::optional<long long> ParseWholeNumber(const QString &text);
