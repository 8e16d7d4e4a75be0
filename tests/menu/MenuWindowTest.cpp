/*
 * Drives the menu-design window Tcaipuform end to end through its own widgets, on a fixture
 * database that SetUp seeds with Monday rows for age group "2" and head counts of 25 boys and 15
 * girls. Helpers reach a meal's MealPanel and MealGrid by meal index and type into cells the way
 * an operator does: the first key opens the editor, and Enter or commitEdit writes it. Answers for
 * the fake picker and the fake message boxes are queued through the fixture's fake context before
 * the action that consults them. Each test then checks the grids, the day list, the share and
 * head-count fields, the chart and the stored rows together.
 */
#include "MenuFixture.h"

#include "analysis/NutrientBarChart.h"
#include "analysis/TjieguoForm.h"
#include "menu/DayTotalsStrip.h"
#include "menu/MealGrid.h"
#include "menu/MealPanel.h"
#include "menu/MealRowsModel.h"
#include "menu/Tcaipuform.h"
#include "output/DetailToolBar.h"
#include "output/RowsModel.h"
#include "support/WindowParts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

namespace {

// Panel indices of the meals. Dinner is index 4 and is passed as a bare number, and the mealTick
// and mealShare object names carry the same index.
constexpr int kBreakfast = 0, kMorningSnack = 1, kLunch = 2, kAfternoonSnack = 3;
using C = MealRowsModel;


class MenuWindow : public MenuDatabase {
protected:
    void SetUp() override
    {
        MenuDatabase::SetUp();
        Database &db = t.db();
        // Head counts the window reads for age group "2". The equivalents checked later, 22.5 and
        // 13.5, are 25 and 15 scaled by the 90 percent of shares in use, that is 100 minus the
        // remainder of 10.
        db.exec("update renshu set nan = 25, nv = 15 where nl = '2'");
        // Monday rows for age group "2": one breakfast row, one morning-snack row, two lunch rows
        // of the dish 红烧肉, and a dinner row whose food the window lists as deleted and the
        // analysis counts as 0.
        InsertMenuRow(db, "zaocan", "星期一", "2", "粥", "大米", 300, "011201");
        InsertMenuRow(db, "zaodian", "星期一", "2", "蛋羹", "鸡蛋", 200, "111101");
        InsertMenuRow(db, "wucan", "星期一", "2", "红烧肉", "鸡蛋", 600, "111101");
        InsertMenuRow(db, "wucan", "星期一", "2", "红烧肉", "白菜", 400, "045102");
        InsertMenuRow(db, "wancan", "星期一", "2", "炖肉", "鹿肉", 100, "999999");
        w = std::make_unique<Tcaipuform>();
        w->resize(1280, 760);
        w->show();
        QApplication::processEvents();
    }

    // Finds a named child widget of the window, for controls that have no accessor.
    template <typename T>
    T *get(const char *name) { return part<T>(w.get(), name); }
    MealPanel *panel(int meal) { return w->panel(meal); }
    MealGrid *grid(int meal) { return panel(meal)->grid(); }
    // Finds a named tool button inside one meal's panel.
    QToolButton *tool(int meal, const char *name) { return part<QToolButton>(panel(meal), name); }
    // Display text of a cell as the view shows it; grams come out with two decimals, e.g.
    // "600.00".
    QString cell(int meal, int row, int column) { return grid(meal)->model()->index(row, column).data().toString(); }
    // Joins each row as dish/food/grams, with spaces between rows, e.g. "红烧肉/鸡蛋/600.00
    // 红烧肉/白菜/400.00" for Monday's lunch.
    QString mealTexts(int meal)
    {
        QStringList rows;
        for (int r = 0; r < grid(meal)->model()->rowCount(); ++r)
            rows << cell(meal, r, C::DishColumn) + u'/' + cell(meal, r, C::FoodColumn) + u'/' +
                        cell(meal, r, C::GramsColumn);
        return rows.join(u' ');
    }
    // Pairs the day model's column 0, the meal name, with column 4, the food, e.g. "午餐/白菜".
    QStringList dayDishes()
    {
        QStringList out;
        for (int r = 0; r < w->dayModel()->rowCount(); ++r)
            out << w->dayModel()->displayText(r, 0) + u'/' + w->dayModel()->displayText(r, 4);
        return out;
    }

