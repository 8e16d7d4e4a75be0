/*
 * Loads the nutrition rows of the foods listed in the food table into a map from foodid to numeric
 * values. The column names are kept so that values can be found by name. Helpers give a food's
 * two-character key and test a key against a list.
 */
#include "ConsumptionFoods.h"

#include "data/Messages.h"

QString FoodCategory(const QString &foodid)
{
    // The first two characters of the trimmed id: " 0102" gives "01".
    return foodid.trimmed().left(2);
}

bool IsOneOf(const QString &key, std::initializer_list<const char16_t *> values)
{
    for (const char16_t *v : values)
        if (key == QStringView(v))
            return true;
    return false;
}

ConsumptionFoods ConsumptionFoods::fromRows(const Rows &rows)
{
    ConsumptionFoods out;
    out.columns_ = rows.columns;
    const int idColumn = rows.column(QStringLiteral("foodid"));
    out.foods_.reserve(rows.size());
    for (const auto &row : rows.values) {
        FoodRow v;
        v.values.resize(row.size());
        for (int c = 0; c < row.size(); ++c) {
            const QVariant &value = row[c];
            const auto type = value.typeId();
            // Values of other types, text and null included, become 0.0, so each row holds one
            // number per column.
            v.values[c] = (type == QMetaType::Double || type == QMetaType::LongLong || type == QMetaType::Int)
                              ? value.toDouble()
                              : 0.0;
        }
        // A repeated foodid replaces the earlier row.
        out.foods_.insert(row[idColumn].toString(), std::move(v));
    }
    return out;
}

ConsumptionFoods ConsumptionFoods::Load(Database &db)
{
    try {
        return fromRows(db.query(
            QStringLiteral("select * from FoodNutrition where foodid in (select foodid from food)")));
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kOpenFoodTableFailedText));
    }
}

int ConsumptionFoods::column(const QString &name) const
{
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const FoodRow *ConsumptionFoods::find(const QString &foodid) const
{
    const auto it = foods_.constFind(foodid);
    return it == foods_.cend() ? nullptr : &*it;
}
