/*
 * Tests the spreadsheet export in TExcelObject and its value helpers. writeGrid copies a
 * QTableView into an xlsx file: a merged title row, a header row from the view's header, then one
 * row per model row, for the visible columns in on-screen order. writeQuery writes a Rows result
 * under field labels with no title. ExportGrid and ExportQuery add a fresh file name in the
 * exports folder and open the file through the platform. Each written file is read back with
 * ReadSheet into a ShownSheet, whose cells carry text, number, format, font, alignment and border
 * for checking.
 */
#include "SheetReader.h"
#include "output/CacheFolders.h"
#include "output/CellValues.h"
#include "output/TExcelObject.h"
#include "support/FakeContext.h"

#include "data/Database.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Only DisplayRole is set, so each export is checked against what the view displays.
QStandardItem *item(const QVariant &value)
{
    auto *i = new QStandardItem;
    i->setData(value, Qt::DisplayRole);
    return i;
}

// A grid like the child register's: number, name, birth date, a hidden remark, and
// an entry time; the time column is moved before the name on screen.
class GridExport : public ::testing::Test {
protected:
    // Column 3 is hidden and column 4 is moved to visual position 1, so logical and visual order
    // differ. The header font differs from the body font in face and size, so the fonts written to
    // the sheet show which one each cell took.
    void SetUp() override
    {
        model.setHorizontalHeaderLabels({"编号", "姓名", "出生日期", "备注", "入园时间"});
        view.setModel(&model);
        view.setColumnHidden(3, true);
        view.setColumnWidth(0, 130);
        view.setColumnWidth(1, 80);
        view.setColumnWidth(2, 100);
        view.setColumnWidth(4, 52);
        view.horizontalHeader()->moveSection(4, 1);  // shown: 编号, 入园时间, 姓名, 出生日期
        QFont body(QStringLiteral("Noto Sans CJK SC"));
        body.setPointSize(9);
        view.setFont(body);
        QFont header(QStringLiteral("Noto Serif CJK SC"));
        header.setPointSize(11);
        view.horizontalHeader()->setFont(header);
    }

    // The fourth value always goes to the hidden remark column, whose text must never reach the
    // sheet.
    void addRow(const QVariant &number, const QVariant &name, const QVariant &birth, const QVariant &entry)
    {
        model.appendRow({item(number), item(name), item(birth), item(QStringLiteral("不导出")), item(entry)});
    }

    // Every call writes the same file in the temporary folder and parses it back. dateColumns
    // holds logical column numbers to be treated as dates.
    ShownSheet write(const QSet<int> &dateColumns = {})
    {
        const QString path = dir.filePath(QStringLiteral("grid.xlsx"));
        TExcelObject(QStringLiteral("幼儿基本信息")).writeGrid(path, view, dateColumns);
        return ReadSheet(path);
    }

    QTemporaryDir dir;
    QStandardItemModel model;
    QTableView view;
};

