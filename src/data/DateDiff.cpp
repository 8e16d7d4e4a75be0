/*
 * Counts boundaries between dates: 2023-12-31 to 2024-01-01 gives one month and one year.
 */
#include "DateDiff.h"

int MonthsBetween(const QDate &from, const QDate &to)
{
    return (to.year() * 12 + to.month()) - (from.year() * 12 + from.month());
}

int YearsBetween(const QDate &from, const QDate &to)
{
    return to.year() - from.year();
}
