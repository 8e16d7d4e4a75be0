/*
 * Turns stored values back into dates and optional numbers.
 */
#include "StoredValues.h"

QDate StoredDate(const QVariant &value)
{
    // Only the first ten characters, the date part, are parsed.
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

std::optional<double> StoredNumber(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = value.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}
