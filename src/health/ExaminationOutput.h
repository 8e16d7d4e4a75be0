#pragma once
// Printing and export of the examinations: the one-child health form "体检信息.frf", the list
// "体检.frf", and the list's spreadsheet "幼儿体检信息". Each first checks the list: never queried
// "请先查询出要导出的数据", empty "没有可导出的数据！".
#include "Examination.h"
#include "output/ReportTemplate.h"

class QTableView;
class QWidget;
class RowsModel;

// The form's data band row of one examination: 编号, TJRQ, 年龄, TZ, SG, XSS, the findings by column,
// SGPJ, TZPJ, NLSG, NLTZ, SGTZ, XSZPJ, ZNLSG, ZNLTZ, ZSGTZ, bz, tjdw, 参考标准 - as shown on the page.
ReportRecord ExaminationFormRecord(const ExaminationRecord &record);

// Fills report with "体检信息.frf": user "儿童健康体检表"; B1-B4 name, class, sex, birth date; c1-c4
// father, mother, address, telephone; Memo41-Memo44 ZG, XW, TW, QZ; Memo46-Memo49 YS, QC, ZYSL,
// YYSL; the band the examination. A missing template stops with "未加载打印模板".
void FillExaminationForm(ReportTemplate &report, const ChildSummary &child, const ExaminationRecord &record);
// The list checks, then the form in the preview.
void PrintExaminationForm(QWidget *parent, ReportTemplate &report, const RowsModel &list, const ChildSummary &child,
                          const ExaminationRecord &record);

// Fills report with "体检.frf": user "幼儿体检信息", the band the list's rows as shown (column titles
// name the fields).
void FillExaminationList(ReportTemplate &report, const RowsModel &list);
void PrintExaminationList(QWidget *parent, ReportTemplate &report, const RowsModel &list);

// The list checks, then the grid's visible columns and rows into a spreadsheet titled
// "幼儿体检信息", opened with the desktop's application. Answers the written file.
QString ExportExaminationList(const QTableView &grid, const RowsModel &list);
