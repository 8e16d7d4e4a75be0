/*
 * Tests the menu template window TTemplateFrm, the recommended-menu picture window TReMenuFrm, and
 * the functions behind them that query and load menu templates and locate each age group's
 * picture. The windows run against a FakeContext whose fakes record messages, print previews and
 * opened files, so tests inspect those records. The template window tests also use a temporary
 * database seeded with rows for several groups. Tests press the age group, print, sheet and browse
 * buttons, then check the model's rows, the status line, which buttons are enabled and what the
 * fakes recorded.
 */
#include "FoodFixture.h"

#include "data/Csv.h"
#include "food/MenuPicture.h"
#include "food/MenuTemplates.h"
#include "food/TReMenuFrm.h"
#include "food/TTemplateFrm.h"
#include "output/ListGrid.h"
#include "output/RowsModel.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <cmath>

namespace {

class MenuTemplateWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        Database &db = t.db();
        // Seeds 3岁半 with rice, 小白菜 and salt at 0 kg, gives 3岁 and 1-2岁 one row each, and adds one
        // row whose group name ends in a space. 3岁半 later lists two rows with 63.00 for 小白菜, so
        // neither the zero-weight salt nor the padded name's 0.07 is shown.
        for (const auto &[id, name, group, kg] :
             {std::tuple{"012101", "粳米", "3岁半", 0.05}, std::tuple{"045120", "小白菜", "3岁半", 0.063},
              std::tuple{"209001", "食盐", "3岁半", 0.0}, std::tuple{"012101", "粳米", "3岁", 0.045},
              std::tuple{"012101", "粳米", "1-2岁", 0.04}, std::tuple{"045120", "小白菜", "3岁半 ", 0.07}})
            db.exec("insert into MenuTemplate (foodid, foodName, Name, foodgross) values (?, ?, ?, ?)",
                    {id, name, group, kg});
        // Shown after seeding, so the first list, for button 0's group, already sees the rows.
        w.show();
    }

    void choose(int group)
    {
        // Clicks a group button by index; index 4 is 3岁半, as the first test asserts, and 9 is a
        // group without rows.
        w.ageGroups()->button(group)->click();
    }

    FakeContext fake{programDir()};
    TempDatabase t;
    TTemplateFrm w;
};

TEST_F(MenuTemplateWindow, ListsTheChosenGroupsFoodsInGrams)
{
    EXPECT_TRUE(w.ageGroups()->button(0)->isChecked());
    // Button 0's group, 1-2岁 as the printed report later shows, has one seeded row.
    EXPECT_EQ(w.model()->rowCount(), 1);
    choose(4);
    ASSERT_EQ(w.ageGroups()->chosenName(), "3岁半");
    ASSERT_EQ(w.model()->rowCount(), 2);
    // foodgross is stored in kg and listed in grams with two decimals: 0.05 gives 50.00 and 0.063
    // gives 63.00.
    EXPECT_EQ(w.model()->displayText(0, 2), "50.00");
    EXPECT_EQ(w.model()->displayText(1, 1), "小白菜");
    EXPECT_EQ(w.model()->displayText(1, 2), "63.00");
    EXPECT_EQ(w.model()->value(0, "foodid").toString(), "012101");
    EXPECT_EQ(w.model()->columnCount(), 3);
    EXPECT_EQ(w.model()->headerData(2, Qt::Horizontal).toString(), "摄入量(克/每日/人)");
    EXPECT_EQ(w.statusLine()->text(), "当前查询共有2条纪录");
}

