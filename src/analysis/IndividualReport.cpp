/*
 * Turns an IndividualReportData into a filled report template. The child's fields, the days, the
 * print date, the examination text and the cost per day go into named text fields. The shared
 * comparison, source, energy and evaluation rows come from the stored intake result, and the
 * consumption list becomes the band. PreviewIndividualReport checks the list, then loads the
 * template, fills it and previews it, so FillIndividualReport expects a template that is already
 * loaded.
 */
#include "IndividualReport.h"

#include "GroupReport.h"
#include "IntakeReportRows.h"
#include "NumberTexts.h"
#include "data/Messages.h"
#include "output/ReportTemplate.h"

void FillIndividualReport(ReportTemplate &r, const IndividualReportData &data)
{
    const IntakeResult &in = data.intake;
    r.setText(QStringLiteral("w3"), data.child.number);
    r.setText(QStringLiteral("w4"), data.child.name);
    r.setText(QStringLiteral("w1"), data.child.sex);
    // The age text always gets "岁" appended, even when AgeText returns an empty string.
    r.setText(QStringLiteral("w2"), AgeText(data.child.age) + QStringLiteral("岁"));
    r.setText(QStringLiteral("Days"), QString::number(data.days));
    r.setText(QStringLiteral("PrintDate"), data.printed.toString(QStringLiteral("yyyy-MM-dd")));
    // The field is visible exactly when hasStandard is false.
    r.setVisible(QStringLiteral("NoStandard"), !data.hasStandard);
    r.setText(QStringLiteral("Exam"), data.examination);
    // The period cost is divided by the intake's divisor, which is the days here. For example,
    // priceTotal 30 over 3 days gives "10.00/元", and a divisor of 0 gives "—/元".
    r.setText(QStringLiteral("Memo38"), ReportNumber(in.perChildAndDay(data.priceTotal)) + QStringLiteral("/元"));

    FillComparisonRows(r, in.evaluation);
    FillSourceRows(r, in.tallies);
    FillEnergyRows(r, in.tallies);
    FillEvaluationRows(r, in.evaluation);

    // The band has one record per consumption record, in list order. Grams are written in shortest
    // form (50 becomes "50"), Zprice gets two decimals, and price is passed as stored.
    QList<ReportRecord> band;
    band.reserve(data.records.size());
    for (const ConsumptionRecord &c : data.records)
        band << ReportRecord{{QStringLiteral("foodid"), c.foodid},
                             {QStringLiteral("foodname"), c.foodname},
                             {QStringLiteral("price"), c.price},
                             {QStringLiteral("sheru"), ShortestDecimal(c.sheru)},
                             {QStringLiteral("Zprice"), TwoDecimals(c.zprice)}};
    r.setBand(band);
}

void PreviewIndividualReport(QWidget *parent, bool listLoaded, const IndividualReportData &data)
{
    // A list that was never loaded is reported before an empty one, and both checks come before
    // any template is touched.
    if (!listLoaded)
        StopWith(QString::fromUtf8(kListNotOpenText));
    if (data.records.isEmpty())
        StopWith(QString::fromUtf8(kListEmptyText));
    ReportTemplate report;
    report.load(QString::fromUtf8(kIndividualReportTemplate));
    FillIndividualReport(report, data);
    report.preview(parent, QString::fromUtf8(kIndividualReportTitle));
}
