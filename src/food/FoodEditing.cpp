/*
 * Validates and saves the details-page texts of a food, and counts the rows that refer to foods.
 * FindFoodProblem checks the texts in a fixed order and reads numeric fields through
 * FoodNumberValue. SaveFood then inserts or updates the food; when the number changed, it rewrites
 * every referencing row. Counting and renumbering both walk the single kFoodReferences list, so
 * they always cover the same nine tables.
 */
#include "FoodEditing.h"

#include "FoodFields.h"
#include "data/NumberText.h"

namespace {

// Drops one trailing full-width colon, so a label such as "食部：" reads "食部" inside a message.
QString labelText(const FoodField &f)
{
    QString l = f.label;
    if (l.endsWith(u'：'))
        l.chop(1);
    return l;
}

// Every table that names a food by its number, with the naming field.
struct FoodReference {
    const char *table;
    const char *field;
};

// Adding a table here extends both FoodUsageCount and the renumbering in SaveFood.
constexpr FoodReference kFoodReferences[] = {
    {"zaocan", "id"}, {"zaodian", "id"}, {"wucan", "id"},         {"wudian", "id"}, {"wancan", "id"},
    {"wandian", "id"}, {"caipu", "id"},  {"MenuTemplate", "foodid"}, {"food", "foodid"},
};

QStringList usageQueries()
{
    QStringList out;
    for (const FoodReference &r : kFoodReferences)
        out << QStringLiteral("select count(*) from %1 where %2 = ?").arg(QLatin1String(r.table), QLatin1String(r.field));
    return out;
}

// Points every row that names the food by oldId at newId; answers how many rows changed.
int carryFoodNumber(Database &db, const QString &oldId, const QString &newId)
{
    int changed = 0;
    for (const FoodReference &r : kFoodReferences) {
        // The field name fills both %2 slots, so the set clause and the where clause use it.
        db.exec(QStringLiteral("update %1 set %2 = ? where %2 = ?").arg(QLatin1String(r.table), QLatin1String(r.field)),
                {newId, oldId});
        // Adds the row count that the database reports for the update just run.
        changed += db.changes();
    }
    return changed;
}

}  // namespace

std::optional<QVariant> FoodNumberValue(const QString &text)
{
    const QString t = text.trimmed();
    // An empty text is a null QVariant, written as NULL; this differs from nullopt, which marks
    // text that is not a number.
    if (t.isEmpty())
        return QVariant();
    const std::optional<double> v = ParseNumber(t);
    if (!v)
        return std::nullopt;
    return QVariant(*v);
}

std::optional<FoodProblem> FindFoodProblem(Database &db, const FoodTexts &texts, const QString &originalId)
{
    const QString id = texts.value(QStringLiteral("foodid")).trimmed();
    if (id.isEmpty())
        return FoodProblem{QStringLiteral("foodid"), QString::fromUtf8(kFoodIdEmptyText)};
    if (texts.value(QStringLiteral("foodname")).trimmed().isEmpty())
        return FoodProblem{QStringLiteral("foodname"), QString::fromUtf8(kFoodNameEmptyText)};
    if (!HasFoodCategoryPrefix(id))
        return FoodProblem{QStringLiteral("foodid"), QString::fromUtf8(kFoodCategoryText)};
    for (const FoodField &f : FoodEditFields()) {
        if (!f.numeric)
            continue;
        const std::optional<QVariant> value = FoodNumberValue(texts.value(f.field));
        // For foodish, both an unparsable text and a value above 100 give the range message; 100
        // passes and 100.5 fails.
        if (f.field == QLatin1String("foodish") && (!value || (!value->isNull() && value->toDouble() > 100)))
            return FoodProblem{f.field, QString::fromUtf8(kEdiblePortionRangeText)};
        if (!value)
            return FoodProblem{f.field, QStringLiteral("%1必须是不小于0的数字!").arg(labelText(f))};
    }
    // The duplicate check runs only for a new or changed number, so saving an unchanged food does
    // not find itself.
    if (id != originalId &&
        db.scalar(QStringLiteral("select count(*) from FoodNutrition where foodid = ?"), {id}).toLongLong() > 0)
        return FoodProblem{QStringLiteral("foodid"), QString::fromUtf8(kFoodIdTakenText)};
    return std::nullopt;
}

int SaveFood(Database &db, const FoodTexts &texts, const QString &originalId)
{
    QStringList fields;
    QVariantList values;
    for (const FoodField &f : FoodEditFields()) {
        fields << f.field;
        if (f.numeric) {
            const auto v = FoodNumberValue(texts.value(f.field));
            // Unparsable text becomes NULL here, and FindFoodProblem rejects such text; checking
            // before saving keeps a typo from being written as NULL without warning.
            values << (v ? *v : QVariant());
        } else {
            const QString t = texts.value(f.field).trimmed();
            // Only an empty Spell becomes NULL; every other empty text field is written as an
            // empty string.
            values << (t.isEmpty() && f.field == QLatin1String("Spell") ? QVariant() : QVariant(t));
        }
    }
    // On insert there is one placeholder per field, bound in field order, and nothing is carried,
    // so the result is 0.
    if (originalId.isEmpty()) {
        const QStringList marks(fields.size(), QStringLiteral("?"));
        db.exec(QStringLiteral("insert into FoodNutrition (%1) values (%2)")
                    .arg(fields.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                values);
        return 0;
    }
    QStringList sets;
    for (const QString &f : fields)
        sets << f + QStringLiteral(" = ?");
    // originalId is appended after the set values because it binds the final where placeholder.
    values << originalId;
    const QString newId = texts.value(QStringLiteral("foodid")).trimmed();
    // The food update and the carrying of its number share one transaction, committed only after
    // both have run.
    Transaction tx(db);
    db.exec(QStringLiteral("update FoodNutrition set %1 where foodid = ?").arg(sets.join(QStringLiteral(", "))),
            values);
    // The trimmed texts are compared, so extra spaces alone do not trigger renumbering.
    const int carried = newId == originalId ? 0 : carryFoodNumber(db, originalId, newId);
    tx.commit();
    return carried;
}

int FoodUsageCount(Database &db, const QStringList &foodIds)
{
    int count = 0;
    for (const QString &sql : usageQueries()) {
        // Each query is prepared once, then reset and rebound for each id; two ids over nine
        // tables give eighteen counts added together.
        Statement s = db.prepare(sql);
        for (const QString &id : foodIds) {
            s.reset();
            s.bind(1, id);
            if (s.step())
                count += s.value(0).toInt();
        }
    }
    return count;
}