TEST_F(MenuTemplateWindow, PrintIsEnabledByABrowseWithRowsOnly)
{
    EXPECT_TRUE(w.printButton()->isEnabled());
    // Printing sends one report to the preview fake and disables both print buttons until the next
    // browse with rows.
    w.printButton()->click();
    ASSERT_EQ(fake.preview->reports.size(), 1);
    EXPECT_TRUE(fake.preview->reports.first().plainText.contains("1-2岁"));
    EXPECT_TRUE(fake.preview->reports.first().plainText.contains("40.00"));
    EXPECT_FALSE(w.printButton()->isEnabled());
    EXPECT_FALSE(w.toolPrintButton()->isEnabled());

    // A group without rows leaves 打印 as it is; the list checks still apply.
    choose(9);
    // A group without rows shows the empty status; print was already off and stays off.
    EXPECT_EQ(w.statusLine()->text(), "无此条件纪录");
    EXPECT_FALSE(w.printButton()->isEnabled());
    // Exporting an empty list is refused with a message.
    w.sheetButton()->click();
    EXPECT_EQ(fake.messages->last(), "没有可导出的数据！");

    // Choosing a group with rows enables print again. The tool button then prints that group's
    // rows, and the only message so far is the earlier export refusal.
    choose(4);
    EXPECT_TRUE(w.printButton()->isEnabled());
    w.toolPrintButton()->click();
    ASSERT_EQ(fake.preview->reports.size(), 2);
    const QString printed = fake.preview->reports.last().plainText;
    EXPECT_TRUE(printed.contains("3岁半")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("小白菜"));
    EXPECT_TRUE(printed.contains("63.00"));
    EXPECT_TRUE(fake.messages->texts().size() == 1);

    choose(9);
    EXPECT_FALSE(w.printButton()->isEnabled());
    // Browsing a group without rows keeps print disabled.
    w.browseButton()->click();
    EXPECT_FALSE(w.printButton()->isEnabled());
}

TEST_F(MenuTemplateWindow, ExportsTheListAsASheet)
{
    // Export writes a file and hands its path to the opener fake; the test deletes the file
    // afterwards.
    w.sheetButton()->click();
    ASSERT_EQ(fake.opener->opened.size(), 1);
    EXPECT_TRUE(QFile::exists(fake.opener->opened.first()));
    QFile::remove(fake.opener->opened.first());
    // Once the window is closed, the same click is refused with a different message from the one
    // for an empty list.
    w.close();
    w.sheetButton()->click();
    EXPECT_EQ(fake.messages->last(), "请先查询出要导出的数据");
}

class RecommendedMenu : public ::testing::Test {
protected:
    FakeContext fake{programDir()};
    TReMenuFrm w;
};

TEST_F(RecommendedMenu, ShowsTheGroupsPictureAndPrintsOnlyIt)
{
    w.show();
    // Showing the window loads the first group's picture from PICTURES under the program
    // directory.
    EXPECT_TRUE(w.pictureFile().endsWith("/PICTURES/age1-2_menu.jpg"));
    ASSERT_NE(w.picture()->pixmap().width(), 0);
    EXPECT_TRUE(w.printButton()->isEnabled());

    w.ageGroups()->button(7)->click();  // 5岁
    EXPECT_TRUE(w.pictureFile().endsWith("/PICTURES/age5_menu.jpg"));
    w.printButton()->click();
    ASSERT_EQ(fake.preview->reports.size(), 1) << fake.messages->texts().join(" | ").toStdString();
    const QString html = fake.preview->reports.first().html;
    // Collects every img source in the printed HTML; there must be exactly one, the chosen group's
    // picture.
    const QRegularExpression image(QStringLiteral("<img[^>]*src=\"([^\"]*)\""));
    QStringList sources;
    for (auto it = image.globalMatch(html); it.hasNext();)
        sources << it.next().captured(1);
    ASSERT_EQ(sources.size(), 1) << html.toStdString();
    EXPECT_TRUE(sources.first().endsWith("age5_menu.jpg"));
    // The report carries a print time that the test can compare word for word.
    EXPECT_TRUE(fake.preview->reports.first().plainText.contains("打印时间：2026-03-07 09:05:41"));
    EXPECT_FALSE(w.printButton()->isEnabled());

    // Browsing re-enables print after a print turned it off.
    w.browseButton()->click();
    EXPECT_TRUE(w.printButton()->isEnabled());
}