    void doubleClick(int meal, int row, int column)
    {
        QWidget *viewport = grid(meal)->viewport();
        const QPoint at = grid(meal)->visualRect(grid(meal)->model()->index(row, column)).center();
        // The single click first makes the cell current, so the double click that follows lands on
        // an already selected cell, as an operator's would.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    }
    void pressEnter(QWidget *target)
    {
        // Only a key press is sent, without a release.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QApplication::processEvents();  // the editor commits and closes queued
    }
    // The cell editor open in the meal's list (closed ones wait for their deletion hidden).
    QLineEdit *editor(int meal)
    {
        for (QLineEdit *e : grid(meal)->viewport()->findChildren<QLineEdit *>())
            if (e->isVisible())
                return e;
        return nullptr;
    }
    // Types into the current cell as the operator does: the first key opens the editor.
    void typeInCell(int meal, const QString &text)
    {
        TypeText(grid(meal), text.left(1));
        ASSERT_NE(editor(meal), nullptr);
        // The rest goes straight into the editor the first key opened. The assertion above returns
        // only from this helper, so the caller carries on after a failed open.
        TypeText(editor(meal), text.mid(1));
    }
    // A cell typed and left with Enter.
    void enterCell(int meal, int row, int column, const QString &text)
    {
        grid(meal)->setCurrentIndex(grid(meal)->model()->index(row, column));
        typeInCell(meal, text);
        pressEnter(editor(meal));
    }
    // A cell typed; the editor is written into the row as a button of the panel does.
    void fillCell(int meal, int row, int column, const QString &text)
    {
        grid(meal)->setCurrentIndex(grid(meal)->model()->index(row, column));
        typeInCell(meal, text);
        // No Enter is sent, so filling the grams cell, the last one, does not save the row; newRow
        // relies on this to leave its row unsaved.
        grid(meal)->commitEdit();
    }
    // A new row of the meal: 增加, the dish typed, the food picked, the amount typed.
    void newRow(int meal, const QString &dish, const PickedFood &food, const QString &grams)
    {
        // 增加 appends the row, so the helper takes the last row as the new one.
        tool(meal, "addButton")->click();
        const int row = grid(meal)->model()->rowCount() - 1;
        // A null dish leaves the dish cell untouched, for the case that checks the missing-dish
        // message.
        if (!dish.isNull())
            fillCell(meal, row, C::DishColumn, dish);
        // The fake picker hands back this food on the double click that follows. With an empty
        // PickedFood the ingredient stays empty.
        fake.picker->results << food;
        doubleClick(meal, row, C::FoodColumn);
        // Empty grams leave the amount cell current but untyped; the checks treat this like 0
        // ("配料不能为空值").
        if (!grams.isEmpty())
            fillCell(meal, row, C::GramsColumn, grams);
        else
            grid(meal)->setCurrentIndex(grid(meal)->model()->index(row, C::GramsColumn));
    }
    // Row count of a whole table, to see whether a save or a delete reached the database.
    int stored(const char *table) { return count(QStringLiteral("select count(*) from %1").arg(table)); }

    std::unique_ptr<Tcaipuform> w;
};

TEST_F(MenuWindow, OpensWithMondayTheTwoYearOldsAndTheirDay)
{
    EXPECT_EQ(w->windowTitle(), "食谱设计|注意 直接双击选择配料");
    EXPECT_EQ(get<QComboBox>("weekdayBox")->currentText(), "星期一");
    EXPECT_EQ(get<QComboBox>("ageGroupBox")->currentText(), "2");
    EXPECT_EQ(get<QLineEdit>("boysEdit")->text(), "25");
    EXPECT_EQ(get<QLineEdit>("equivalentBoys")->text(), "22.5");
    EXPECT_EQ(get<QLineEdit>("equivalentGirls")->text(), "13.5");
    EXPECT_EQ(get<QLineEdit>("remainderEdit")->text(), "10");
    // 早点 starts unticked, so its share is disabled and its rows stay out of the day list.
    EXPECT_FALSE(get<QCheckBox>("mealTick1")->isChecked());
    EXPECT_FALSE(get<QSpinBox>("mealShare1")->isEnabled());
    // The chart stays hidden until 分析 is pressed.
    EXPECT_FALSE(w->chart()->isVisible());
    EXPECT_EQ(part<QLabel>(panel(kLunch), "mealTitle")->text(), "午  餐");
    EXPECT_EQ(mealTexts(kLunch), "红烧肉/鸡蛋/600.00 红烧肉/白菜/400.00");
    // The day view holds the ticked meals only, in the order of the day.
    EXPECT_EQ(mealTexts(4), "炖肉/鹿肉(食物已删除)/100.00");
    EXPECT_EQ(dayDishes(), (QStringList{"早餐/大米", "午餐/鸡蛋", "午餐/白菜", "晚餐/鹿肉(食物已删除)"}));
    EXPECT_TRUE(w->dayTotals()->labels().at(0)->text().startsWith("能量 "));
    EXPECT_TRUE(get<QPushButton>("returnButton")->text() == "返  回");
}

TEST_F(MenuWindow, TicksShowAndHidePanelsAndBands)
{
    // Shows the chart so that the tick change below can be seen to hide it.
    get<QPushButton>("analyseButton")->click();
    ASSERT_TRUE(w->chart()->isVisible());

    get<QCheckBox>("mealTick2")->setChecked(false);
    QApplication::processEvents();
    EXPECT_FALSE(w->chart()->isVisible());
    EXPECT_FALSE(panel(kLunch)->isVisible());
    // With 午餐 unticked, the afternoon snack fills band 1 alone.
    EXPECT_TRUE(w->band(1)->isVisible());
    EXPECT_EQ(panel(kAfternoonSnack)->width(), w->band(1)->width());
    EXPECT_EQ(get<QSpinBox>("mealShare2")->value(), 0);
    EXPECT_FALSE(get<QSpinBox>("mealShare2")->isEnabled());
    // Lunch's share drops to 0, so its 30 joins the remainder: 10 + 30 = 40.
    EXPECT_EQ(get<QLineEdit>("remainderEdit")->text(), "40");
    EXPECT_EQ(dayDishes(), (QStringList{"早餐/大米", "晚餐/鹿肉(食物已删除)"}));

    get<QCheckBox>("mealTick3")->setChecked(false);
    // With both meals of band 1 unticked, the band itself is hidden.
    EXPECT_FALSE(w->band(1)->isVisible());

    // Ticking 早点 shows its list of this day beside 早餐, each taking half the band.
    get<QCheckBox>("mealTick1")->setChecked(true);
    QApplication::processEvents();
    EXPECT_TRUE(panel(kMorningSnack)->isVisible());
    EXPECT_EQ(mealTexts(kMorningSnack), "蛋羹/鸡蛋/200.00");
    // Half the band within 2 pixels, and below two thirds, so neither panel takes the whole band.
    EXPECT_NEAR(panel(kBreakfast)->width(), panel(kMorningSnack)->width(), 2);
    EXPECT_LT(panel(kBreakfast)->width(), w->band(0)->width() * 2 / 3);
    EXPECT_EQ(dayDishes(), (QStringList{"早餐/大米", "早点/鸡蛋", "晚餐/鹿肉(食物已删除)"}));
}

TEST_F(MenuWindow, AShareRaisedWhenNothingRemainsIsTakenBack)
{
    QSpinBox *breakfast = get<QSpinBox>("mealShare0");
    // Each step adds 1, so breakfast starts at 20 and ten steps reach 30, using up the remainder
    // of 10. With nothing left, each equivalent equals its head count: 25 boys give 25.
    for (int i = 0; i < 10; ++i)
        breakfast->stepUp();
    EXPECT_EQ(breakfast->value(), 30);
    EXPECT_EQ(get<QLineEdit>("remainderEdit")->text(), "0");
    EXPECT_EQ(get<QLineEdit>("equivalentBoys")->text(), "25");

    // An eleventh step would take the shares past 100, so the spin box goes back to 30 and the
    // planner keeps 30.
    breakfast->stepUp();
    EXPECT_EQ(breakfast->value(), 30);
    EXPECT_EQ(get<QLineEdit>("remainderEdit")->text(), "0");
    EXPECT_EQ(w->planner().plan().share(kBreakfast), 30);

    // Typing is not how a share changes.
    QLineEdit *text = breakfast->findChild<QLineEdit *>();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isReadOnly());
}

TEST_F(MenuWindow, ADoubleClickOnTheIngredientHandsOverToThePicker)
{
    // Double clicks on the dish and grams cells neither call the picker nor start an edit; only
    // the food column does.
    doubleClick(kLunch, 0, C::DishColumn);
    doubleClick(kLunch, 0, C::GramsColumn);
    EXPECT_EQ(fake.picker->calls, 0);
    EXPECT_FALSE(panel(kLunch)->editing());

    newRow(kLunch, "炒白菜", PickedFood{"045102", "白菜"}, "250");
    EXPECT_EQ(fake.picker->calls, 1);
    EXPECT_EQ(mealTexts(kLunch), "红烧肉/鸡蛋/600.00 红烧肉/白菜/400.00 炒白菜/白菜/250.00");
    EXPECT_TRUE(tool(kLunch, "saveButton")->isEnabled());
    // The vertical header marks the unsaved row with "*" and shows its number, 3, once it is
    // saved.
    EXPECT_EQ(grid(kLunch)->model()->headerData(2, Qt::Vertical).toString(), "*");
    const QString energyBefore = w->dayTotals()->labels().at(0)->text();
    tool(kLunch, "saveButton")->click();
    EXPECT_TRUE(fake.messages->boxes.isEmpty()) << fake.messages->last().toStdString();
    EXPECT_EQ(count("select count(*) from wucan where caiming = '炒白菜' and id = '045102' and zhi = 250 "
                    "and riqi = '星期一' and nl = '2'"),
              1);
    EXPECT_EQ(grid(kLunch)->model()->headerData(2, Qt::Vertical).toString(), "3");
    // The saved 白菜 row follows the two other lunch rows in the day list, which now has five
    // entries.
    EXPECT_EQ(dayDishes().at(3), "午餐/白菜");
    EXPECT_EQ(dayDishes().size(), 5);
    EXPECT_NE(w->dayTotals()->labels().at(0)->text(), energyBefore);

    // On a saved row the picker's cancel empties the ingredient; the save is refused and
    // 取消 brings the stored row back.
    doubleClick(kLunch, 0, C::FoodColumn);
    EXPECT_EQ(fake.picker->calls, 2);
    EXPECT_EQ(cell(kLunch, 0, C::FoodColumn), "");
    tool(kLunch, "saveButton")->click();
    EXPECT_EQ(fake.messages->texts(), QStringList{"配料不能为空"});
    EXPECT_TRUE(panel(kLunch)->editing());
    tool(kLunch, "cancelButton")->click();
    EXPECT_EQ(cell(kLunch, 0, C::FoodColumn), "鸡蛋");
    // 取消 restores the grid only; the stored 鸡蛋 row was never changed.
    EXPECT_EQ(count("select count(*) from wucan where pei = '鸡蛋'"), 1);
}

TEST_F(MenuWindow, RowChecksStopTheSaveWhicheverWayItComesAndKeepTheRow)
{
    // Each case leaves one field of a new lunch row invalid and names the message every route to a
    // save must show.
    struct Case {
        QString dish;
        PickedFood food;
        QString grams;
        const char *message;
    };
    const Case cases[] = {
        {QString(), {"045102", "白菜"}, "100", "菜谱名不能为空"},
        {"汤", {}, "100", "配料不能为空"},
        {"汤", {"045102", "白菜"}, "0", "配料不能为空值"},
        {"汤", {"045102", "白菜"}, "", "配料不能为空值"},
    };
    // Each case tries three routes to a save: the save button, leaving the row, and Enter on its
    // last cell. Each must show the same message and keep the third row.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        newRow(kLunch, c.dish, c.food, c.grams);
        // 保存
        fake.messages->clear();
        tool(kLunch, "saveButton")->click();
        EXPECT_EQ(fake.messages->texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(grid(kLunch)->model()->rowCount(), 3);
        // Leaving the row: the row being edited becomes current again.
        fake.messages->clear();
        // Moving to row 0 runs the row check; the refusal puts the current row back on row 2.
        grid(kLunch)->setCurrentRow(0);
        QApplication::processEvents();
        EXPECT_EQ(fake.messages->texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(grid(kLunch)->currentRow(), 2);
        EXPECT_TRUE(panel(kLunch)->editing());
        // Enter on the last cell.
        fake.messages->clear();
        grid(kLunch)->setCurrentIndex(grid(kLunch)->model()->index(2, C::GramsColumn));
        pressEnter(grid(kLunch));
        EXPECT_EQ(fake.messages->texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(grid(kLunch)->model()->rowCount(), 3);

        // 取消 drops the unsaved row without a message, so only the message from the Enter route
        // remains.
        tool(kLunch, "cancelButton")->click();
        EXPECT_EQ(grid(kLunch)->model()->rowCount(), 2);
        EXPECT_EQ(fake.messages->texts().size(), 1);
    }
    // No case wrote a row, so wucan still holds the two lunch rows.
    EXPECT_EQ(stored("wucan"), 2);
    // Only digits and a point go into 克数.
    tool(kLunch, "addButton")->click();
    grid(kLunch)->setCurrentIndex(grid(kLunch)->model()->index(2, C::GramsColumn));
    typeInCell(kLunch, "-1a2.5");
    ASSERT_NE(editor(kLunch), nullptr);
    EXPECT_EQ(editor(kLunch)->text(), "12.5");
}

TEST_F(MenuWindow, EnterWalksTheCellsAndTheNextRowStartsWithTheDishJustSaved)
{
    tool(kLunch, "addButton")->click();
    // 增加 makes the new row's dish cell current, and the cell is empty because no row was saved
    // before.
    ASSERT_EQ(grid(kLunch)->currentIndex(), grid(kLunch)->model()->index(2, C::DishColumn));
    EXPECT_EQ(cell(kLunch, 2, C::DishColumn), "");
    typeInCell(kLunch, "番茄炒蛋");
    pressEnter(editor(kLunch));
    // Enter on the dish cell moves to the food column without opening the picker.
    EXPECT_EQ(grid(kLunch)->currentIndex().column(), C::FoodColumn);

    // F2 on the ingredient opens the picker as a double click does.
    fake.picker->results << PickedFood{"111101", "鸡蛋"};
    // F2 takes the queued 鸡蛋 as the picker's answer.
    QTest::keyClick(grid(kLunch), Qt::Key_F2);
    EXPECT_EQ(cell(kLunch, 2, C::FoodColumn), "鸡蛋");
    pressEnter(grid(kLunch));
    EXPECT_EQ(grid(kLunch)->currentIndex().column(), C::GramsColumn);
    typeInCell(kLunch, "300");
    // Enter on the grams cell saves the row and appends a fourth row. That row starts with the
    // same dish, is current on its dish cell and is counted as editing.
    pressEnter(editor(kLunch));

    EXPECT_TRUE(fake.messages->boxes.isEmpty()) << fake.messages->last().toStdString();
    EXPECT_EQ(count("select count(*) from wucan where caiming = '番茄炒蛋' and zhi = 300"), 1);
    ASSERT_EQ(grid(kLunch)->model()->rowCount(), 4);
    EXPECT_EQ(cell(kLunch, 3, C::DishColumn), "番茄炒蛋");
    EXPECT_EQ(grid(kLunch)->currentIndex(), grid(kLunch)->model()->index(3, C::DishColumn));
    EXPECT_TRUE(panel(kLunch)->editing());

    // A new row left untouched disappears without a word.
    grid(kLunch)->setCurrentRow(0);
    EXPECT_EQ(grid(kLunch)->model()->rowCount(), 3);
    EXPECT_FALSE(panel(kLunch)->editing());
    EXPECT_TRUE(fake.messages->boxes.isEmpty());

    // Typing into a saved row edits it and leaving the row saves it, also by Enter on its
    // last cell.
    enterCell(kLunch, 0, C::DishColumn, "红烧鸡蛋");
    EXPECT_TRUE(panel(kLunch)->editing());
    EXPECT_TRUE(tool(kLunch, "saveButton")->isEnabled());
    grid(kLunch)->setCurrentRow(1);
    EXPECT_FALSE(panel(kLunch)->editing());
    EXPECT_EQ(count("select count(*) from wucan where caiming = '红烧鸡蛋' and pei = '鸡蛋'"), 1);
    // Enter on the grams cell of saved row 1 stores 450 and moves to the dish cell of row 2, the
    // 番茄炒蛋 row, without adding a row.
    enterCell(kLunch, 1, C::GramsColumn, "450");
    EXPECT_EQ(grid(kLunch)->currentIndex(), grid(kLunch)->model()->index(2, C::DishColumn));
    EXPECT_FALSE(panel(kLunch)->editing());
    EXPECT_EQ(count("select count(*) from wucan where pei = '白菜' and zhi = 450"), 1);
}

TEST_F(MenuWindow, DeletingARowAsksFirst)
{
    grid(kLunch)->setCurrentRow(0);
    // The confirmation is answered No first; its question names both the dish and the food.
    fake.messages->answers = {false};
    tool(kLunch, "deleteButton")->click();
    ASSERT_EQ(fake.messages->boxes.size(), 1);
    EXPECT_EQ(fake.messages->boxes[0].kind, BoxKind::Question);
    EXPECT_EQ(fake.messages->boxes[0].text, "您确认要删除'红烧肉'的配料'鸡蛋'吗");
    EXPECT_EQ(stored("wucan"), 2);

    fake.messages->answers = {true};
    // Yes removes only the 鸡蛋 row of 红烧肉, and the 白菜 row stays in the grid and in the day list.
    tool(kLunch, "deleteButton")->click();
    EXPECT_EQ(stored("wucan"), 1);
    EXPECT_EQ(mealTexts(kLunch), "红烧肉/白菜/400.00");
    EXPECT_EQ(dayDishes(), (QStringList{"早餐/大米", "午餐/白菜", "晚餐/鹿肉(食物已删除)"}));
}

TEST_F(MenuWindow, HeadCountsAreSavedAsWholeNumbersOnly)
{
    QLineEdit *boys = get<QLineEdit>("boysEdit");
    QLineEdit *girls = get<QLineEdit>("girlsEdit");
    // A fractional count still updates the equivalent (1.5 × 0.9 = 1.35) before the save refuses
    // it.
    boys->setText("1.5");
    EXPECT_EQ(get<QLineEdit>("equivalentBoys")->text(), "1.35");
    get<QPushButton>("saveCountButton")->click();
    EXPECT_EQ(fake.messages->texts(), QStringList{"人数必须是整数"});
    EXPECT_EQ(count("select nan from renshu where nl = '2'"), 25);

    boys->setText("12");
    girls->setText("");
    get<QPushButton>("saveCountButton")->click();
    // Checks both columns in one query: 12 × 100 + 0 = 1200, so the empty girls field was saved as
    // 0.
    EXPECT_EQ(count("select nan * 100 + nv from renshu where nl = '2'"), 1200);
    EXPECT_EQ(girls->text(), "0");
    EXPECT_EQ(get<QLineEdit>("equivalentGirls")->text(), "0");

    // "全部" shows the sums, read-only; a chosen age reads its row again.
    get<QComboBox>("ageGroupBox")->setCurrentText("全部");
    EXPECT_EQ(boys->text(), "12");
    EXPECT_TRUE(boys->isReadOnly());
    // Under 全部 the meal grids are empty.
    EXPECT_TRUE(mealTexts(kLunch).isEmpty());
    get<QComboBox>("ageGroupBox")->setCurrentText("2");
    EXPECT_FALSE(boys->isReadOnly());
    EXPECT_EQ(mealTexts(kLunch), "红烧肉/鸡蛋/600.00 红烧肉/白菜/400.00");
}

TEST_F(MenuWindow, AnalysisShowsTheBarsAndABarClickFillsTheEvaluationWindow)
{
    NutrientBarChart *chart = w->chart();
    get<QPushButton>("analyseButton")->click();
    // The dinner row's deleted food is named and counted as 0 in the sums below.
    EXPECT_EQ(fake.messages->texts(), QStringList{"以下食物已不在食物库中，按0计算：鹿肉"});
    ASSERT_TRUE(chart->isVisible());
    // Protein by the amount rule: 鸡蛋 600 g × 0.88 × 13.3 + 白菜 400 g × 0.80 × 1.5 + 大米
    // 300 g × 1.00 × 7.4 = 97.224 g for 22.5 + 13.5 equivalent children: 2.70 g against 25 g.
    EXPECT_EQ(chart->caption(kProtein), "0.11");
    // 11 matches the ratio 0.11 read in hundredths.
    EXPECT_EQ(chart->barLength(kProtein), 11);

    const QRect bar = chart->barArea(kProtein);
    // The click lands 3 pixels inside the left end of the protein bar, at its vertical middle, so
    // even a short bar is hit.
    QTest::mouseClick(chart, Qt::LeftButton, {}, QPoint(bar.left() + 3, bar.center().y()));
    TjieguoForm *window = chart->evaluationWindow();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->nameLabel()->text(), "蛋白质");
    // The window repeats the figures traced above: 2.70 g per child, the 25 g standard, and 0.11.
    EXPECT_EQ(window->contentLabel()->text(), "2.70");
    EXPECT_EQ(window->standardLabel()->text(), "25.00");
    EXPECT_EQ(window->ratioLabel()->text(), "0.11");
    EXPECT_EQ(window->adviceBox()->toPlainText(), "摄入低下,建议增加以下食物:鱿鱼、豆腐丝、腐竹、鱼片干、牛肉干、猪胆肝。");
    window->close();

    // 关闭 and a change of weekday hide the chart.
    chart->closeButton()->click();
    EXPECT_FALSE(chart->isVisible());
    // The chart is shown again so that the weekday change is what hides it; Tuesday has no rows.
    get<QPushButton>("analyseButton")->click();
    get<QComboBox>("weekdayBox")->setCurrentText("星期二");
    EXPECT_FALSE(chart->isVisible());
    EXPECT_TRUE(mealTexts(kLunch).isEmpty());

    // Without children the evaluation stops before the chart is shown.
    get<QLineEdit>("boysEdit")->clear();
    get<QLineEdit>("girlsEdit")->clear();
    fake.messages->clear();
    get<QPushButton>("analyseButton")->click();
    // The spaces around the message are part of the expected text: 12 before and 21 after.
    EXPECT_EQ(fake.messages->texts(), QStringList{QString(12, ' ') + "没有加入人数!" + QString(21, ' ')});
    EXPECT_FALSE(chart->isVisible());
}

TEST_F(MenuWindow, TheReportGoesToThePreviewAndTheDayToTheSpreadsheet)
{
    // The dinner rows are removed and the day is read again by switching the weekday away and
    // back, so no deleted-food warning should come up.
    t.db().exec("delete from wancan");
    get<QComboBox>("weekdayBox")->setCurrentText("星期二");
    get<QComboBox>("weekdayBox")->setCurrentText("星期一");
    get<QPushButton>("reportButton")->click();
    EXPECT_TRUE(fake.messages->boxes.isEmpty()) << fake.messages->last().toStdString();
    // The report goes to the fake preview, which records it instead of showing it.
    ASSERT_EQ(fake.preview->reports.size(), 1);
    EXPECT_EQ(fake.preview->reports[0].title, "分析参考报告");
    EXPECT_TRUE(fake.preview->reports[0].plainText.contains("红烧肉"));
    EXPECT_TRUE(fake.preview->reports[0].plainText.contains(
        "摄入低下,建议增加以下食物:鱿鱼、豆腐丝、腐竹、鱼片干、牛肉干、猪胆肝。"));
    // The bars follow the report's evaluation; the chart stays hidden.
    EXPECT_FALSE(w->chart()->isVisible());
    // Making the report updates the chart's figures even though the chart stays hidden.
    EXPECT_EQ(w->chart()->caption(kProtein), "0.11");

    get<QPushButton>("exportButton")->click();
    // The fake opener records the exported file, whose size is then checked.
    ASSERT_EQ(fake.opener->opened.size(), 1);
    EXPECT_GT(QFileInfo(fake.opener->opened[0]).size(), 0);

    // 早点, index 1, is already unticked, so clearing 0, 2, 3 and 4 leaves no meal in the day. The
    // export is then refused and no second file is opened.
    for (int m : {0, 2, 3, 4})
        part<QCheckBox>(w.get(), QStringLiteral("mealTick%1").arg(m).toUtf8().constData())->setChecked(false);
    get<QPushButton>("exportButton")->click();
    EXPECT_EQ(fake.messages->texts(), QStringList{"没有可导出的数据！"});
    EXPECT_EQ(fake.opener->opened.size(), 1);
}

TEST_F(MenuWindow, ClosingAsksAboutAChangedRow)
{
    // Each case adds a 炒蛋 row, queues the answer to the save question, and closes the window
    // through reject.
    struct Case {
        const char *what;
        QString grams;
        QList<Answer> answers;
        bool asked, closed;
        int stored;
        QStringList messages;
    };
    const QString question = "数据已修改，是否保存？";
    const Case cases[] = {
        {"取消 stays with the row", "80", {Answer::Cancel}, true, false, 2, {question}},
        {"否 drops the row", "80", {Answer::No}, true, true, 2, {question}},
        {"是 with a refused row stays", "", {Answer::Yes}, true, false, 2, {question, "配料不能为空值"}},
        {"是 saves the row", "80", {Answer::Yes}, true, true, 3, {question}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Shown again because an earlier case may have closed the window.
        w->show();
        fake.messages->clear();
        newRow(kLunch, "炒蛋", PickedFood{"111101", "鸡蛋"}, c.grams);
        fake.messages->choices = c.answers;
        w->reject();
        EXPECT_EQ(fake.messages->texts(), c.messages);
        EXPECT_EQ(w->isVisible(), !c.closed);
        EXPECT_EQ(stored("wucan"), c.stored);
        // A window that stayed open still holds the edit. 取消 ends it, after which closing asks
        // nothing and stores nothing more.
        if (!c.closed) {
            tool(kLunch, "cancelButton")->click();
            w->reject();
            EXPECT_FALSE(w->isVisible());
            EXPECT_EQ(stored("wucan"), c.stored);
        }
        // Removes any saved 炒蛋 row so that each case starts with two stored rows.
        t.db().exec("delete from wucan where caiming = '炒蛋'");
    }

    // A new row nobody touched closes without a question.
    w->show();
    fake.messages->clear();
    tool(kLunch, "addButton")->click();
    w->reject();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(fake.messages->boxes.isEmpty());

    // Another weekday while a row is changed asks the same; 取消 keeps the day.
    w->show();
    // Row 0 is changed and left in editing for the weekday change.
    enterCell(kLunch, 0, C::DishColumn, "红烧鸡蛋");
    fake.messages->clear();
    fake.messages->choices = {Answer::Cancel};
    get<QComboBox>("weekdayBox")->setCurrentText("星期三");
    EXPECT_EQ(fake.messages->texts(), QStringList{question});
    // Both the combo box and the planner stay on Monday, and the changed text survives.
    EXPECT_EQ(get<QComboBox>("weekdayBox")->currentText(), "星期一");
    EXPECT_EQ(w->planner().weekday(), "星期一");
    EXPECT_EQ(cell(kLunch, 0, C::DishColumn), "红烧鸡蛋");
}

}  // namespace
