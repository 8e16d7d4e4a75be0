#pragma once
// "打印" of the individual analysis: the template "食谱121.frf" filled with the child, the
// days and the last intake computation (comparison with the child's standard, nutrient
// sources with beans counted twice, macronutrient energies, verdicts) and the food list,
// shown in the preview.
//
// Numbers are written "0.00"; a value without a standard (or, for the shares, without a
// sum) is written "—" and its advice is left as the template has it.
#include "ConsumptionList.h"
#include "IndividualChild.h"
#include "IntakePass.h"

#include <QDate>
#include <QString>

class QWidget;
class ReportTemplate;

inline const char *kIndividualReportTemplate = "食谱121.frf";
inline const char *kIndividualReportTitle = "幼儿个体营养分析报告";

struct IndividualReportData {
    IndividualChild child;
    int days = 1;
    bool hasStandard = false;  // false: "没有该年龄/性别的推荐摄入量标准" is printed
    double priceTotal = 0;     // the period's cost, sum of Zprice
    IntakeResult intake;       // divisor the days, the child's standard, tallies
    QString examination;       // the latest examination on one line
    QDate printed;
    QList<ConsumptionRecord> records;
};

// Fills a loaded template: "w3" first (stops with "未加载打印模板" when the template is
// missing or lacks it), then w4, w1, w2, the days, Memo38, the comparison, source, energy and
// evaluation rows, and the band of the list.
void FillIndividualReport(ReportTemplate &report, const IndividualReportData &data);

// Stops with "请先增加食谱" when the list was never loaded and "请先增加食谱！" when it is
// empty; otherwise loads "食谱121.frf", fills it and shows it in the preview.
void PreviewIndividualReport(QWidget *parent, bool listLoaded, const IndividualReportData &data);
