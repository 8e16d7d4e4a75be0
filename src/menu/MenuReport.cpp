/*
 * Fills and previews the menu report template from an evaluation and the day view. FillMenuReport
 * writes the header objects, then up to four objects per nutrient, named by its report letter
 * followed by 1 to 4, and finally the band. PreviewMenuReport loads the template, fills it and
 * shows it.
 */
#include "MenuReport.h"

#include "MealPlan.h"
#include "Meals.h"
#include "data/Database.h"
#include "output/ReportTemplate.h"
#include "analysis/NumberTexts.h"

namespace {

QString AgeText(const QString &ageGroup)
{
    const QString group = ageGroup.trimmed();
    // "全部" stays as it is; any other group gets "岁", so " 3" becomes "3岁".
    return group == QString::fromUtf8(kAllAgesGroup) ? group : group + QStringLiteral("岁");
}

}  // namespace

void FillMenuReport(ReportTemplate &report, const MenuEvaluation &evaluation, const Rows &dayView,
                    const MenuReportHeader &header)
{
    report.setText(QStringLiteral("Memo15"), QStringLiteral("营养素评价"));
    report.setText(QStringLiteral("MenuDay"), header.weekday.trimmed());
    report.setText(QStringLiteral("MenuAge"), AgeText(header.ageGroup));
    report.setText(QStringLiteral("MenuPersons"), ShortestDecimal(evaluation.persons));
    report.setText(QStringLiteral("PrintDate"), header.printed.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    const QString noStandard = QString::fromUtf8(kNoStandardReportText);
    // Each nutrient writes to the objects named by its letter plus 1 to 4.
    for (int n = 0; n < kNutrientCount; ++n) {
        const QString x = NutrientAt(n).reportLetter;
        const NutrientFigure &f = evaluation.figures[n];
        const NutrientVerdict v = VerdictOf(n, f);
        // X1 and X4 share the same no-standard text.
        report.setText(x + QStringLiteral("1"), f.hasStandard() ? StandardText(f) : noStandard);
        report.setText(x + QStringLiteral("2"), ContentText(f));
        report.setText(x + QStringLiteral("3"), RatioText(f));
        if (!v.hasStandard)
            report.setText(x + QStringLiteral("4"), noStandard);
        else if (v.level != VerdictLevel::None)
            report.setText(x + QStringLiteral("4"), v.advice);
    }
    report.setBand(dayView);
}

void PreviewMenuReport(QWidget *parent, const MenuEvaluation &evaluation, const Rows &dayView,
                       const MenuReportHeader &header)
{
    ReportTemplate report;
    // The template must be loaded before filling, because FillMenuReport writes into the objects
    // it defines.
    report.load(QString::fromUtf8(kMenuReportTemplate));
    FillMenuReport(report, evaluation, dayView, header);
    report.preview(parent, QString::fromUtf8(kMenuReportTitle));
}
