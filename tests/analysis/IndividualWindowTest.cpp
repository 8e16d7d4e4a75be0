/*
 * Drives the individual analysis through its widgets: a chooser form takes a child's number and
 * opens the analysis window, whose entry frame, consumption list, nutrient bars, examination panel
 * and buttons are then checked. The fixture builds on a prepared database, adds examinations,
 * points the window's food-map folder into a temporary directory and shows the chooser, and every
 * test reaches the analysis window only through choose(). Message boxes, the food picker, file
 * dialogs and the print preview are fakes whose recorded texts, paths and reports the tests preset
 * or read. Each bar compares the intake divided by the days box with the child's standard.
 */
#include "IndividualFixture.h"

#include "output/BusyPanel.h"
#include "analysis/ConsumptionEntryFrame.h"
#include "analysis/ConsumptionListView.h"
#include "analysis/ExaminationPanel.h"
#include "analysis/IndividualFoodMap.h"
#include "analysis/NutrientBarChart.h"
#include "analysis/TGerenForm.h"
#include "analysis/Tfenbuform.h"
#include "analysis/TgerenfenForm.h"
#include "analysis/TjieguoForm.h"
#include "output/RowsModel.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

class IndividualWindow : public IndividualDatabase {
protected:
    void SetUp() override
    {
        IndividualDatabase::SetUp();
        InsertGirlsExaminations(db());
        chooser = std::make_unique<TGerenForm>();
        // The food-map folder is set before any test saves or opens, so saved recipes land inside
        // the temporary home.
        w()->setFoodMapDirectory(home.filePath("ysfx/food"));
        chooser->show();
    }

    // Reached through the chooser on each call rather than kept in a field.
    TgerenfenForm *w() const { return chooser->analysisWindow(); }
    ConsumptionEntryFrame *entry() const { return w()->entry(); }
    // The number of entries shown, counted as rows of the list view's model.
    int listed() const { return w()->list()->model()->rowCount(); }

    // Types a number into "选择编号" and presses "确定(&O)".
    void choose(const char *number)
    {
        // Cleared first because the chooser stays open after a failed number, so a second choose()
        // would otherwise type after the old digits.
        chooser->numberBox()->clear();
        TypeText(chooser->numberBox(), QString::fromUtf8(number));
        chooser->okButton()->click();
    }

    // The three days as after a change of the list, over three days.
    void listThreeDays()
    {
        // Writes the three-day fixture straight into the database and emits listChanged so the
        // window reloads it as if the entry frame had changed it; stepBy(2) then takes the days
        // from their starting 1 to 3.
        ConsumptionList::Replace(db(), FixtureThreeDays());
        emit entry()->listChanged();
        w()->daysBox()->stepBy(2);
    }

    QTemporaryDir home;
    std::unique_ptr<TGerenForm> chooser;
};

