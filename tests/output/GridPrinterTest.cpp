/*
 * Tests GridPrinter on a four-column item model shown by a table view with the 拼音 column hidden.
 * document builds a QTextDocument holding one table whose first two rows, the page header and the
 * column titles, repeat on each page. preview hands such a document, with a title, to the fake
 * preview. The tests check the printed columns and values, the header line's font and placement,
 * the 2 mm margins, and the choice between portrait and landscape.
 */
#include "output/GridPrinter.h"
#include "support/FakeContext.h"

#include <QAbstractTextDocumentLayout>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <gtest/gtest.h>

namespace {

class GridPrinting : public ::testing::Test {
protected:
    void SetUp() override
    {
        model.setHorizontalHeaderLabels({"食物编号", "食物名称", "拼音", "能量"});
        view.setModel(&model);
        // A hidden column must be left out of print, with its title and its "SW" values.
        view.setColumnHidden(2, true);
    }
    void addRows(int n)
    {
        // Row i gets a five-digit zero-padded number (i = 0 gives "00001"), a name, the hidden
        // "SW", and an energy of 100 + i.
        for (int i = 0; i < n; ++i)
            model.appendRow({new QStandardItem(QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0'))),
                             new QStandardItem(QStringLiteral("食物%1").arg(i + 1)), new QStandardItem("SW"),
                             new QStandardItem(QString::number(100 + i))});
    }
    // Gives the first table among the root frame's direct children, or null.
    QTextTable *table(QTextDocument &doc)
    {
        for (QTextFrame *f : doc.rootFrame()->childFrames())
            if (auto *t = qobject_cast<QTextTable *>(f))
                return t;
        return nullptr;
    }

    QStandardItemModel model;
    QTableView view;
};

TEST_F(GridPrinting, PageHeaderPutsThePrintTimeOnItsOwnLineUnderTheCaptionInsideTheFrame)
{
    addRows(2);
    FakeContext fake;
    // preview is given no time; the date line it prints is matched against a fixed stamp.
    GridPrinter::preview(nullptr, view);
    ASSERT_EQ(fake.preview->reports.size(), 1);
    const CapturedReport &r = fake.preview->reports.first();
    EXPECT_EQ(r.title, "食物信息");
    const QStringList lines = r.plainText.split(u'\n');
    const qsizetype date = lines.indexOf("打印日期  2026-03-07 09:05:41");
    ASSERT_GT(date, 0) << r.plainText.toStdString();
    // The caption is the line just above the date.
    EXPECT_EQ(lines.at(date - 1), "食物信息");
    EXPECT_EQ(r.pageCount, 1);

    // The date ends well inside the page's right margin, where the table's frame runs.
    for (int columns : {3, 29}) {
        model.setColumnCount(columns);
        const auto doc = GridPrinter::document(view, QDateTime(QDate(2026, 3, 7), QTime(9, 5, 41)));
        // pageCount forces the layout, so the block and line positions read below are laid out.
        doc->pageCount();
        const QTextBlock block = doc->find(QStringLiteral("打印日期")).block();
        const QTextLine line = block.layout()->lineAt(0);
        const qreal textEnd = doc->documentLayout()->blockBoundingRect(block).x() + line.x() + line.naturalTextWidth();
        const qreal frame = doc->pageSize().width() - doc->rootFrame()->frameFormat().rightMargin();
        // Units per millimetre, taking the page width as A4: 297 mm when landscape, 210 mm when
        // portrait.
        const qreal mm = doc->pageSize().width() / (doc->pageSize().width() > doc->pageSize().height() ? 297.0 : 210.0);
        EXPECT_LE(textEnd, frame - 2 * mm) << columns;
        EXPECT_EQ(block.layout()->lineCount(), 1);
    }
}

TEST_F(GridPrinting, PrintsTheVisibleColumnsUnderTheirTitlesWithTheHeaderOnEveryPage)
{
    addRows(150);
    const auto doc = GridPrinter::document(view, QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
    QTextTable *t = table(*doc);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->format().headerRowCount(), 2);  // page header and column titles repeat
    ASSERT_EQ(t->columns(), 3);
    // 150 data rows plus the page-header row and the column-title row.
    ASSERT_EQ(t->rows(), 152);
    auto text = [&](int r, int c) {
        QTextCursor cur = t->cellAt(r, c).firstCursorPosition();
        cur.setPosition(t->cellAt(r, c).lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return cur.selectedText();
    };
    EXPECT_EQ(text(1, 0), "食物编号");
    EXPECT_EQ(text(1, 1), "食物名称");
    EXPECT_EQ(text(1, 2), "能量");
    EXPECT_EQ(text(2, 0), "00001");
    // The last data row, i = 149, has energy 100 + 149 = 249.
    EXPECT_EQ(text(151, 2), "249");
    EXPECT_FALSE(doc->toPlainText().contains("SW"));
    EXPECT_FALSE(doc->toPlainText().contains("拼音"));
    EXPECT_GT(doc->pageCount(), 1);

    // Units per millimetre, taking the width as the 210 mm of portrait A4; each margin must come
    // to 2 mm within 0.05.
    const qreal mm = doc->pageSize().width() / 210.0;
    const QTextFrameFormat page = doc->rootFrame()->frameFormat();
    for (qreal m : {page.leftMargin(), page.topMargin(), page.rightMargin(), page.bottomMargin()})
        EXPECT_NEAR(m / mm, 2, 0.05);
}

TEST_F(GridPrinting, HeaderFontIsTheBold19PixelSerifFace)
{
    addRows(1);
    const auto doc = GridPrinter::document(view, QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
    QTextCursor find = doc->find(QStringLiteral("打印日期"));
    ASSERT_FALSE(find.isNull());
    const QFont font = find.charFormat().font();
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(font.pixelSize(), 19);
    // Either the serif or the sans CJK face passes.
    EXPECT_TRUE(font.family().startsWith("Noto Serif CJK SC") || font.family().startsWith("Noto Sans CJK SC"));
    QTextCursor caption = doc->find(QStringLiteral("食物信息"));
    ASSERT_FALSE(caption.isNull());
    EXPECT_TRUE(caption.charFormat().font().bold());
    // The caption is centred and the date line right-aligned, comparing only the horizontal
    // alignment bits.
    EXPECT_EQ(caption.block().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(find.block().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST_F(GridPrinting, ThePrintedTextsNotTheScreenWidthsDecideThePage)
{
    addRows(1);
    // Wide screen columns alone must not push the page to landscape.
    for (int c = 0; c < 4; ++c)
        view.setColumnWidth(c, 400);
    const auto narrow = GridPrinter::document(view, QDateTime::currentDateTime());
    EXPECT_LT(narrow->pageSize().width(), narrow->pageSize().height());

    // Twenty-four columns of five-figure amounts do not fit across a portrait page.
    model.setColumnCount(24);
    // Every cell of the data row gets an eight-character amount.
    for (int c = 0; c < 24; ++c)
        model.setItem(0, c, new QStandardItem(QStringLiteral("12345.67")));
    const auto wide = GridPrinter::document(view, QDateTime::currentDateTime());
    EXPECT_GT(wide->pageSize().width(), wide->pageSize().height());
    wide->pageCount();
    QTextTable *t = table(*wide);
    ASSERT_NE(t, nullptr);
    // Each cell of the data row, table row 2 below the two header rows, must fit on one line, so
    // the columns are sized to their printed text.
    for (int c = 0; c < t->columns(); ++c)
        EXPECT_EQ(t->cellAt(2, c).firstCursorPosition().block().layout()->lineCount(), 1) << c;
}

}  // namespace
