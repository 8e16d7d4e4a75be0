/*
 * Drives the group analysis window end to end through its widgets. The fixture opens a TselectForm
 * on a fresh database that holds the fixture standards. Each test types into the set-up page,
 * moves on with the next button and then works the entry frame, list, bars, pie window and report
 * of the analysis page. Message boxes, file dialogs, the food picker, the print preview and the
 * document opener are fixture fakes: the tests load their answers and paths before a click and
 * read back what they recorded. The helpers reach every page through the shown window, so they are
 * usable only after SetUp.
 */
#include "GroupFixture.h"

#include "output/BusyPanel.h"
#include "analysis/ConsumptionEntryFrame.h"
#include "analysis/ConsumptionListView.h"
#include "analysis/GroupAnalysisPage.h"
#include "analysis/GroupSetupPage.h"
#include "analysis/NutrientBarChart.h"
#include "analysis/Tfenbuform.h"
#include "analysis/TjieguoForm.h"
#include "analysis/TselectForm.h"
#include "output/ListGrid.h"
#include "output/RowsModel.h"

#include <QApplication>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Types text into a widget key by key, as the operator would.
void type(QWidget *widget, const QString &text)
{
    // Each character goes out as its own KeyPress with Qt::Key_unknown and the character as text,
    // so a widget that filters or recomputes per key reacts once per character; no release events
    // are sent.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}

// Each test gets a fresh database from GroupDatabase plus its own temporary home directory and
// window.
class GroupWindow : public GroupDatabase {
protected:
    void SetUp() override
    {
        // The base SetUp must run first, since the standards below go into the database it
        // prepares.
        GroupDatabase::SetUp();
        InsertFixtureStandards(db());
        // The second argument supplies the name of the person filling in the form;
        // ReportWordPrintBackAndExit looks for it after 填报人 in the report text.
        w = std::make_unique<TselectForm>(nullptr, [] { return QStringLiteral("张老师"); });
        // Food map files are chosen under the temporary home, where
        // SavedAnalysisOpensThroughTheDialogs writes week.txt.
        w->setFoodMapDirectory(home.filePath("ysfx/food"));
        // Shown here so that isVisible checks mean something; a later hide and show resets the
        // window.
        w->show();
    }

    GroupSetupPage *setup() const { return w->setupPage(); }
    GroupAnalysisPage *page() const { return w->analysisPage(); }
    ConsumptionEntryFrame *entry() const { return page()->entry(); }
    // Both halves are checked so that a window showing both pages, or neither, does not count as
    // being on the analysis page.
    bool onAnalysisPage() const { return page()->isVisible() && !setup()->isVisible(); }
    // Counts the rows of the list view's model, not the stored records.
    int listed() const { return page()->list()->model()->rowCount(); }

    // The fixture week typed into the set-up page (ages 3 to 5), then "下一步".
    void typeWeekAndGoOn()
    {
        // Ages are set before the cells are typed, because changing the lower age also changes
        // which rows are shown (see the last block of the first test).
        setup()->ageFromBox()->setValue(3);
        setup()->ageToBox()->setValue(5);
        for (const CellEdit &e : FixtureAttendance())
            setup()->typeCell(e.row, e.column, QString::fromUtf8(e.text));
        setup()->nextButton()->click();
    }

    // The fixture week's list, as after a change of the list.
    void listWeek()
    {
        // Writes the week straight into the database, bypassing the entry frame; the signal then
        // makes the page reload and recompute as if an entry had changed the list.
        ConsumptionList::Replace(db(), FixtureWeek());
        emit entry()->listChanged();
    }

    void doubleClick(QWidget *widget)
    {
        // A double click five pixels inside the widget, sent directly rather than through QTest,
        // with the matching global position.
        QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &click);
    }

    // The unit is an index into the unit list, and an empty price is allowed, as for the eggs
    // added in AddChangeCancelAndDeleteRecomputeTheBars.
    void pickAndType(const char *food, const char *amount, int unit, const char *price)
    {
        // The fake picker is loaded before the double click, because the click on the name box is
        // what consults it; the food name is the second field of the result.
        fake.picker->results = {{QString(), QString::fromUtf8(food)}};
        doubleClick(entry()->nameBox());
        type(entry()->amountBox(), QString::fromUtf8(amount));
        entry()->unitList()->setCurrentIndex(unit);
        type(entry()->priceBox(), QString::fromUtf8(price));
    }

    QTemporaryDir home;
    std::unique_ptr<TselectForm> w;
};

