/*
 * Supplies the nutrient and comparison choices shown by the query window, and runs a FoodNutrition
 * query from one choice of each plus a typed number. The column and operator are spliced into the
 * SQL text, so RunNutrientQuery accepts them only when they match an entry of these lists. The
 * number goes in as a bound value.
 */
#include "NutrientQuery.h"

#include "data/Messages.h"
#include "data/NumberText.h"

const QList<NutrientChoice> &NutrientChoices()
{
    // Each entry pairs the caption with the FoodNutrition column it queries and the unit shown
    // beside the value box.
    static const QList<NutrientChoice> choices = {
        {QStringLiteral("蛋白质"), QStringLiteral("protein"), QStringLiteral("g")},
        {QStringLiteral("脂肪"), QStringLiteral("fat"), QStringLiteral("g")},
        {QStringLiteral("碳水化合物"), QStringLiteral("carbohydra"), QStringLiteral("g")},
        {QStringLiteral("热量"), QStringLiteral("energy"), QStringLiteral("kcal")},
        {QStringLiteral("钙"), QStringLiteral("ca"), QStringLiteral("mg")},
        {QStringLiteral("铁"), QStringLiteral("fe"), QStringLiteral("mg")},
        {QStringLiteral("锌"), QStringLiteral("zn"), QStringLiteral("mg")},
        {QStringLiteral("磷"), QStringLiteral("p"), QStringLiteral("mg")},
        {QStringLiteral("VA"), QStringLiteral("vita"), QStringLiteral("微克当量")},
        {QStringLiteral("VC"), QStringLiteral("vitc"), QStringLiteral("mg")},
        {QStringLiteral("硒"), QStringLiteral("se"), QStringLiteral("微克当量")},
    };
    return choices;
}

const QList<NutrientComparison> &NutrientComparisons()
{
    static const QList<NutrientComparison> comparisons = {
        {QStringLiteral("含量大于"), QStringLiteral(">")},     {QStringLiteral("含量小于"), QStringLiteral("<")},
        {QStringLiteral("含量等于"), QStringLiteral("=")},     {QStringLiteral("含量大于等于"), QStringLiteral(">=")},
        {QStringLiteral("含量小于等于"), QStringLiteral("<=")}, {QStringLiteral("含量不等于"), QStringLiteral("<>")},
    };
    return comparisons;
}

Rows RunNutrientQuery(Database &db, const QString &column, const QString &sign, const QString &valueText)
{
    // The empty checks come first and give their own messages; a value of spaces only counts as
    // empty after trimming.
    if (column.isEmpty())
        StopWith(QString::fromUtf8(kNutrientEmptyText));
    const QString value = valueText.trimmed();
    if (sign.isEmpty() || value.isEmpty())
        StopWith(QString::fromUtf8(kConditionEmptyText));

    // Column and sign come from the fixed lists only; the value is bound.
    bool known = false;
    for (const NutrientChoice &c : NutrientChoices())
        known = known || c.column == column;
    bool knownSign = false;
    for (const NutrientComparison &c : NutrientComparisons())
        knownSign = knownSign || c.sign == sign;
    const std::optional<double> number = ParseNumber(value);
    // An unknown column, an unknown sign or text that ParseNumber cannot read all end with the
    // same query-failed message.
    if (!known || !knownSign || !number)
        StopWith(QString::fromUtf8(kFoodQueryFailedText));
    try {
        // For example column ca, sign >= and text 100 give select * from FoodNutrition where ca >=
        // ? with 100 bound.
        return db.query(QStringLiteral("select * from FoodNutrition where %1 %2 ?").arg(column, sign), {*number});
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kFoodQueryFailedText));
    }
}
