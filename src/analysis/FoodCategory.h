#pragma once
// The keys a consumption record is sorted by: the leading characters of its food number.
#include <QString>
#include <initializer_list>

// A record's food category: the first two characters of its trimmed foodid ("04").
QString FoodCategory(const QString &foodid);
// Whether key equals one of the values (category numbers, number prefixes).
bool IsOneOf(const QString &key, std::initializer_list<const char16_t *> values);