TEST_F(GroupWindow, SetupPageRecomputesOnEveryKeyAndHoldsTheCoefficients)
{
    QTableWidget *table = setup()->table();
    // The set-up grid has a fixed layout: 42 rows in blocks of days and totals, and nine columns
    // with the converted count in column 8.
    EXPECT_EQ(table->rowCount(), 42);
    EXPECT_EQ(table->columnCount(), 9);
    EXPECT_EQ(table->horizontalHeaderItem(8)->text(), "折       合");
    EXPECT_EQ(setup()->startDate()->date(), QDate(2026, 3, 2));
    EXPECT_EQ(table->item(12, 1)->text(), "2026-03-02");
    EXPECT_TRUE(table->isColumnHidden(3));  // 早点 is not included

    // Typing into a cell recomputes with every key.
    table->editItem(table->item(12, 2));
    auto *editor = table->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    // After "3" column 8 shows 0.6, and after "30" it shows 6, so the converted value scales
    // linearly (0.2 per person here); total row 17 follows because this is the only cell filled.
    type(editor, "3");
    EXPECT_EQ(table->item(12, 8)->text(), "0.6");
    type(editor, "0");
    EXPECT_EQ(table->item(12, 8)->text(), "6");
    EXPECT_EQ(table->item(17, 8)->text(), "6");
    EXPECT_EQ(editor->text(), "30");
    // A key that is not a digit raises one 输入错误 message, yet the cell still takes the editor's
    // text "30x".
    type(editor, "x");
    EXPECT_EQ(fake.messages->texts(), QStringList({"输入错误"}));
    EXPECT_EQ(table->item(12, 2)->text(), "30x");

    // Coefficients change by their arrows only and never sum above 100.
    QSpinBox *lunch = setup()->coefficientBox(2);
    // Typing into the coefficient box is ignored and the value stays 30; only the arrows change
    // it.
    lunch->selectAll();
    type(lunch, "5");
    EXPECT_EQ(lunch->value(), 30);
    // Eleven steps from 30 stop at 40, where the remainder box reaches 0; steps that would push
    // the sum above 100 have no effect.
    for (int i = 0; i < 11; ++i)
        lunch->stepUp();
    EXPECT_EQ(lunch->value(), 40);
    EXPECT_EQ(setup()->remainderBox()->text(), "0");

    // Changing the start date moves the end date and the dates of every block.
    setup()->startDate()->setDate(QDate(2026, 2, 26));
    EXPECT_EQ(setup()->endDate()->date(), QDate(2026, 3, 2));
    EXPECT_EQ(table->item(40, 1)->text(), "2026-03-02");

    // Without per-day input only the total rows of the visible ages remain.
    setup()->perDayBox()->setChecked(false);
    EXPECT_TRUE(table->isRowHidden(12));
    EXPECT_FALSE(table->isRowHidden(17));
    EXPECT_TRUE(table->isRowHidden(5));  // age 0 is outside 2 to 6
    // Changing the lower age turns per-day input back on, which is why row 17 is now hidden and
    // row 18 is shown.
    setup()->ageFromBox()->setValue(3);
    EXPECT_TRUE(setup()->perDayBox()->isChecked());
    EXPECT_TRUE(table->isRowHidden(17));
    EXPECT_FALSE(table->isRowHidden(18));
}

TEST_F(GroupWindow, NextStepWithoutPersonsGoesOnAndRefusesFoods)
{
    // With no persons typed, the next step warns with 没有加入人数 but still opens the analysis page;
    // the bars then have no value and show "—".
    setup()->nextButton()->click();
    EXPECT_EQ(fake.messages->texts(), QStringList({"没有加入人数"}));
    EXPECT_TRUE(onAnalysisPage());
    EXPECT_EQ(page()->personsLabel()->text(), "折合人数:0");
    EXPECT_EQ(page()->bars()->caption(kProtein), "—");
    EXPECT_FALSE(page()->busyPanel()->isVisible());

    pickAndType("牛奶", "2", 0, "3");
    EXPECT_EQ(entry()->nameBox()->text(), "牛奶");
    fake.messages->clear();
    // A food is refused while the converted count is 0, so nothing reaches the list.
    entry()->addButton()->click();
    EXPECT_EQ(fake.messages->texts(), QStringList({"折合人数不能为0"}));
    EXPECT_EQ(listed(), 0);
}

