/*
 * Turns YYbz rows into per-nutrient standards. ReadAgeStandard loads one age's boys' and girls'
 * values; the other functions pick or blend them into a NutrientStandards for one sex, a boy/girl
 * mix, or a weighted set of parts. Every value passes through UsableStandard, and an empty slot
 * means that nutrient has no standard.
 */
#include "Standards.h"

#include "Verdict.h"
#include "data/Database.h"
#include "data/StoredValues.h"

namespace {

}  // namespace

std::optional<AgeStandardRow> ReadAgeStandard(Database &db, int age)
{
    // Only the first matching row is used if several share the age.
    const Rows rows = db.query(QStringLiteral("select * from YYbz where nl = ?"), {age});
    if (rows.empty())
        return std::nullopt;
    AgeStandardRow row;
    for (int i = 0; i < kNutrientCount; ++i) {
        row.boys[i] = StoredNumber(rows.at(0, NutrientAt(i).boysColumn));
        row.girls[i] = StoredNumber(rows.at(0, NutrientAt(i).girlsColumn));
    }
    return row;
}

NutrientStandards BoysStandards(const AgeStandardRow &row)
{
    NutrientStandards s;
    for (int i = 0; i < kNutrientCount; ++i)
        s[i] = UsableStandard(row.boys[i]);
    return s;
}

NutrientStandards StandardsForSex(const AgeStandardRow &row, const QString &sex)
{
    NutrientStandards s;
    // For any other text both flags are false, so the four sex-dependent nutrients stay empty.
    const bool boy = sex == QStringLiteral("男"), girl = sex == QStringLiteral("女");
    for (int i = 0; i < kNutrientCount; ++i) {
        if (!NutrientAt(i).bySex())
            s[i] = UsableStandard(row.boys[i]);
        else if (boy || girl)
            s[i] = UsableStandard(boy ? row.boys[i] : row.girls[i]);
    }
    return s;
}

NutrientStandards WeightedBySex(const AgeStandardRow &row, double boys, double girls)
{
    NutrientStandards s;
    for (int i = 0; i < kNutrientCount; ++i) {
        if (!NutrientAt(i).bySex()) {
            s[i] = UsableStandard(row.boys[i]);
            continue;
        }
        // With no children counted, the four sex-dependent nutrients stay empty instead of
        // dividing by zero.
        if (boys + girls <= 0)
            continue;
        const auto boysValue = UsableStandard(row.boys[i]), girlsValue = UsableStandard(row.girls[i]);
        // A sex with a count of zero does not need its value, so a missing girls' value is
        // harmless for a group of boys only.
        const bool needBoys = boys != 0, needGirls = girls != 0;
        if ((needBoys && !boysValue) || (needGirls && !girlsValue))
            continue;
        const double b = needBoys ? *boysValue * boys : 0.0;
        const double g = needGirls ? *girlsValue * girls : 0.0;
        // Example: boys 3, girls 1, values 60 and 50 give (180 + 50) / 4 = 57.5.
        s[i] = UsableStandard((b + g) / (boys + girls));
    }
    return s;
}

NutrientStandards WeightedMean(const QList<std::pair<double, NutrientStandards>> &parts)
{
    NutrientStandards s;
    for (int i = 0; i < kNutrientCount; ++i) {
        double weights = 0, sum = 0;
        bool complete = true;
        for (const auto &[weight, standards] : parts) {
            // Parts of zero or negative weight are skipped even when they lack this nutrient.
            if (weight <= 0)
                continue;
            // One counted part without a value empties this nutrient entirely, even if others have
            // it. Example: weights 2 and 1 with values 30 and 60 give (60 + 60) / 3 = 40.
            if (!standards[i]) {
                complete = false;
                break;
            }
            weights += weight;
            sum += weight * *standards[i];
        }
        if (complete && weights > 0)
            s[i] = UsableStandard(sum / weights);
    }
    return s;
}
