/*
 * Gives the foods' delete recipe: the delete statement, its failure message, and a check that asks
 * again before deleting foods that other rows still reference.
 */
#include "FoodDeletion.h"

#include "FoodEditing.h"
#include "data/Messages.h"

namespace {

bool confirmUsedFoods(Database &db, const QVariantList &keys)
{
    QStringList ids;
    for (const QVariant &k : keys)
        ids << k.toString();
    const int used = FoodUsageCount(db, ids);
    if (used == 0)
        return true;
    // A single selected food is named in the question; with several selected, only the total count
    // of referencing rows is shown.
    if (ids.size() == 1)
        return AskYesNoFmt(QString::fromUtf8(kUsedFoodText), {ids.first(), used});
    return AskYesNoFmt(QString::fromUtf8(kUsedFoodsText), {used});
}

}  // namespace

RowDeletion FoodRowDeletion()
{
    return {QStringLiteral("delete from FoodNutrition where foodid = ?"), QString::fromUtf8(kDeleteFoodFailedText),
            confirmUsedFoods};
}