TEST_F(GroupWindow, AddChangeCancelAndDeleteRecomputeTheBars)
{
    typeWeekAndGoOn();
    EXPECT_TRUE(fake.messages->boxes.isEmpty());
    // The fixture attendance converts to 258 persons; the change button stays hidden until a row
    // is loaded.
    EXPECT_EQ(page()->personsLabel()->text(), "折合人数:258");
    EXPECT_FALSE(entry()->changeButton()->isVisible());

    // The boxes take digits and one point; a third decimal is taken back.
    type(entry()->amountBox(), "-+a ，e1.234");
    EXPECT_EQ(entry()->amountBox()->text(), "1.23");
    EXPECT_EQ(fake.messages->texts(), QStringList({"小数点最多保留两位"}));
    entry()->amountBox()->clear();
    fake.messages->clear();

    // 100 公斤 of milk at 3 元/公斤: 3000 g of protein for 258 children, 0.39 of 30 g.
    pickAndType("牛奶", "100", 1, "3");
    // Unit index 1 prices per 斤 and index 0 per 公斤; the label follows the unit list.
    EXPECT_EQ(entry()->priceUnitLabel()->text(), "元/斤");
    entry()->unitList()->setCurrentIndex(0);
    EXPECT_EQ(entry()->priceUnitLabel()->text(), "元/公斤");
    entry()->addButton()->click();
    EXPECT_TRUE(fake.messages->boxes.isEmpty());
    ASSERT_EQ(listed(), 1);
    // The footer is the price total: 100 公斤 × 3 元 = 300.00.
    EXPECT_EQ(page()->list()->footerText(), "300.00");
    EXPECT_EQ(page()->bars()->caption(kProtein), "0.39");
    // A click on a bar shows that nutrient's figures of this computation.
    const QRect bar = page()->bars()->barArea(kProtein);
    QTest::mouseClick(page()->bars(), Qt::LeftButton, {}, QPoint(bar.left() + 3, bar.center().y()));
    ASSERT_TRUE(page()->bars()->evaluationWindow()->isVisible());
    // 3000 g / 258 = 11.627 g per child, shown as 11.63 against the standard of 30.00; 11.63 / 30
    // ≈ 0.39 is the bar caption.
    EXPECT_EQ(page()->bars()->evaluationWindow()->contentLabel()->text(), "11.63");
    EXPECT_EQ(page()->bars()->evaluationWindow()->standardLabel()->text(), "30.00");
    page()->bars()->evaluationWindow()->close();
    // The boxes are cleared after a successful add.
    EXPECT_TRUE(entry()->nameBox()->text().isEmpty());
    EXPECT_TRUE(entry()->amountBox()->text().isEmpty());

    // A double click loads the row for a change.
    emit page()->list()->grid()->rowActivated(0);
    EXPECT_TRUE(entry()->changeButton()->isVisible());
    EXPECT_TRUE(entry()->cancelButton()->isVisible());
    EXPECT_FALSE(entry()->addButton()->isVisible());
    EXPECT_FALSE(entry()->deleteButton()->isVisible());
    EXPECT_EQ(entry()->nameBox()->text(), "牛奶");
    EXPECT_EQ(entry()->amountBox()->text(), "100");
    EXPECT_EQ(entry()->priceBox()->text(), "3");
    entry()->amountBox()->clear();
    type(entry()->amountBox(), "50");
    entry()->changeButton()->click();
    // Amounts are stored in grams, so 50 公斤 becomes 50000; the protein bar falls to 1500 / 258 /
    // 30 ≈ 0.19 and the footer to 150.00.
    EXPECT_DOUBLE_EQ(stored().value(0).sheru, 50000);
    EXPECT_EQ(page()->bars()->caption(kProtein), "0.19");
    EXPECT_EQ(page()->list()->footerText(), "150.00");
    EXPECT_TRUE(entry()->addButton()->isVisible());

    // Cancel writes nothing.
    emit page()->list()->grid()->rowActivated(0);
    // Cancel discards the typed 70, clears the boxes and brings the delete button back.
    entry()->amountBox()->setText("70");
    entry()->cancelButton()->click();
    EXPECT_DOUBLE_EQ(stored().value(0).sheru, 50000);
    EXPECT_TRUE(entry()->amountBox()->text().isEmpty());
    EXPECT_TRUE(entry()->deleteButton()->isVisible());

    // Delete: "no" keeps the row, "yes" deletes every selected row.
    pickAndType("鸡蛋", "5", 3, "");
    entry()->addButton()->click();
    ASSERT_EQ(listed(), 2);
    page()->list()->grid()->selectAll();
    fake.messages->clear();
    // Answers are taken in order. The first "no" keeps both rows; the selection is made again
    // before the "yes" that deletes them both, and each click asks once.
    fake.messages->answers = {false};
    entry()->deleteButton()->click();
    EXPECT_EQ(listed(), 2);
    fake.messages->answers = {true};
    page()->list()->grid()->selectAll();
    entry()->deleteButton()->click();
    EXPECT_EQ(fake.messages->texts(), QStringList({"确认要注销所选中的项吗", "确认要注销所选中的项吗"}));
    EXPECT_EQ(listed(), 0);
    EXPECT_EQ(page()->list()->footerText(), "0.00");
    // With an empty list the footer is 0.00 and the protein bar has zero length.
    EXPECT_EQ(page()->bars()->barLength(kProtein), 0);
}