TEST_F(GridExport, WritesTitleHeaderWidthsAndValuesOfTheVisibleColumnsInScreenOrder)
{
    addRow(QStringLiteral("0012"), QStringLiteral("王小明"), QDate(2001, 5, 17),
           QDateTime(QDate(2001, 5, 17), QTime(8, 30, 0)));
    const ShownSheet sheet = write();

    // Row 1 holds the title merged across the four written columns, centred both ways and not
    // bold.
    EXPECT_EQ(sheet.cell(1, 1).text, "幼儿基本信息");
    EXPECT_EQ(sheet.merged, QStringList{"A1:D1"});
    EXPECT_EQ(sheet.cell(1, 1).horizontal, "center");
    EXPECT_EQ(sheet.cell(1, 1).vertical, "center");
    EXPECT_FALSE(sheet.cell(1, 1).bold);

    const QStringList titles{"编号", "入园时间", "姓名", "出生日期"};
    // Row 2 is the header in screen order: bold, centred, and in the header's own face and size.
    for (int c = 1; c <= 4; ++c) {
        const ShownCell h = sheet.cell(2, c);
        EXPECT_EQ(h.text, titles.at(c - 1));
        EXPECT_TRUE(h.bold) << c;
        EXPECT_EQ(h.fontName, "Noto Serif CJK SC");
        EXPECT_EQ(h.fontSize, 11);
        EXPECT_EQ(h.horizontal, "center");
        EXPECT_EQ(h.vertical, "center");
    }
    // pixels * 3 / 26, rounded: 130 -> 15, 52 -> 6, 80 -> 9.23 -> 9, 100 -> 11.54 -> 12
    EXPECT_EQ(sheet.widths.value(1), 15);
    EXPECT_EQ(sheet.widths.value(2), 6);
    EXPECT_EQ(sheet.widths.value(3), 9);
    EXPECT_EQ(sheet.widths.value(4), 12);

    // The zero-padded numeric text becomes the number 12 in General format, in the body face and
    // size. The date-time value is written as text in the text format @, and the plain date as
    // date text rather than a number.
    const ShownCell number = sheet.cell(3, 1);
    EXPECT_TRUE(number.isNumber);
    EXPECT_EQ(number.number, 12);  // numeric text in the general format
    EXPECT_EQ(number.numberFormat, "General");
    EXPECT_EQ(number.fontName, "Noto Sans CJK SC");
    EXPECT_EQ(number.fontSize, 9);
    EXPECT_EQ(sheet.cell(3, 2).text, "2001-05-17 08:30:00");
    EXPECT_EQ(sheet.cell(3, 2).numberFormat, "@");
    EXPECT_EQ(sheet.cell(3, 3).text, "王小明");
    EXPECT_EQ(sheet.cell(3, 4).text, "2001-05-17");
    EXPECT_FALSE(sheet.cell(3, 4).isNumber);
    // Every read cell is scanned to prove the hidden column's text was written nowhere.
    for (const ShownCell &c : sheet.cells)
        EXPECT_NE(c.text, "不导出");
}

TEST_F(GridExport, EmptyDatesStayEmptyAndIsoTextsInNamedDateColumnsAreNormalised)
{
    // Column 2 and 4 hold texts as the database stores them.
    addRow(QStringLiteral("1"), QStringLiteral("甲"), QStringLiteral("2001-05-17 00:00:00"),
           QStringLiteral("2001-05-17 08:30:00"));
    addRow(QStringLiteral("2"), QStringLiteral("乙"), QVariant(), QString());
    addRow(QStringLiteral("3"), QStringLiteral("2001-05-17"), QStringLiteral("2001-05-17"), QStringLiteral("08:30"));
    // Logical columns 2 and 4 are named as date columns. The comparisons below use visual columns,
    // where the entry time is column 2 and the birth date is column 4.
    const ShownSheet sheet = write({2, 4});

    // The midnight time drops from the birth date text, while the entry time keeps its 08:30.
    EXPECT_EQ(sheet.cell(3, 4).text, "2001-05-17");
    EXPECT_EQ(sheet.cell(3, 2).text, "2001-05-17 08:30:00");
    for (int c : {2, 4}) {
        // A null value and an empty string both give an empty, non-numeric cell that still gets
        // the thin border of the block.
        const ShownCell empty = sheet.cell(4, c);
        EXPECT_TRUE(empty.text.isEmpty() && !empty.isNumber) << c;
        EXPECT_TRUE(empty.bordered("thin")) << c;  // still inside the bordered block
    }
    EXPECT_EQ(sheet.cell(5, 4).text, "2001-05-17");
    // A text that is no date in a date column is written like any other text;
    // a date-like text outside the date columns is not reformatted.
    EXPECT_EQ(sheet.cell(5, 2).text, "08:30");
    EXPECT_EQ(sheet.cell(5, 3).text, "2001-05-17");
}

