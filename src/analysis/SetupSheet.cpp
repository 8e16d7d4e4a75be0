/*
 * Writes the group analysis set-up into the word-processor template and shows it. PrintSetupSheet
 * loads the template, hands it to FillSetupSheet, saves the result beside the template and asks
 * the context's opener to open it. A failure to load or to open becomes one of the two stop
 * messages.
 */
#include "SetupSheet.h"

#include "data/AppContext.h"
#include "data/Messages.h"
#include "output/DocxSheet.h"

#include <QDir>

void FillSetupSheet(DocxSheet &sheet, const AttendanceGrid &grid)
{
    const QString date = QStringLiteral("yyyy-MM-dd");
    sheet.replaceAll(QStringLiteral("#date1#"), grid.startDate().toString(date));
    sheet.replaceAll(QStringLiteral("#date2#"), grid.endDate().toString(date));
    sheet.replaceAll(QStringLiteral("#nl1#"), QString::number(grid.ageFrom()));
    sheet.replaceAll(QStringLiteral("#nl2#"), QString::number(grid.ageTo()));
    for (int m = 0; m < kMeals; ++m) {
        const QString meal = MealNames().at(m);
        // Each meal's placeholder is its name between # signs, replaced by the same name followed
        // by that meal's coefficient.
        sheet.replaceAll(u'#' + meal + u'#', meal + QString::number(grid.coefficient(m)));
    }
    sheet.replaceAll(QStringLiteral("#剩余#"), QStringLiteral("剩余") + grid.remainderText());
    // Table index 1 is the second table, counting from zero; every cell goes there, so the
    // template's table must be at least as large as the grid.
    for (int c = 0; c < kAttendanceColumns; ++c)
        for (int r = 0; r < kAttendanceRows; ++r)
            sheet.setCell(1, r, c, grid.cell(r, c));
}

QString PrintSetupSheet(const AttendanceGrid &grid)
{
    // The template and the output file both live in the 打印模板 folder under ctx().programDir.
    const QDir templates(QDir(ctx().programDir).filePath(QStringLiteral("打印模板")));
    DocxSheet sheet;
    try {
        sheet.open(templates.filePath(QStringLiteral("word.docx")));
    } catch (const std::runtime_error &) {
        StopWith(QString::fromUtf8(kSetupSheetTemplateMissingText));
    }
    FillSetupSheet(sheet, grid);
    const QString path = templates.filePath(QStringLiteral("1.docx"));
    // Saving is outside both try blocks, so an error while writing 1.docx reaches the caller
    // unchanged instead of becoming one of the two messages.
    sheet.saveAs(path);
    try {
        ctx().opener->open(path);
    } catch (const std::runtime_error &) {
        StopWith(QString::fromUtf8(kNoWordProcessorText));
    }
    return path;
}
