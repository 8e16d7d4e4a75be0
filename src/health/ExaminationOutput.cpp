/*
 * Turns examinations into report template fields and runs the printing and export of the
 * examination list. measure picks one measurement's text by column for the form's memo fields, and
 * ExaminationFormRecord builds the form's single band row. Each Print and Export function checks
 * the list first, then fills the template or grid, then previews or exports.
 */
#include "ExaminationOutput.h"

#include "GrowthGrading.h"
#include "output/OutputChecks.h"
#include "output/RowsModel.h"
#include "output/TExcelObject.h"

#include <QTableView>

namespace {

// Finds the measurement by column and formats it as the page does. An unknown column gives an
// empty string.
QString measure(const ExaminationRecord &r, const char *column)
{
    const QString c = QString::fromLatin1(column);
    for (const MeasurementField &f : MeasurementFields())
        if (f.column == c)
            return MeasurementText(c, r.*f.member);
    return QString();
}

QString dateText(const QDate &d)
{
    // An invalid date gives an empty string.
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

}  // namespace

ReportRecord ExaminationFormRecord(const ExaminationRecord &r)
{
    ReportRecord rec;
    rec.insert(QStringLiteral("编号"), r.number);
    rec.insert(QStringLiteral("TJRQ"), dateText(r.date));
    rec.insert(QStringLiteral("年龄"), AgeLabel(r.age));
    // Measurements and findings are keyed by their column names, which the band uses as field
    // names.
    for (const MeasurementField &f : MeasurementFields())
        rec.insert(f.column, MeasurementText(f.column, r.*f.member));
    for (const FindingList &f : FindingLists())
        rec.insert(f.column, r.findings.value(f.column).trimmed());
    rec.insert(QStringLiteral("SGPJ"), r.sgpj);
    rec.insert(QStringLiteral("TZPJ"), r.tzpj);
    rec.insert(QStringLiteral("NLSG"), r.nlsg);
    rec.insert(QStringLiteral("NLTZ"), r.nltz);
    rec.insert(QStringLiteral("SGTZ"), r.sgtz);
    rec.insert(QStringLiteral("XSZPJ"), r.xszpj);
    rec.insert(QStringLiteral("ZNLSG"), ZScoreText(r.zNlsg));
    rec.insert(QStringLiteral("ZNLTZ"), ZScoreText(r.zNltz));
    rec.insert(QStringLiteral("ZSGTZ"), ZScoreText(r.zSgtz));
    rec.insert(QStringLiteral("bz"), r.bz.trimmed());
    rec.insert(QStringLiteral("tjdw"), r.tjdw.trimmed());
    rec.insert(QStringLiteral("参考标准"), QStringLiteral("参考标准：WHO 2006/2007"));
    return rec;
}

void FillExaminationForm(ReportTemplate &report, const ChildSummary &child, const ExaminationRecord &record)
{
    report.load(QStringLiteral("体检信息.frf"));
    report.setText(QStringLiteral("user"), QStringLiteral("儿童健康体检表"));
    // Pairs the template's text object ids with their values; every value is trimmed before it is
    // set.
    const QList<std::pair<const char *, QString>> texts{
        {"B1", child.name},    {"B2", child.className},  {"B3", child.sex},
        {"B4", dateText(child.birthDate)},
        {"c1", child.father},  {"c2", child.mother},     {"c3", child.address},
        {"c4", child.phone},
        {"Memo41", measure(record, "ZG")}, {"Memo42", measure(record, "XW")},
        {"Memo43", measure(record, "TW")}, {"Memo44", measure(record, "QZ")},
        {"Memo46", measure(record, "YS")}, {"Memo47", measure(record, "QC")},
        {"Memo48", measure(record, "ZYSL")}, {"Memo49", measure(record, "YYSL")},
    };
    for (const auto &[id, text] : texts)
        report.setText(QString::fromLatin1(id), text.trimmed());
    // The band holds exactly one row, the examination being printed.
    report.setBand(QList<ReportRecord>{ExaminationFormRecord(record)});
}

void PrintExaminationForm(QWidget *parent, ReportTemplate &report, const RowsModel &list, const ChildSummary &child,
                          const ExaminationRecord &record)
{
    // The list check runs before the template is loaded, so an unqueried or empty list stops
    // before anything is filled.
    CheckListForOutput(list.queried(), list.rowCount());
    FillExaminationForm(report, child, record);
    report.preview(parent, QStringLiteral("儿童健康体检表"));
}

void FillExaminationList(ReportTemplate &report, const RowsModel &list)
{
    report.load(QStringLiteral("体检.frf"));
    report.setText(QStringLiteral("user"), QStringLiteral("幼儿体检信息"));
    // The band takes the list model itself, so it prints the rows the list holds.
    report.setBand(list);
}

void PrintExaminationList(QWidget *parent, ReportTemplate &report, const RowsModel &list)
{
    CheckListForOutput(list.queried(), list.rowCount());
    FillExaminationList(report, list);
    report.preview(parent, QStringLiteral("幼儿体检信息"));
}

QString ExportExaminationList(const QTableView &grid, const RowsModel &list)
{
    CheckListForOutput(list.queried(), list.rowCount());
    // Passes the list's date columns along with the grid to ExportGrid.
    return TExcelObject::ExportGrid(QStringLiteral("幼儿体检信息"), grid, list.dateColumns());
}