// With only the number column left, title and header share one column. The title still gets its
// border, the header is centred but not bold, and column 2 has no cells at all.
TEST_F(GridExport, OneVisibleColumnHasNoBoldHeaderButKeepsItsTitleRow)
{
    for (int c : {1, 2, 4})
        view.setColumnHidden(c, true);
    addRow(QStringLiteral("0007"), QStringLiteral("甲"), QDate(2020, 1, 2), QVariant());
    const ShownSheet sheet = write();

    EXPECT_EQ(sheet.cell(1, 1).text, "幼儿基本信息");
    EXPECT_TRUE(sheet.cell(1, 1).bordered("thin"));
    EXPECT_EQ(sheet.cell(2, 1).text, "编号");
    EXPECT_FALSE(sheet.cell(2, 1).bold);
    EXPECT_EQ(sheet.cell(2, 1).horizontal, "center");
    EXPECT_EQ(sheet.cell(3, 1).number, 7);
    EXPECT_FALSE(sheet.cell(1, 2).exists);
    EXPECT_FALSE(sheet.cell(3, 2).exists);
}

TEST_F(GridExport, HundredRowsGiveABorderedBlockFromRowOneToRow102)
{
    // Every third name and every other birth date are left empty. Every cell from row 1 to row 102
    // across four columns must still exist with a thin border: title, header and 100 data rows.
    for (int r = 0; r < 100; ++r)
        addRow(QString::number(r + 1), r % 3 ? QStringLiteral("名") : QString(), r % 2 ? QVariant(QDate(2019, 1, 1)) : QVariant(),
               QVariant());
    const ShownSheet sheet = write();

    EXPECT_EQ(sheet.lastRow, 102);
    for (int r = 1; r <= 102; ++r)
        for (int c = 1; c <= 4; ++c)
            ASSERT_TRUE(sheet.cell(r, c).exists && sheet.cell(r, c).bordered("thin")) << r << "," << c;
    EXPECT_FALSE(sheet.cell(103, 1).exists);
    EXPECT_FALSE(sheet.cell(50, 5).exists);
    // The last row holds 100, the number of the hundredth added row, read back as a number.
    EXPECT_EQ(sheet.cell(102, 1).number, 100);
}

