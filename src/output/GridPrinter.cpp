/*
 * Turns the visible columns of a table view into a printable A4 text document with a frame. The
 * document has one table. Row 0 holds the merged page header with the caption and print date. Row
 * 1 holds the column titles. The model's rows follow. The cell texts are gathered first. From
 * their one-line width at screen size the page orientation is chosen. Then FitPrintedColumns gives
 * the widths, point size and titles, and the widths are stretched to the page. preview builds the
 * document at the clock's current time and hands it to the preview service.
 */
#include "GridPrinter.h"

#include "CellValues.h"
#include "GridColumns.h"
#include "PrintedColumnWidths.h"
#include "ReportFonts.h"
#include "ReportPage.h"
#include "data/AppContext.h"

#include <QAbstractItemModel>
#include <QTableView>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <cmath>

namespace {

constexpr qreal kMarginMm = 2;
constexpr int kHeaderPx = 19;
constexpr qreal kScreenPt = 9;
constexpr qreal kSmallestPt = 5;
constexpr qreal kBorderPx = 0.5;
constexpr qreal kPaddingPx = 2;
// The page header's text keeps this far from the frame.
constexpr qreal kHeaderInsetMm = 3;

QTextCharFormat headerFont()
{
    QTextCharFormat f;
    QFont font(CjkSerifFamily());
    font.setPixelSize(kHeaderPx);
    font.setBold(true);
    f.setFont(font);
    return f;
}

qreal pixelsOfMm(qreal mm)
{
    // Converts millimetres to layout pixels. At 96 dpi, 25.4 mm gives 96 px.
    return mm / 25.4 * LayoutDpi();
}

// The caption centred on the first line; under it, on a line of its own at the right,
// "打印日期  …"; both inside the frame.
void writePageHeader(QTextTable *table, const QString &caption, const QDateTime &printedAt)
{
    QTextTableCell cell = table->cellAt(0, 0);
    QTextTableCellFormat inset = cell.format().toTableCellFormat();
    // The header cell gets 3 mm of inner room at the left and right and 1 mm at the top and
    // bottom.
    inset.setLeftPadding(pixelsOfMm(kHeaderInsetMm));
    inset.setRightPadding(pixelsOfMm(kHeaderInsetMm));
    inset.setTopPadding(pixelsOfMm(1));
    inset.setBottomPadding(pixelsOfMm(1));
    cell.setFormat(inset);

    const QTextCharFormat font = headerFont();
    QTextCursor at = cell.firstCursorPosition();
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    at.setBlockFormat(centred);
    at.insertText(caption, font);
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    // A new block carries the date line, so the caption stays centred and the date sits
    // right-aligned below it.
    at.insertBlock(right, font);
    at.insertText(GridPrinter::dateLine(printedAt), font);
}

qreal contentWidth(QPageLayout::Orientation orientation)
{
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    // A4 is 210 × 297 mm. Portrait uses 210 − 4 = 206 mm of width after the two 2 mm margins;
    // landscape uses 293 mm.
    const qreal mm = orientation == QPageLayout::Landscape ? a4.height() : a4.width();
    return pixelsOfMm(mm - 2 * kMarginMm);
}

}  // namespace

