/*
 * Parses typed numbers by first checking the digit-and-point grammar by hand and only then
 * converting with the C locale, so no sign or locale separator ever reaches the conversion.
 */
#include "NumberText.h"

#include <QLocale>

namespace {

// Digits before and after at most one point; at least one digit when whole is set.
bool matchesGrammar(const QString &t, bool whole)
{
    int digits = 0;
    bool point = false;
    for (const QChar c : t) {
        if (c >= u'0' && c <= u'9') {
            ++digits;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return !whole || digits > 0;
}

}  // namespace

std::optional<double> ParseNumber(const QString &text)
{
    const QString t = text.trimmed();
    if (!matchesGrammar(t, true))
        return std::nullopt;
    bool ok = false;
    // A trailing point is dropped before conversion, so "12." reads as 12; ".5" is passed as is.
    const double v = QLocale::c().toDouble(t.endsWith(u'.') ? t.chopped(1) : t, &ok);
    if (!ok)
        return std::nullopt;
    return v;
}

bool IsNumberPrefix(const QString &text)
{
    return matchesGrammar(text, false);
}

std::optional<long long> ParseWholeNumber(const QString &text)
{
    const QString t = text.trimmed();
    // Eighteen digits stay below 10^18, under the largest long long, so the loop below cannot
    // overflow.
    if (t.isEmpty() || t.size() > 18)
        return std::nullopt;
    long long n = 0;
    for (const QChar c : t) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}