TEST_F(GridExport, ExportWritesANewFileInTheExportsFolderAndOpensIt)
{
    // The fake context records the opened paths and the message boxes. Two exports in a row must
    // give two distinct files, each opened, in the exports folder, named after the title with a
    // dash, and no message box.
    FakeContext fake;
    addRow(QStringLiteral("1"), QStringLiteral("甲"), QVariant(), QVariant());
    const QString first = TExcelObject::ExportGrid(QStringLiteral("幼儿基本信息"), view);
    const QString second = TExcelObject::ExportGrid(QStringLiteral("幼儿基本信息"), view);
    EXPECT_EQ(fake.opener->opened, QStringList({first, second}));
    EXPECT_NE(first, second);
    EXPECT_EQ(QFileInfo(first).absolutePath(), QFileInfo(ExportsFolder()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(first).fileName().startsWith("幼儿基本信息-"));
    EXPECT_TRUE(first.endsWith(".xlsx"));
    EXPECT_EQ(ReadSheet(first).cell(3, 3).text, "甲");
    EXPECT_TRUE(fake.messages->boxes.isEmpty());
    // These files sit in the real exports folder rather than a temporary one, so they are removed
    // by hand.
    QFile::remove(first);
    QFile::remove(second);
}

TEST_F(GridExport, WithoutADefaultApplicationThePlatformErrorIsShownAndTheFileKept)
{
    FakeContext fake;
    // The opener fails with this platform text. An error box shows it, an information box then
    // names the saved path, and the file stays in place.
    fake.opener->failWith = QStringLiteral("xdg-open: no method available for opening");
    addRow(QStringLiteral("1"), QStringLiteral("甲"), QVariant(), QVariant());
    const QString path = TExcelObject::ExportGrid(QStringLiteral("体检"), view);

    ASSERT_EQ(fake.messages->boxes.size(), 2);
    EXPECT_EQ(fake.messages->boxes[0].kind, BoxKind::Error);
    EXPECT_EQ(fake.messages->boxes[0].caption, "儿童营养分析");
    EXPECT_EQ(fake.messages->boxes[0].text, "xdg-open: no method available for opening");
    EXPECT_EQ(fake.messages->boxes[1].kind, BoxKind::Information);
    EXPECT_TRUE(fake.messages->boxes[1].text.contains(path));
    EXPECT_TRUE(QFileInfo::exists(path));
    QFile::remove(path);
}

TEST(QueryExport, WritesBoldDashedLabelsWidthsAndTheRowsFromRowTwo)
{
    Rows rows;
    rows.columns = QStringList{"cc", "nl", "rq", "cm", "ks", "foodid"};
    rows.values = {
        {"早餐", 3, "2024-03-04", "牛奶", "200", "0012"},
        {"午餐", 3, QVariant(), "米饭", 55.5, QVariant()},
    };
    // The last field has an empty label, and its header cell shows the column name instead.
    const QList<ExcelField> fields = {
        {"cc", "餐次", 8}, {"nl", "年龄", 6}, {"rq", "日期", 12, true}, {"cm", "菜名", 20}, {"ks", "克数", 8},
        {"foodid", QString(), 10}};
    QTemporaryDir dir;
    const QString path = dir.filePath("menu.xlsx");
    TExcelObject(QStringLiteral("菜谱")).writeQuery(path, rows, fields);
    const ShownSheet sheet = ReadSheet(path);

    // Row 1 holds the labels in bold with dashed borders, and each column takes its field's width
    // exactly as given.
    const QStringList labels{"餐次", "年龄", "日期", "菜名", "克数", "foodid"};
    const QList<double> widths{8, 6, 12, 20, 8, 10};
    for (int c = 1; c <= 6; ++c) {
        EXPECT_EQ(sheet.cell(1, c).text, labels.at(c - 1));
        EXPECT_TRUE(sheet.cell(1, c).bold);
        EXPECT_TRUE(sheet.cell(1, c).bordered("dashed")) << c;
        EXPECT_EQ(sheet.widths.value(c), widths.at(c - 1));
    }
    EXPECT_TRUE(sheet.merged.isEmpty());
    EXPECT_EQ(sheet.cell(2, 1).text, "早餐");
    // Numbers and numeric texts both become numbers here: 3, the text 200, the zero-padded 0012 as
    // 12, and 55.5. A null writes no cell at all, and the data cells have no border and no bold.
    EXPECT_EQ(sheet.cell(2, 2).number, 3);
    EXPECT_EQ(sheet.cell(2, 3).text, "2024-03-04");
    EXPECT_EQ(sheet.cell(2, 5).number, 200);
    EXPECT_EQ(sheet.cell(2, 6).number, 12);
    EXPECT_EQ(sheet.cell(3, 5).number, 55.5);
    EXPECT_FALSE(sheet.cell(3, 3).exists);
    EXPECT_TRUE(sheet.cell(2, 1).unbordered());
    EXPECT_FALSE(sheet.cell(2, 1).bold);
    EXPECT_EQ(sheet.lastRow, 3);
    for (const ShownCell &c : sheet.cells)
        EXPECT_NE(c.text, "菜谱");  // the query export writes no title
}

TEST(QueryExport, AFieldMissingFromTheRowsIsAnErrorAndLeavesNoFile)
{
    FakeContext fake;
    Rows rows;
    rows.columns = QStringList{"a"};
    rows.values = {{1}};
    // The matching names in the temporary folder are listed before and after the export, so any
    // file left behind by the failed export would show up.
    const QString before = QDir::temp().entryList({"缺字段的菜谱-*"}).join(',');
    // The field b is not among the row columns, so ExportQuery throws. The names match before and
    // after, and nothing is opened.
    EXPECT_THROW(TExcelObject::ExportQuery(QStringLiteral("缺字段的菜谱"), rows, {{"b", "B", 5}}), std::runtime_error);
    EXPECT_EQ(QDir::temp().entryList({"缺字段的菜谱-*"}).join(','), before);
    EXPECT_TRUE(fake.opener->opened.isEmpty());
}

struct NumberCase {
    const char *text;
    bool isNumber;
    double value;
};

class GeneralFormat : public ::testing::TestWithParam<NumberCase> {};

// Surrounding blanks, a sign, a leading or trailing point and an exponent are accepted. Commas,
// dates, hex, full-width digits, a bare sign or point, a dangling e and an exponent that overflows
// are rejected.
TEST_P(GeneralFormat, TurnsOnlyPlainNumericTextsIntoNumbers)
{
    const NumberCase c = GetParam();
    const auto n = GeneralNumber(QString::fromUtf8(c.text));
    ASSERT_EQ(n.has_value(), c.isNumber) << c.text;
    if (c.isNumber) {
        EXPECT_DOUBLE_EQ(*n, c.value) << c.text;
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, GeneralFormat,
                         ::testing::Values(NumberCase{"0012", true, 12}, NumberCase{" 1.50 ", true, 1.5},
                                           NumberCase{"-3", true, -3}, NumberCase{"+.5", true, 0.5},
                                           NumberCase{"1e3", true, 1000}, NumberCase{"7.", true, 7},
                                           NumberCase{"", false, 0}, NumberCase{"-", false, 0},
                                           NumberCase{".", false, 0}, NumberCase{"12a", false, 0},
                                           NumberCase{"1e", false, 0}, NumberCase{"1,5", false, 0},
                                           NumberCase{"2001-05-17", false, 0}, NumberCase{"0x1F", false, 0},
                                           NumberCase{"1e999", false, 0}, NumberCase{"１２", false, 0}));

struct DateCase {
    QVariant value;
    const char *shown;  // nullptr: not a date
};

class DateValues : public ::testing::TestWithParam<DateCase> {};

// DateValue accepts a QDate, a QDateTime and ISO texts with a space or a T before the time.
// DateText drops a midnight time and adds missing seconds. An impossible date, trailing text,
// another field order, null, empty text and an invalid QDate give no value.
TEST_P(DateValues, AreShownWithTimeOnlyWhenNotMidnight)
{
    const DateCase c = GetParam();
    const auto d = DateValue(c.value);
    ASSERT_EQ(d.has_value(), c.shown != nullptr) << c.value.toString().toStdString();
    if (c.shown) {
        EXPECT_EQ(DateText(*d), QString::fromUtf8(c.shown));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, DateValues,
    ::testing::Values(DateCase{QDate(2001, 5, 17), "2001-05-17"},
                      DateCase{QDateTime(QDate(2001, 5, 17), QTime(8, 30)), "2001-05-17 08:30:00"},
                      DateCase{QDateTime(QDate(2001, 5, 17), QTime(0, 0)), "2001-05-17"},
                      DateCase{QStringLiteral("2001-05-17"), "2001-05-17"},
                      DateCase{QStringLiteral("2001-05-17 00:00:00"), "2001-05-17"},
                      DateCase{QStringLiteral("2001-05-17T08:30:05"), "2001-05-17 08:30:05"},
                      DateCase{QStringLiteral("2001-05-17 08:30"), "2001-05-17 08:30:00"},
                      DateCase{QVariant(), nullptr}, DateCase{QString(), nullptr},
                      DateCase{QStringLiteral("2001-02-30"), nullptr}, DateCase{QStringLiteral("2001-05-17x"), nullptr},
                      DateCase{QStringLiteral("17.05.2001"), nullptr}, DateCase{QDate(), nullptr}));

}  // namespace
