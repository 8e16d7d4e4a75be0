/*
 * Assembles the data of one growth chart: fixed axes and titles by chart kind, a reference table
 * chosen by the child's sex (and, for weight-for-height, by height), the B10 and B97 curves read
 * from that table, and the child's own points on the shown examination date. LoadGrowthChart is
 * the entry point; it runs setLayout, picks the table, then loadCurves and loadActual, and turns
 * any database failure into one stop message. ChartLabels builds the three labels shown with a
 * chart from the same ChartExamination.
 */
#include "GrowthCurves.h"

#include "GrowthGrading.h"
#include "data/DateDiff.h"
#include "data/Database.h"
#include "data/Messages.h"
#include "data/StoredValues.h"

#include <algorithm>

namespace {

const char *kQueryExaminationsFailedText = "查询体检表出错!";

void setLayout(GrowthChartData &d, GrowthChartKind kind)
{
    switch (kind) {
    case GrowthChartKind::WeightForAge:
        d.title = QStringLiteral("体重增长曲线图");
        d.xTitle = QStringLiteral("月份");
        d.yTitle = QStringLiteral("体重(kg)");
        d.xMin = 24, d.xMax = 84, d.yMin = 8, d.yMax = 40;
        break;
    case GrowthChartKind::WeightForHeight:
        d.title = QStringLiteral("体重增长曲线图");
        d.xTitle = QStringLiteral("身高(cm)");
        d.yTitle = QStringLiteral("体重(kg)");
        d.xMin = 50, d.xMax = 150, d.yMin = 8, d.yMax = 40;
        break;
    case GrowthChartKind::HeightForAge:
        d.title = QStringLiteral("年龄别身高增长曲线图");
        d.xTitle = QStringLiteral("月份");
        d.yTitle = QStringLiteral("身高(cm)");
        d.xMin = 24, d.xMax = 84, d.yMin = 30, d.yMax = 150;
        break;
    }
}

// An empty table name (a sex other than 男 or 女 for weight-for-height) or a table absent from the
// database leaves both curves empty without an error.
void loadCurves(Database &db, GrowthChartData &d, bool byAge)
{
    if (d.referenceTable.isEmpty() || !db.tableExists(d.referenceTable))
        return;
    const QString key = byAge ? QStringLiteral("NL") : QStringLiteral("sg");
    const Rows rows = db.query(QStringLiteral("select B10, B97, %1 from %2").arg(key, d.referenceTable));
    struct Point { double x, b10, b97; };
    QList<Point> points;
    // Rows with a null value, or by age a key that is no age key, are skipped, so a curve can have
    // fewer points than the table has rows.
    for (const auto &row : rows.values) {
        if (row.at(0).isNull() || row.at(1).isNull() || row.at(2).isNull())
            continue;
        double x = 0;
        if (byAge) {
            // The NL key is turned into months, so 0302 is plotted at x = 38.
            const auto months = MonthsOfAgeKey(row.at(2).toString());
            if (!months)
                continue;
            x = *months;
        } else {
            x = row.at(2).toDouble();
        }
        points.append({x, row.at(0).toDouble(), row.at(1).toDouble()});
    }
    // Sorting by x keeps each curve ascending whatever order the table rows come back in.
    std::sort(points.begin(), points.end(), [](const Point &a, const Point &b) { return a.x < b.x; });
    for (const Point &p : points) {
        d.lower.append(QPointF(p.x, p.b10));
        d.upper.append(QPointF(p.x, p.b97));
    }
}

void loadActual(Database &db, GrowthChartData &d, GrowthChartKind kind, const ChartExamination &exam)
{
    // Only the first ten characters of TJRQ are compared with the ISO date, so a stored date
    // carrying a time part still matches; ordering by a.id keeps several examinations of one day
    // in entry order.
    const Rows rows = db.query(QStringLiteral("select a.TZ, a.SG, a.TJRQ, b.出生年月 from TGFY a, StudentInfo b"
                                              " where a.编号=b.编号 and a.编号=? and substr(a.TJRQ,1,10)=?"
                                              " order by a.id"),
                               {exam.number, exam.date.toString(Qt::ISODate)});
    for (const auto &row : rows.values) {
        const QVariant &tz = row.at(0), &sg = row.at(1);
        // Weight-for-height plots weight against height and needs no dates; the age charts need
        // both a valid birth date and a valid examination date to place x in months.
        if (kind == GrowthChartKind::WeightForHeight) {
            if (!tz.isNull() && !sg.isNull())
                d.actual.append(QPointF(sg.toDouble(), tz.toDouble()));
            continue;
        }
        const QDate birth = StoredDate(row.at(3)), date = StoredDate(row.at(2));
        const QVariant &y = kind == GrowthChartKind::WeightForAge ? tz : sg;
        if (birth.isValid() && date.isValid() && !y.isNull())
            d.actual.append(QPointF(MonthsBetween(birth, date), y.toDouble()));
    }
}

}  // namespace

ChartExamination ChartExaminationOf(const ChildSummary &child, const ExaminationRecord &record)
{
    return {record.number, child.sex, record.age, record.date, child.birthDate, record.sg};
}

QStringList ChartLabels(const ChartExamination &exam, GrowthMode mode)
{
    QString key = exam.ageKey.trimmed();
    // A stored key that parses wins; otherwise the age is computed from the dates, and AgeKeyOf
    // gives an empty key from 120 months on, which ends as 年龄不详.
    if (!MonthsOfAgeKey(key) && exam.birthDate.isValid() && exam.date.isValid())
        key = AgeKeyOf(MonthsBetween(exam.birthDate, exam.date));
    QString age = AgeLabel(key, mode == GrowthMode::Height);
    // A key of 0000 also yields an empty label, and so it shows 年龄不详 as well.
    if (age.isEmpty())
        age = QStringLiteral("年龄不详");
    return {QStringLiteral("编号:") + exam.number, exam.sex, age};
}

GrowthChartData LoadGrowthChart(Database &db, GrowthChartKind kind, const ChartExamination &exam)
{
    GrowthChartData d;
    setLayout(d, kind);
    try {
        switch (kind) {
        case GrowthChartKind::WeightForAge:
            // Whether the girls' weight-for-age table exists is asked here, so a girl's chart
            // falls back to the boys' curves in a database without it.
            d.referenceTable = WeightForAgeTable(exam.sex, db.tableExists(QStringLiteral("WHONLTZV2")));
            break;
        case GrowthChartKind::HeightForAge:
            d.referenceTable = HeightForAgeTable(exam.sex);
            break;
        case GrowthChartKind::WeightForHeight:
            // Without a height, 550 tenths is passed, which selects table 2 for the sex.
            d.referenceTable = WeightForHeightTable(exam.sex, exam.height ? HeightTenths(*exam.height) : 550);
            break;
        }
        loadCurves(db, d, kind != GrowthChartKind::WeightForHeight);
        loadActual(db, d, kind, exam);
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kQueryExaminationsFailedText));
    }
    return d;
}
