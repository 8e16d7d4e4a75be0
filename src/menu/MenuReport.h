#pragma once
// "分析参考报告": the template "食谱1.frf" filled with the day view and the evaluation of
// the fourteen nutrients, shown in the preview.
#include "MenuEvaluation.h"

#include <QDateTime>
#include <QString>

class QWidget;
class ReportTemplate;
struct Rows;

inline const char *kMenuReportTemplate = "食谱1.frf";
inline const char *kMenuReportTitle = "分析参考报告";

struct MenuReportHeader {
    QString weekday;
    QString ageGroup;
    QDateTime printed;
};

// Fills a loaded template: "Memo15" first ("营养素评价"; stops with "未加载打印模板" when
// the template is missing or lacks it), then for each nutrient with report letter X: X1 the
// standard, X2 the content, X3 the ratio ("0.00"), X4 the advice text (kept from the template
// at level none); without a standard X1 and X4 read "无标准" and X3 "—". The header objects
// MenuDay, MenuAge, MenuPersons and PrintDate, and the band from the day view's rows.
void FillMenuReport(ReportTemplate &report, const MenuEvaluation &evaluation, const Rows &dayView,
                    const MenuReportHeader &header);

// Loads "食谱1.frf" from the template directory, fills it and shows it in the preview.
void PreviewMenuReport(QWidget *parent, const MenuEvaluation &evaluation, const Rows &dayView,
                       const MenuReportHeader &header);
