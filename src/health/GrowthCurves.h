#pragma once
// The data of the growth charts: the lower (B10) and upper (B97) reference curves of a child's
// sex and the shown examination's point, with the axes, titles and labels of each chart.
#include "Examination.h"
#include "GrowthMode.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

enum class GrowthChartKind { WeightForAge, WeightForHeight, HeightForAge };

struct GrowthChartData {
    QString title, xTitle, yTitle;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    QString referenceTable;            // the table of the curves (empty: none for this child)
    QList<QPointF> lower, upper;       // B10 and B97, ascending by x
    QList<QPointF> actual;             // the examinations of the child on the shown date
};

// What a chart needs of the shown examination.
struct ChartExamination {
    QString number, sex, ageKey;
    QDate date, birthDate;
    std::optional<double> height;  // decides the weight-for-height table
};
ChartExamination ChartExaminationOf(const ChildSummary &child, const ExaminationRecord &record);

// "编号:0001", the sex, and the age: years with "岁" when above 0, then months with "个月" (weight
// mode) or "月" (height mode) when above 0, from the stored age key; without a key, from the
// examination date and the birth date; "年龄不详" when neither gives an age.
QStringList ChartLabels(const ChartExamination &exam, GrowthMode mode);

// The chart of a kind for the examination. Weight-for-age reads the girls' table for a girl
// (the boys' table when the database has none); weight-for-height the table of the sex and the
// examination's height. Stops with "查询体检表出错!" on a database failure.
GrowthChartData LoadGrowthChart(Database &db, GrowthChartKind kind, const ChartExamination &exam);
