#pragma once
// Reading stored values back: dates kept as ISO text, numbers that may be NULL.
#include <QDate>
#include <QVariant>
#include <optional>

// The date of a stored "YYYY-MM-DD[ HH:MM:SS]" text; invalid for NULL or another text.
QDate StoredDate(const QVariant &value);
// The number of a stored value; nothing for NULL or a value that is not a number.
std::optional<double> StoredNumber(const QVariant &value);
