#include "FoodValues.h"

#include "data/Database.h"

#include <QSet>

namespace {

// SQLite of this version allows at most 999 parameters in one statement.
constexpr int kIdsPerStatement = 500;

std::optional<double> NumberOrEmpty(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

QString SelectFor(int idCount)
{
    QStringList columns{QStringLiteral("foodid"), QStringLiteral("foodname"), QStringLiteral("foodish")};
    for (const Nutrient &n : Nutrients())
        columns << n.foodColumn;
    const QStringList marks(idCount, QStringLiteral("?"));
    return QStringLiteral("select %1 from FoodNutrition where foodid in (%2)")
        .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

}  // namespace

QHash<QString, FoodValues> ReadFoodValues(Database &db, const QStringList &foodIds)
{
    QStringList ids;
    QSet<QString> seen;
    for (const QString &id : foodIds) {
        if (!id.isEmpty() && !seen.contains(id)) {
            seen.insert(id);
            ids << id;
        }
    }
    QHash<QString, FoodValues> foods;
    for (qsizetype from = 0; from < ids.size(); from += kIdsPerStatement) {
        const QStringList part = ids.mid(from, kIdsPerStatement);
        Statement st = db.prepare(SelectFor(int(part.size())));
        for (int i = 0; i < part.size(); ++i)
            st.bind(i + 1, part.at(i));
        while (st.step()) {
            FoodValues food;
            food.name = st.value(1).toString();
            food.edibleShare = NumberOrEmpty(st.value(2));
            for (int n = 0; n < kNutrientCount; ++n)
                food.per100g[n] = NumberOrEmpty(st.value(3 + n));
            foods.insert(st.value(0).toString(), food);
        }
    }
    return foods;
}
