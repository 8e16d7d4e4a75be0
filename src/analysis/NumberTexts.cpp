#include "NumberTexts.h"

#include <cmath>

QString ShortestDecimal(double value)
{
    if (value == 0.0 || !std::isfinite(value))
        return value == 0.0 ? QStringLiteral("0") : QString::number(value);
    QString text = QString::number(value, 'g', 15);
    if (!text.contains(u'e'))
        return text;
    // Very large or very small: write the digits out in full.
    const int exponent = int(std::floor(std::log10(std::fabs(value))));
    const int decimals = std::max(0, 14 - exponent);
    text = QString::number(value, 'f', decimals);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

double RoundTo(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    // The decimal text of the value decides, so 1.005 (stored as 1.00499…) rounds like
    // the 1.005 a user reads; 15 significant digits hide the binary representation.
    const double scaled = QString::number(value * scale, 'g', 15).toDouble();
    return std::round(scaled) / scale;
}

QString TwoDecimals(double value)
{
    QString text = QString::number(RoundTo(value, 2), 'f', 2);
    if (text == QStringLiteral("-0.00"))
        text = QStringLiteral("0.00");
    return text;
}

QString TwoDecimalsOrDash(std::optional<double> value)
{
    return value ? TwoDecimals(*value) : QStringLiteral("—");
}