QString GridPrinter::dateLine(const QDateTime &printedAt)
{
    // For example: "打印日期  2024-03-05 14:07:09".
    return QStringLiteral("打印日期  ") + printedAt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

std::unique_ptr<QTextDocument> GridPrinter::document(const QTableView &grid, const QDateTime &printedAt,
                                                     const QString &caption)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setMetaInformation(QTextDocument::DocumentTitle, caption);

    const QList<GridColumn> columns = VisibleColumns(grid);
    const QAbstractItemModel *model = grid.model();
    const int rows = model ? model->rowCount() : 0;
    // The table gets at least one column, so an empty view still prints its header. The column
    // loops below then write nothing.
    const int k = qMax(1, int(columns.size()));

    // The texts as they print, then the columns sized to them.
    QList<PrintedColumn> printed;
    for (const GridColumn &c : columns) {
        PrintedColumn p{c.title, {}};
        p.values.reserve(rows);
        for (int r = 0; r < rows; ++r)
            p.values << DisplayText(model->data(model->index(r, c.logical), Qt::DisplayRole));
        printed << p;
    }
    PrintedColumnStyle style;
    style.body = QFont(CjkSansFamily());
    style.largestPt = kScreenPt;
    style.smallestPt = kSmallestPt;
    // Columns of whole pixels: a cell's text gets the column's width less its padding, and
    // a pixel is kept for rounding. The cells' borders (each a whole pixel at least) and
    // the table's own frame take their room beside the columns.
    const qreal borderPx = std::ceil(kBorderPx);
    // With 2 px padding a cell loses ceil(4) + 1 = 5 px of its column's width to padding and
    // rounding.
    style.cellOverhead = std::ceil(2 * kPaddingPx) + 1;
    // Each border rounds up to 1 px. With 3 columns the table frame takes 2 × 1 × 4 + 1 = 9 px.
    const qreal tableFrame = 2 * borderPx * (k + 1) + 1;

    PageSetup page;
    page.marginsMm = QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm);
    // Landscape is chosen only when the columns on one line at 9 pt would not fit the portrait
    // width. Otherwise the page stays portrait.
    if (OneLineWidth(printed, style, kScreenPt) > contentWidth(QPageLayout::Portrait) - tableFrame)
        page.orientation = QPageLayout::Landscape;
    ApplyPage(*doc, page);
    const qreal available = contentWidth(page.orientation) - tableFrame;
    PrintedColumnFit fit = FitPrintedColumns(printed, style, available);
    // Columns that leave room over share it, so the table spans the page.
    qreal used = 0;
    for (qreal w : fit.widths)
        used += w;
    // Widths are scaled by available/used and floored, so their sum never passes the page width.
    // For example, with used 600 and available 780, a 100 px column becomes 130 px. Nothing is
    // scaled when the fit already fills or overflows the page.
    if (used > 0 && used < available)
        for (qreal &w : fit.widths)
            w = std::floor(w * available / used);

    QFont body(CjkSansFamily());
    body.setPointSizeF(fit.pointSize);
    doc->setDefaultFont(body);

    QTextTableFormat format;
    // The two header rows, the page header and the titles, are repeated at the top of each printed
    // page.
    format.setHeaderRowCount(2);
    // Separate cell borders: collapsed borders lay out ten times slower.
    format.setBorder(kBorderPx);
    format.setBorderBrush(Qt::black);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setCellPadding(kPaddingPx);
    format.setCellSpacing(0);
    QList<QTextLength> widths;
    for (qreal w : fit.widths)
        widths << QTextLength(QTextLength::FixedLength, w);
    format.setColumnWidthConstraints(widths);

    QTextCursor cursor(doc.get());
    // Rows + 2 table rows: row 0 for the page header, row 1 for the titles, and model row r at
    // table row r + 2.
    QTextTable *table = cursor.insertTable(rows + 2, k, format);
    if (k > 1)
        table->mergeCells(0, 0, 1, k);
    writePageHeader(table, caption, printedAt);

    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    for (int c = 0; c < columns.size(); ++c) {
        QTextCursor cell = table->cellAt(1, c).firstCursorPosition();
        cell.setBlockFormat(centred);
        cell.insertText(fit.titles.at(c), bold);
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns.size(); ++c) {
            const QString &text = printed.at(c).values.at(r);
            // An empty value leaves its cell blank, with no alignment block set.
            if (text.isEmpty())
                continue;
            QTextCursor cell = table->cellAt(r + 2, c).firstCursorPosition();
            const QVariant align = model->data(model->index(r, columns.at(c).logical), Qt::TextAlignmentRole);
            if (align.isValid()) {
                QTextBlockFormat block;
                // Only the horizontal part of the model's alignment applies; vertical flags are
                // masked away.
                block.setAlignment(Qt::Alignment(align.toInt()) & Qt::AlignHorizontal_Mask);
                cell.setBlockFormat(block);
            }
            cell.insertText(text);
        }
    }
    return doc;
}

void GridPrinter::preview(QWidget *parent, const QTableView &grid, const QString &caption)
{
    // The document lives only until preview returns, so the preview service must finish with it
    // within that call.
    const std::unique_ptr<QTextDocument> doc = document(grid, ctx().clock->now(), caption);
    ctx().preview->preview(parent, caption, *doc);
}
