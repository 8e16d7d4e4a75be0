#pragma once
// The nutrient evaluation of a planned day: the head count, the standards weighted by
// boys and girls, the intake per child of the planned foods through the amount rule (one
// query for all foods of the day), and the live day totals of the editor.
#include "analysis/Standards.h"
#include "analysis/Verdict.h"

#include <QList>
#include <QString>
#include <QStringList>

class Database;

// One ingredient of a ticked meal as the menu window holds it.
struct PlannedFood {
    QString foodId;
    QString food;  // the name planned, for the warning about deleted foods
    double grams = 0;
};

// One age group taking part in the head count.
struct AgeHeadCount {
    int age = 0;
    double boys = 0;
    double girls = 0;
    double persons() const { return boys + girls; }
};

// The children one day's menu is planned for.
struct MenuHeadCount {
    QList<AgeHeadCount> ages;
    double persons() const;
};

// For an age group "2" … "6": that age with the equivalent boys and girls. For "全部":
// every age 2 … 6 whose renshu row holds children, with its boys and girls as stored (the
// meal shares do not enter). Stops with "打开人数库错误" when renshu cannot be read.
MenuHeadCount MenuHeadCountFor(Database &db, const QString &ageGroup, double equivalentBoys,
                               double equivalentGirls);

// Each age's standard weighted by its boys and girls, and the ages' standards weighted by
// their persons. An age without a YYbz row leaves every nutrient without a standard. Throws
// DbError.
NutrientStandards MenuStandards(Database &db, const MenuHeadCount &headCount);

struct MenuEvaluation {
    NutrientEvaluation figures;
    double persons = 0;
    // Names of planned foods no longer in the food table (counted as 0), each once.
    QStringList deletedFoods;
};

// The figures of the planned foods for the head count against the standards. Throws DbError.
MenuEvaluation EvaluatePlannedFoods(Database &db, const QList<PlannedFood> &foods, const MenuHeadCount &headCount,
                                    const NutrientStandards &standards);

// "没有加入人数!" with 12 blanks before and 21 after.
QString NoPersonsText();
inline const char *kMenuHeadCountFailedText = "打开人数库错误";

// "动态分析" and "分析参考报告": the whole evaluation with its messages. Stops with
// "没有加入人数!" (with its blanks) for no children, "打开人数库错误", "查询数据库出错！"
// and "打开食物库出错"; warns once, naming them, about planned foods that are gone.
MenuEvaluation EvaluateMenu(Database &db, const QString &ageGroup, double equivalentBoys, double equivalentGirls,
                            const QList<PlannedFood> &foods);
// The warning about foods gone from the food table.
QString DeletedFoodsText(const QStringList &names);

// One line of the editor's live day totals.
struct DayTotal {
    int nutrient = 0;
    QString amountText;  // per child and day, "0.00"; "—" without children
    QString shareText;   // the shown value D as per cent of the standard, "85%"; "—" without one
    VerdictLevel level = VerdictLevel::None;
};

// Energy, protein, fat and carbohydrate of the day per child, without messages.
QList<DayTotal> DayTotals(Database &db, const QString &ageGroup, double equivalentBoys, double equivalentGirls,
                          const QList<PlannedFood> &foods);
