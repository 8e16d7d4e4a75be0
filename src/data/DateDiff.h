#pragma once
// Calendar differences between two dates, counted by boundaries as the database's
// datediff does: the day of the month is ignored for months, month and day for years.
#include <QDate>

// (year(to) * 12 + month(to)) - (year(from) * 12 + month(from)).
int MonthsBetween(const QDate &from, const QDate &to);
// year(to) - year(from).
int YearsBetween(const QDate &from, const QDate &to);
