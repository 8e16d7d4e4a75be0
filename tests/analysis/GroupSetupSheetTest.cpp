/*
 * Tests PrintSetupSheet, which fills the Word template in the 打印模板 folder with the grid's set-up
 * and cells, writes 1.docx beside it and hands that file to the fake opener. The fixture copies
 * the template into a temporary folder and types a set-up. The tests check the filled placeholders
 * and the cell table, and the messages shown when opening fails or the template is missing.
 */
#include "GroupFixture.h"

#include "analysis/SetupSheet.h"
#include "output/DocxSheet.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class SetupSheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(dir.path()).mkpath("打印模板");
        ASSERT_TRUE(QFile::copy(sourceDir() + "/resources/打印模板/word.docx", templatePath()));
        grid.reset(fake.clock->today());
        grid.setAgeFrom(3);
        grid.setAgeTo(4);
        grid.setMealIncluded(1, true);
        grid.setCoefficient(3, 5);
        grid.setCoefficient(1, 5);
        grid.editCell(18, 2, "30");
        grid.editCell(18, 3, "7");
        grid.editCell(19, 6, "12");
        grid.editCell(12, 2, "9");  // a hidden block is copied as well
    }

    QString templatePath() const { return dir.filePath("打印模板/word.docx"); }

    QTemporaryDir dir;
    // Members are built in declaration order, so dir exists before fake uses its path.
    FakeContext fake{dir.path()};
    AttendanceGrid grid;
};

TEST_F(SetupSheet, PlaceholdersAndGridAreWrittenIntoOneDocx)
{
    const QString path = PrintSetupSheet(grid);
    EXPECT_EQ(path, dir.filePath("打印模板/1.docx"));
    EXPECT_EQ(fake.opener->opened, QStringList({path}));

    DocxSheet written;
    written.open(path);
    const QString text = written.text();
    for (const char *filled : {"2026-03-02", "2026-03-06", "早餐20", "早点5", "午餐30", "午点5", "晚餐30", "晚点0",
                               "剩余10"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(filled))) << filled;
    // No '#' is left in the text, so every placeholder was replaced.
    EXPECT_FALSE(text.contains(u'#')) << text.toStdString();
    ASSERT_GE(written.tableCount(), 2);
    // The second table holds every grid cell, including the hidden block typed at row 12.
    for (int r = 0; r < kAttendanceRows; ++r)
        for (int c = 0; c < kAttendanceColumns; ++c)
            ASSERT_EQ(written.cellText(1, r, c), grid.cell(r, c)) << r << "," << c;
    EXPECT_EQ(written.cellText(1, 18, 2), "30");
    EXPECT_EQ(written.cellText(1, 23, 8), "9.95");  // 6 + 0.35 and 3.6 of age 3
    EXPECT_EQ(written.cellText(1, 17, 0), "   2岁    ");
}

TEST_F(SetupSheet, FailuresAreReportedInTheSystemsWords)
{
    fake.opener->failWith = "no application";
    EXPECT_EQ(StopText(fake, [&] { PrintSetupSheet(grid); }), "您没安装word");
    // The document is written before it is opened, so it remains even when opening fails.
    EXPECT_TRUE(QFile::exists(dir.filePath("打印模板/1.docx")));

    QFile::remove(templatePath());
    EXPECT_EQ(StopText(fake, [&] { PrintSetupSheet(grid); }), "未加载打印模板");
}

}  // namespace