TEST_F(RecommendedMenu, AMissingPictureKeepsThePreviousOne)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("PICTURES"));
    ASSERT_TRUE(QFile::copy(programDir() + "/PICTURES/age1-2_menu.jpg", dir.filePath("PICTURES/age1-2_menu.jpg")));
    // The program directory now holds only the first group's picture and no print template.
    fake.context().programDir = dir.path();
    w.show();
    w.printButton()->click();  // no template here: nothing printed
    EXPECT_EQ(fake.messages->last(), "未加载打印模板");
    fake.messages->clear();

    // Group 1's picture is missing: one error box names the file, and the picture path and print
    // button stay as they were.
    w.ageGroups()->button(1)->click();
    ASSERT_EQ(fake.messages->boxes.size(), 1);
    EXPECT_EQ(fake.messages->boxes.first().kind, BoxKind::Error);
    EXPECT_TRUE(fake.messages->last().contains("age2_menu.jpg"));
    EXPECT_TRUE(w.pictureFile().endsWith("age1-2_menu.jpg"));
    EXPECT_TRUE(w.printButton()->isEnabled());  // as it was
}

TEST(MenuTemplates, QueryAndStatus)
{
    FakeContext fake;
    TempDatabase t;
    // 0.0125 kg reads back as foodgross_cal 12.5 grams; the group name must match exactly, so "4"
    // finds nothing.
    t.db().exec("insert into MenuTemplate (foodid, foodName, Name, foodgross) values ('1', 'a', '4岁', 0.0125)");
    const Rows rows = QueryMenuTemplate(t.db(), "4岁");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_DOUBLE_EQ(rows.at(0, "foodgross_cal").toDouble(), 12.5);
    EXPECT_EQ(QueryMenuTemplate(t.db(), "4").size(), 0);
    EXPECT_EQ(MenuTemplateStatus(0), "无此条件纪录");
    EXPECT_EQ(MenuTemplateStatus(12), "当前查询共有12条纪录");
    // Without the table the query fails, and RunGuarded turns the failure into one error message.
    t.db().exec("drop table MenuTemplate");
    RunGuarded([&] { QueryMenuTemplate(t.db(), "4岁"); });
    EXPECT_EQ(fake.messages->texts(), QStringList{"查询食物模板信息时产生错误！"});
}

TEST(ShippedMenuTemplates, LoadIntoTheDatabaseAndRefuseUnknownFoods)
{
    FakeContext fake;
    TempDatabase t;
    QTemporaryDir dir;
    // Each call rewrites m.csv with the header and the given rows and returns its path.
    const auto write = [&](const QByteArray &content) {
        QFile f(dir.filePath("m.csv"));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write("Name,foodid,foodName,foodgross\n" + content);
        return f.fileName();
    };
    InsertFood(t.db(), "012101", "粳米（标一）", "jm(by)");
    // 0.055 kg loads and lists as 55 grams.
    LoadMenuTemplates(t.db(), write("3岁,012101,粳米（标一）,0.055\n"));
    EXPECT_EQ(ColumnValues(QueryMenuTemplate(t.db(), "3岁"), "foodgross_cal"), QStringList{"55"});

    // Each bad row is refused on its own: an id missing from the food table, a name that differs
    // from the table's, a group outside the age groups, and a weight that is not a number.
    for (const QByteArray &bad : {QByteArray("3岁,012199,粳米（标一）,0.05\n"), QByteArray("3岁,012101,粳米,0.05\n"),
                                  QByteArray("7岁,012101,粳米（标一）,0.05\n"),
                                  QByteArray("3岁,012101,粳米（标一）,五十\n")})
        EXPECT_THROW(LoadMenuTemplates(t.db(), write(bad)), std::runtime_error) << bad.constData();
}

TEST(ShippedMenuPictures, OneJpegPerAgeGroup)
{
    FakeContext fake(programDir());
    // AgeGroupPicturePath looks in the program directory the FakeContext was built with.
    for (int i = 0; i < AgeGroups().size(); ++i) {
        QImageReader reader(AgeGroupPicturePath(i));
        EXPECT_EQ(reader.format(), "jpeg") << AgeGroups().at(i).pictureFile.toStdString();
        EXPECT_EQ(reader.size(), QSize(720, 960)) << AgeGroups().at(i).pictureFile.toStdString();
    }
}

}  // namespace