TEST_F(GroupWindow, SavedAnalysisOpensThroughTheDialogs)
{
    typeWeekAndGoOn();
    QList<ConsumptionRecord> week = FixtureWeek();
    // Dropping the last record leaves 16 of the fixture's 17, which makes the restored list
    // recognisable after opening.
    week.removeLast();
    ConsumptionList::Replace(db(), week);
    emit entry()->listChanged();

    const QString path = home.filePath("ysfx/food/week.txt");
    fake.files->savePaths = {path};
    page()->saveButton()->click();
    ASSERT_TRUE(QFile::exists(path));
    // The program asks about replacing a file itself; the dialog must not ask as well.
    fake.files->savePaths = {path};
    fake.messages->answers = {true};
    // The second save hits an existing path: the program asks 有相同的文件名要覆盖吗 itself, and the fake
    // dialog records that both calls told it to leave the question to the caller.
    page()->saveButton()->click();
    EXPECT_EQ(fake.messages->texts(), QStringList({"有相同的文件名要覆盖吗"}));
    EXPECT_EQ(fake.files->saveQuestions, QList<OverwriteQuestion>(2, OverwriteQuestion::CallerAsks));

    // Shown again the window starts empty; opening the file restores set-up and list.
    w->hide();
    w->show();
    EXPECT_EQ(ConsumptionList::Load(db()).size(), 0);
    EXPECT_EQ(setup()->table()->item(18, 2)->text(), "");
    setup()->nextButton()->click();
    fake.messages->clear();
    fake.files->openPaths = {path};
    page()->openButton()->click();
    // The last message is printed on failure, to show what went wrong while opening.
    EXPECT_TRUE(fake.messages->boxes.isEmpty()) << fake.messages->last().toStdString();
    EXPECT_TRUE(onAnalysisPage());
    EXPECT_EQ(page()->personsLabel()->text(), "折合人数:258");
    EXPECT_EQ(listed(), 16);
    EXPECT_EQ(setup()->ageFromBox()->value(), 3);
    // Opening restores the persons, the 16 records, the lower age of 3 and the typed cell 30.
    EXPECT_EQ(setup()->table()->item(18, 2)->text(), "30");
    EXPECT_NE(page()->bars()->caption(kProtein), "—");

    // A damaged file changes nothing.
    QFile damaged(home.filePath("ysfx/food/damaged.txt"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The file holds only the group marker and one label, so it is cut off inside the header.
    damaged.write("[GROUPFOODMAP]\r\n起始时间\r\n");
    damaged.close();
    fake.files->openPaths = {damaged.fileName()};
    page()->openButton()->click();
    EXPECT_EQ(fake.messages->last(), "选择的群体食谱有错");
    // The refused file leaves the 16 records in place.
    EXPECT_EQ(listed(), 16);
}

TEST_F(GroupWindow, PieChartsOfTheList)
{
    setup()->nextButton()->click();
    fake.messages->clear();
    // Without foods the pie button only warns with 您未加入食物!; neither the sources window nor the
    // busy panel appears.
    page()->pieButton()->click();
    EXPECT_EQ(fake.messages->texts(), QStringList({"您未加入食物!"}));
    EXPECT_FALSE(w->sourcesWindow()->isVisible());
    EXPECT_FALSE(page()->busyPanel()->isVisible());

    listWeek();
    page()->pieButton()->click();
    Tfenbuform *pies = w->sourcesWindow();
    ASSERT_TRUE(pies->isVisible());
    // The busy panel stays up with 正在分析 for as long as the pie window is open.
    EXPECT_TRUE(page()->busyPanel()->isVisible());
    EXPECT_EQ(page()->busyPanel()->text(), "正  在  分  析");
    EXPECT_EQ(pies->chart(), 1);
    EXPECT_EQ(pies->pieChart()->title(), "热能的食物来源分布");
    EXPECT_EQ(pies->judgementBox()->toPlainText(),
              "合理。一般儿童每天从谷类食物中获得的热量应小于总热能的摄入量的70%,"
              "一般儿童每天从动物食物性和豆类获得的热量应大于总热能的摄入量的20%。");
    ASSERT_EQ(pies->legendTexts().size(), 6);
    // Legend entries show the share and its percentage, so 0.46 appears as 46.00%; the first
    // chart, energy by food source, has six entries.
    EXPECT_EQ(pies->legendTexts().first(), "谷类  0.46  (46.00%)");

    // Chart 2 is energy by nutrient source and is judged unreasonable for the fixture week; chart
    // 3 has only two legend entries.
    pies->chartButton(2)->click();
    EXPECT_EQ(pies->pieChart()->title(), "热能的营养来源分布");
    EXPECT_TRUE(pies->judgementBox()->toPlainText().startsWith("不合理。"));
    pies->chartButton(3)->click();
    EXPECT_EQ(pies->legendTexts().size(), 2);

    // Printing the charts yields one captured one-page preview titled 营养分析.
    pies->printButton()->click();
    ASSERT_EQ(fake.preview->reports.size(), 1);
    EXPECT_EQ(fake.preview->reports.first().title, "营养分析");
    EXPECT_EQ(fake.preview->reports.first().pageCount, 1);

    // Returning closes the pie window and takes the busy panel down again.
    pies->returnButton()->click();
    EXPECT_FALSE(pies->isVisible());
    EXPECT_FALSE(page()->busyPanel()->isVisible());
}

TEST_F(GroupWindow, ReportWordPrintBackAndExit)
{
    typeWeekAndGoOn();
    page()->reportButton()->click();
    // Persons alone are not enough: the report asks for foods first with 请先增加食谱！.
    EXPECT_EQ(fake.messages->texts(), QStringList({"请先增加食谱！"}));

    listWeek();
    page()->reportButton()->click();
    ASSERT_EQ(fake.preview->reports.size(), 1);
    const CapturedReport &report = fake.preview->reports.first();
    EXPECT_EQ(report.title, "儿童群体营养分析报告");
    // The report text carries the persons, the person filling in, the price per child, a food of
    // the list and the advice for a low nutrient.
    for (const char *text : {"折合人数:258", "填报人:张老师", "0.61/元", "婴儿米粉", "摄入低下,建议增加以下食物:鱿鱼"})
        EXPECT_TRUE(report.plainText.contains(QString::fromUtf8(text))) << text;
    EXPECT_GE(report.pageCount, 2);

    // "上一步" keeps the list; "word打印" fills the sheet from the set-up page.
    page()->backButton()->click();
    EXPECT_TRUE(setup()->isVisible());
    EXPECT_EQ(ConsumptionList::Load(db()).size(), 17);
    // The Word button opens the template 1.docx through the fake opener; afterwards the button is
    // enabled again and no override cursor is left.
    setup()->wordButton()->click();
    ASSERT_EQ(fake.opener->opened.size(), 1);
    EXPECT_TRUE(fake.opener->opened.first().endsWith("打印模板/1.docx"));
    EXPECT_TRUE(setup()->wordButton()->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // When the opener fails, 您没安装word is shown, and the button and cursor are restored just as on
    // success.
    fake.opener->failWith = "no application";
    setup()->wordButton()->click();
    EXPECT_EQ(fake.messages->last(), "您没安装word");
    EXPECT_TRUE(setup()->wordButton()->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    setup()->nextButton()->click();
    EXPECT_EQ(listed(), 17);
    // Exit hides the window and clears the stored list.
    page()->exitButton()->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(ConsumptionList::Load(db()).size(), 0);
}

}  // namespace
