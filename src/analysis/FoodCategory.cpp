/*
 * Takes a food number's first two characters after trimming and matches keys against fixed lists.
 */
#include "FoodCategory.h"

QString FoodCategory(const QString &foodid)
{
    return foodid.trimmed().left(2);
}

bool IsOneOf(const QString &key, std::initializer_list<const char16_t *> values)
{
    for (const char16_t *v : values)
        if (key == QStringView(v))
            return true;
    return false;
}
