#pragma once
// "分析报告打印": the template "食谱11.frf" filled with the last intake computation of the
// group analysis (intake, comparison with the group standard, food groups, energy and
// nutrient sources, verdicts) and its consumption list, shown in the preview.
//
// Numbers are written "0.00"; a value whose divisor is 0 (no persons, no standard, no
// energy, no protein) is written "—" and its advice is left as the template has it.
#include "ConsumptionList.h"
#include "IntakePass.h"

#include <QDate>
#include <QString>

class QWidget;
class ReportTemplate;

inline const char *kGroupReportTemplate = "食谱11.frf";
inline const char *kGroupReportTitle = "儿童群体营养分析报告";
inline const char *kListNotOpenText = "请先增加食谱";
inline const char *kListEmptyText = "请先增加食谱！";

struct GroupReportData {
    QString personsLabel;  // the analysis page's label, "折合人数:258"
    QDate from, to;        // the period
    int ageFrom = 0, ageTo = 0;
    double priceTotal = 0;  // the period's cost, sum of Zprice
    IntakeResult intake;    // divisor N, group standard, tallies
    QString reporter;       // the logged-in operator's name
    QList<ConsumptionRecord> records;
};

// Fills a loaded template: "STime" first (stops with "未加载打印模板" when the template is
// missing or lacks it), then every object of the report and the band of the list.
void FillGroupReport(ReportTemplate &report, const GroupReportData &data);

// Stops with "请先增加食谱" when the list was never loaded and "请先增加食谱！" when it
// is empty; otherwise loads "食谱11.frf", fills it and shows it in the preview.
void PreviewGroupReport(QWidget *parent, bool listLoaded, const GroupReportData &data);
