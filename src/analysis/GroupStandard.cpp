/*
 * Pairs each counted age's equivalent persons with the boys' standards of its YYbz row, then
 * combines the pairs with WeightedMean. An age without a row still adds its weight with empty
 * standards.
 */
#include "GroupStandard.h"

#include "data/Database.h"
#include "data/Messages.h"

NutrientStandards GroupStandards(Database &db, const EquivalentPersons &persons)
{
    QList<std::pair<double, NutrientStandards>> parts;
    try {
        for (int age = 0; age < kAgeBlocks; ++age) {
            if (!persons.counted[age])
                continue;
            const std::optional<AgeStandardRow> row = ReadAgeStandard(db, age);
            parts.append({persons.persons[age], row ? BoysStandards(*row) : NutrientStandards{}});
        }
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kStandardQueryFailedText));
    }
    return WeightedMean(parts);
}