TEST_F(IndividualWindow, ChooserOpensTheAnalysisWhichClosesBoth)
{
    EXPECT_EQ(chooser->windowTitle(), "选择编号");
    EXPECT_TRUE(chooser->okButton()->isDefault());
    // An unknown number leaves the analysis window hidden and shows only that one message.
    choose("9999");
    EXPECT_EQ(fake.messages->texts(), QStringList({"无此编号!"}));
    EXPECT_FALSE(w()->isVisible());

    // An old list in food is emptied when the window opens.
    ConsumptionList::Replace(db(), FixtureThreeDays().mid(0, 1));
    fake.messages->clear();
    // Opening 0007 must clear the one-entry list stored just above: both the view and the stored
    // list end up empty.
    choose("0007");
    ASSERT_TRUE(w()->isVisible());
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(w()->windowTitle(), "个体分析");
    EXPECT_EQ(w()->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(fake.messages->boxes.isEmpty()) << fake.messages->last().toStdString();
    EXPECT_EQ(w()->numberLabel()->text(), "0007");
    EXPECT_EQ(w()->nameLabel()->text(), "林小雨");
    EXPECT_EQ(w()->sexLabel()->text(), "女");
    EXPECT_EQ(w()->ageLabel()->text(), "4");
    EXPECT_EQ(w()->daysBox()->value(), 1);
    EXPECT_FALSE(w()->standardNote()->isVisible());
    EXPECT_EQ(listed(), 0);
    EXPECT_EQ(ConsumptionList::Load(db()).size(), 0);
    // With nothing listed the protein caption reads 0.00.
    EXPECT_EQ(w()->bars()->caption(kProtein), "0.00");
    EXPECT_EQ(w()->bars()->title(), "食谱营养素含量与RNA");
    EXPECT_EQ(w()->bars()->subtitle(), "标准比较图");
    EXPECT_EQ(w()->list()->model()->columns().at(2).caption, "单价");
    // The latest examination beside the intake, the worrying values marked.
    EXPECT_EQ(w()->examinationPanel()->value("体检日期"), "2026-02-10");
    EXPECT_EQ(w()->examinationPanel()->value("身高别体重"), "低");
    EXPECT_TRUE(w()->examinationPanel()->isMarked("身高别体重"));
    EXPECT_FALSE(w()->examinationPanel()->isMarked("年龄别身高"));
    EXPECT_FALSE(w()->examinationPanel()->emptyLabel()->isVisible());

    // 增加 without an equivalent-persons check: 1 公斤 of milk is 30 g of protein a day.
    fake.picker->results = {{QString(), "牛奶"}};
    // pickFood takes the preset picker result 牛奶, run through RunGuarded.
    RunGuarded([&] { entry()->pickFood(); });
    TypeText(entry()->amountBox(), "1");
    TypeText(entry()->priceBox(), "6");
    entry()->addButton()->click();
    EXPECT_TRUE(fake.messages->boxes.isEmpty()) << fake.messages->last().toStdString();
    ASSERT_EQ(listed(), 1);
    // The footer totals the price, 1 kg at 6 giving 6.00, and a protein ratio of 1.00 draws a bar
    // of length 100.
    EXPECT_EQ(w()->list()->footerText(), "6.00");
    EXPECT_EQ(w()->bars()->caption(kProtein), "1.00");
    EXPECT_EQ(w()->bars()->barLength(kProtein), 100);

    // The days change only by their arrows; every change recomputes.
    TypeText(w()->daysBox(), "9");
    EXPECT_EQ(w()->daysBox()->value(), 1);
    // Two days halve the daily figure: 30 g over 2 days is 15.00 a day, so the caption falls from
    // 1.00 to 0.50.
    w()->daysBox()->stepUp();
    EXPECT_EQ(w()->bars()->caption(kProtein), "0.50");
    const QRect bar = w()->bars()->barArea(kProtein);
    // Clicks 3 pixels inside the left edge of the now half-length protein bar, which opens its
    // evaluation window.
    QTest::mouseClick(w()->bars(), Qt::LeftButton, {}, QPoint(bar.left() + 3, bar.center().y()));
    ASSERT_TRUE(w()->bars()->evaluationWindow()->isVisible());
    EXPECT_EQ(w()->bars()->evaluationWindow()->contentLabel()->text(), "15.00");
    EXPECT_EQ(w()->bars()->evaluationWindow()->ratioLabel()->text(), "0.50");
    w()->bars()->evaluationWindow()->close();

    // "退出" empties the list and closes both windows.
    w()->exitButton()->click();
    EXPECT_FALSE(w()->isVisible());
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_EQ(ConsumptionList::Load(db()).size(), 0);

    // Opened again: the number box is empty, the other child's header shown.
    chooser->show();
    // The chooser does not keep the previous number when shown again.
    EXPECT_TRUE(chooser->numberBox()->text().isEmpty());
    choose("0008");
    EXPECT_EQ(w()->nameLabel()->text(), "王大力");
    EXPECT_EQ(listed(), 0);
    // For 0008 the examination panel shows its empty label instead of values.
    EXPECT_TRUE(w()->examinationPanel()->emptyLabel()->isVisible());
    // The back button, like exit, hides the chooser as well.
    w()->backButton()->click();
    EXPECT_FALSE(chooser->isVisible());
}

TEST_F(IndividualWindow, ChildWithoutStandardGetsTheNoteAndNoBars)
{
    // 0010, aged 10, still gets the window, but with one message and the standard note since no
    // recommended intake fits.
    choose("0010");
    ASSERT_TRUE(w()->isVisible());
    EXPECT_EQ(fake.messages->texts(), QStringList({"没有该年龄/性别的推荐摄入量标准"}));
    EXPECT_TRUE(w()->standardNote()->isVisible());
    EXPECT_EQ(w()->ageLabel()->text(), "10");
    listThreeDays();
    // Only shown bars are checked: each has a dash caption and zero length whatever the three days
    // contain.
    for (int n = 0; n < kNutrientCount; ++n)
        if (w()->bars()->isBarShown(n)) {
            EXPECT_EQ(w()->bars()->caption(n), "—") << n;
            EXPECT_EQ(w()->bars()->barLength(n), 0) << n;
        }
    // Closing the window directly acts like exit: the chooser is hidden and the stored list
    // emptied.
    w()->close();
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_EQ(ConsumptionList::Load(db()).size(), 0);
}

TEST_F(IndividualWindow, PrintPiesSaveAndOpenThroughTheSeams)
{
    // With an empty list, print, pies and save each answer with their own message instead of
    // acting.
    choose("0007");
    w()->printButton()->click();
    EXPECT_EQ(fake.messages->texts(), QStringList({"请先增加食谱！"}));
    w()->pieButton()->click();
    EXPECT_EQ(fake.messages->last(), "您未加入食物!");
    w()->saveButton()->click();
    EXPECT_EQ(fake.messages->last(), "食谱不能为空");

    listThreeDays();
    EXPECT_EQ(w()->daysBox()->value(), 3);
    // The three fixture days average to a protein ratio of 1.83, and 17.43 is the footer total of
    // their prices.
    EXPECT_EQ(w()->bars()->caption(kProtein), "1.83");
    EXPECT_EQ(w()->list()->footerText(), "17.43");

    // The report as the preview receives it.
    w()->printButton()->click();
    // The fake preview records exactly one report per print.
    ASSERT_EQ(fake.preview->reports.size(), 1);
    const CapturedReport &report = fake.preview->reports.first();
    EXPECT_EQ(report.title, "幼儿个体营养分析报告");
    for (const char *text : {"林小雨", "4岁", "5.81/元", "182.54", "蛋白质摄入充裕。", "婴儿米粉", "60元/公斤",
                             "身高别体重 低", "2026-03-07"})
        EXPECT_TRUE(report.plainText.contains(QString::fromUtf8(text))) << text;
    // The no-standard note must not reach the report of a child who has a standard.
    EXPECT_FALSE(report.plainText.contains("没有该年龄/性别的推荐摄入量标准"));
    EXPECT_GE(report.pageCount, 1);

    // The source charts analyse the same list.
    w()->pieButton()->click();
    Tfenbuform *pies = w()->sourcesWindow();
    ASSERT_TRUE(pies->isVisible());
    // The busy panel shows its text while the source charts are open and is hidden once they
    // return.
    EXPECT_EQ(w()->busyPanel()->text(), "正  在  分  析");
    EXPECT_EQ(pies->legendTexts().size(), 6);
    pies->returnButton()->click();
    EXPECT_FALSE(w()->busyPanel()->isVisible());

    // Saved under the child's name; opened in another child's window it switches back.
    const QString path = home.filePath("ysfx/food/林小雨的食谱资料.txt");
    // The fake save dialog hands back this path, named after the child.
    fake.files->savePaths = {path};
    w()->saveButton()->click();
    ASSERT_TRUE(QFile::exists(path));
    w()->exitButton()->click();
    chooser->show();
    choose("0008");
    // A fresh window for 0008 starts at one day.
    EXPECT_EQ(w()->daysBox()->value(), 1);
    fake.messages->clear();
    fake.files->openPaths = {path};
    // Opening the saved file brings back its child's header, days, 8 rows and figures in place of
    // 0008.
    w()->openButton()->click();
    EXPECT_TRUE(fake.messages->boxes.isEmpty()) << fake.messages->last().toStdString();
    EXPECT_EQ(w()->nameLabel()->text(), "林小雨");
    EXPECT_EQ(w()->daysBox()->value(), 3);
    EXPECT_EQ(listed(), 8);
    EXPECT_EQ(w()->bars()->caption(kProtein), "1.83");
    EXPECT_EQ(w()->examinationPanel()->value("身高别体重"), "低");

    // A group analysis' file is refused and changes nothing.
    const QString group = home.filePath("ysfx/food/week.txt");
    QFile file(group);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Only the group header line is written, enough for the window to recognise and refuse the
    // file.
    file.write("[GROUPFOODMAP]\r\n");
    file.close();
    fake.files->openPaths = {group};
    w()->openButton()->click();
    EXPECT_EQ(fake.messages->last(), "选择的是群体营养分析保存的食谱，不能在个体分析中打开");
    // The rows and the child stay as they were before the refused open.
    EXPECT_EQ(listed(), 8);
    EXPECT_EQ(w()->nameLabel()->text(), "林小雨");
}

}  // namespace
