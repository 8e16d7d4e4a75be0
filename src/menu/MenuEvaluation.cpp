/*
 * Turns a planned day into nutrient figures per child. EvaluateMenu runs the chain:
 * MenuHeadCountFor builds the head count, and MenuStandards weights each age's standard by sex and
 * then by persons. EvaluatePlannedFoods then reads the values of all planned foods in one call,
 * adds their grams into IntakeTotals and evaluates them against the standards. EvaluateMenu maps
 * each stage's DbError to that stage's stop message. DayTotals runs the same chain for the live
 * strip without the zero-person stop or the deleted-food warning.
 */
#include "MenuEvaluation.h"

#include "HeadCounts.h"
#include "Meals.h"
#include "analysis/FoodValues.h"
#include "analysis/IntakeTotals.h"
#include "data/Database.h"
#include "data/Messages.h"

#include <QSet>
#include <cmath>

double MenuHeadCount::persons() const
{
    double sum = 0;
    for (const AgeHeadCount &a : ages)
        sum += a.persons();
    return sum;
}

MenuHeadCount MenuHeadCountFor(Database &db, const QString &ageGroup, double equivalentBoys, double equivalentGirls)
{
    MenuHeadCount count;
    const QString group = ageGroup.trimmed();
    // A single age group takes the typed equivalents; the text is converted with toInt, so "3"
    // becomes age 3.
    if (group != QString::fromUtf8(kAllAgesGroup)) {
        count.ages << AgeHeadCount{group.toInt(), equivalentBoys, equivalentGirls};
        return count;
    }
    try {
        // For "全部" each age 2 to 6 reads its first renshu row by rowid. An age with no row is
        // skipped, and so is one with zero persons, so it never enters the weighting.
        for (int age = 2; age <= 6; ++age) {
            const Rows rows =
                db.query(QStringLiteral("select nan, nv from renshu where nl = ? order by rowid"), {QString::number(age)});
            if (rows.empty())
                continue;
            const AgeHeadCount part{age, rows.at(0, QStringLiteral("nan")).toDouble(),
                                    rows.at(0, QStringLiteral("nv")).toDouble()};
            if (part.persons() != 0)
                count.ages << part;
        }
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kMenuHeadCountFailedText));
    }
    return count;
}

NutrientStandards MenuStandards(Database &db, const MenuHeadCount &headCount)
{
    QList<std::pair<double, NutrientStandards>> parts;
    for (const AgeHeadCount &a : headCount.ages) {
        const std::optional<AgeStandardRow> row = ReadAgeStandard(db, a.age);
        // Each age is weighted by its persons, so ages with 20 and 30 children get weights 20 and
        // 30. An age without a standard row still carries its weight, with empty standards.
        parts.append({a.persons(), row ? WeightedBySex(*row, a.boys, a.girls) : NutrientStandards{}});
    }
    return WeightedMean(parts);
}

MenuEvaluation EvaluatePlannedFoods(Database &db, const QList<PlannedFood> &foods, const MenuHeadCount &headCount,
                                    const NutrientStandards &standards)
{
    // All ids are collected so that ReadFoodValues is called once for the whole day rather than
    // once per food.
    QStringList ids;
    for (const PlannedFood &f : foods)
        ids << f.foodId;
    const QHash<QString, FoodValues> values = ReadFoodValues(db, ids);
    IntakeTotals totals;
    MenuEvaluation result;
    QSet<QString> deleted;
    for (const PlannedFood &f : foods) {
        const auto found = values.constFind(f.foodId);
        // A food missing from the values is named by its planned name, or by its id when the name
        // is empty. The set keeps each name once, and the list keeps the order in which the names
        // were first met.
        if (found == values.constEnd()) {
            const QString name = f.food.isEmpty() ? f.foodId : f.food;
            if (!deleted.contains(name)) {
                deleted.insert(name);
                result.deletedFoods << name;
            }
            continue;
        }
        // Foods found add their grams to the totals under their id; missing ones add nothing and
        // so count as 0.
        totals.add(f.foodId, *found, f.grams);
    }
    result.persons = headCount.persons();
    result.figures = totals.evaluate(standards, result.persons);
    return result;
}

QString NoPersonsText()
{
    // 12 blanks before the text and 21 after it.
    return QString(12, u' ') + QStringLiteral("没有加入人数!") + QString(21, u' ');
}

QString DeletedFoodsText(const QStringList &names)
{
    return QStringLiteral("以下食物已不在食物库中，按0计算：%1").arg(names.join(QStringLiteral("、")));
}

MenuEvaluation EvaluateMenu(Database &db, const QString &ageGroup, double equivalentBoys, double equivalentGirls,
                            const QList<PlannedFood> &foods)
{
    const MenuHeadCount headCount = MenuHeadCountFor(db, ageGroup, equivalentBoys, equivalentGirls);
    // The negated comparison also stops on a NaN person count, not only on zero or less.
    if (!(headCount.persons() > 0))
        StopWith(NoPersonsText());
    NutrientStandards standards;
    try {
        standards = MenuStandards(db, headCount);
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kStandardQueryFailedText));
    }
    MenuEvaluation result;
    try {
        result = EvaluatePlannedFoods(db, foods, headCount, standards);
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kOpenFoodTableFailedText));
    }
    if (!result.deletedFoods.isEmpty())
        ShowWarning(DeletedFoodsText(result.deletedFoods));
    return result;
}

QList<DayTotal> DayTotals(Database &db, const QString &ageGroup, double equivalentBoys, double equivalentGirls,
                          const QList<PlannedFood> &foods)
{
    const MenuHeadCount headCount = MenuHeadCountFor(db, ageGroup, equivalentBoys, equivalentGirls);
    // Without persons no evaluation runs: e keeps its default figures, and every line below shows
    // the no-standard mark.
    const bool counted = headCount.persons() > 0;
    MenuEvaluation e;
    if (counted)
        e = EvaluatePlannedFoods(db, foods, headCount, MenuStandards(db, headCount));
    QList<DayTotal> totals;
    // Always four lines, in this fixed nutrient order.
    for (const int n : {int(kEnergy), int(kProtein), int(kFat), int(kCarbohydrate)}) {
        DayTotal t;
        t.nutrient = n;
        const NutrientFigure &f = e.figures[n];
        const NutrientVerdict v = VerdictOf(n, f);
        t.amountText = counted ? ContentText(f) : QString::fromUtf8(kNoStandardMark);
        // The shown value is rounded to a whole per cent, so 0.854 gives "85%".
        t.shareText = counted && v.hasStandard ? QStringLiteral("%1%").arg(std::lround(v.shown * 100))
                                               : QString::fromUtf8(kNoStandardMark);
        t.level = counted ? v.level : VerdictLevel::None;
        totals << t;
    }
    return totals;
}
