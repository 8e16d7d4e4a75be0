/*
 * Drives the food picker dialog TSelectFoodFrm through its widgets the way an operator would:
 * typing in the search box, ticking the fuzzy box, choosing a category, clicking or
 * double-clicking rows and sorting by a column header. Each test starts from the Picker fixture,
 * which loads the FoodTable data and shows a fresh dialog. Tests check the foodids of the rows the
 * dialog's model shows and the PickedFoodId and PickedFoodName the dialog leaves behind. The last
 * test replaces SelectFoodPicker's run hook, so pick can be checked without a modal loop.
 */
#include "FoodFixture.h"

#include "food/TSelectFoodFrm.h"
#include "output/ListGrid.h"
#include "output/RowsModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class Picker : public FoodTable {
protected:
    void SetUp() override
    {
        FoodTable::SetUp();
        // The dialog is shown only after FoodTable::SetUp, because showing it empties the search
        // and refills the list (see OkTakesTheCurrentFood), and that needs the fixture's foods.
        w.show();
    }
    // Reads the foodid column in the order the rows are shown, so each comparison checks the order
    // as well as the set.
    QStringList shownIds() const { return ColumnValues(w.model()->rows(), "foodid"); }

    TSelectFoodFrm w;
};

TEST_F(Picker, SearchesOnEveryKeyStroke)
{
    // With an empty search, all 16 fixture foods are listed, fuzzy search is on and nothing is
    // picked yet.
    EXPECT_EQ(w.model()->rowCount(), 16);
    EXPECT_TRUE(w.fuzzyBox()->isChecked());
    EXPECT_TRUE(w.PickedFoodId.isEmpty());
    w.searchBox()->setFocus();
    // TypeText adds keys to what is already typed, so the list narrows per stroke: "b" leaves six
    // foods, "bc" four, "bcb" one.
    TypeText(w.searchBox(), "b");
    EXPECT_EQ(shownIds(), (QStringList{"011102", "045101", "045102", "045120", "201005", "201006"}));
    TypeText(w.searchBox(), "c");
    EXPECT_EQ(shownIds(), (QStringList{"011102", "045101", "045102", "045120"}));
    TypeText(w.searchBox(), "b");
    EXPECT_EQ(shownIds(), QStringList{"011102"});

    // Unticking 模糊查询 searches at once, for the exact initials or name.
    w.searchBox()->setText(QStringLiteral("bc"));
    // click() turns fuzzy search off; the same "bc" now matches only 045102 exactly, where fuzzy
    // search matched four foods.
    w.fuzzyBox()->click();
    EXPECT_EQ(shownIds(), QStringList{"045102"});
}

TEST_F(Picker, ChoosingACategoryNarrowsAtOnce)
{
    w.searchBox()->setText(QStringLiteral("蛋"));
    EXPECT_EQ(w.model()->rowCount(), 2);
    w.searchBox()->clear();
    // Setting the category text alone refilters without a keystroke; the search was cleared first,
    // so only the category narrows the list.
    w.categoryList()->setCurrentText(QStringLiteral("乳类及制品"));
    EXPECT_EQ(shownIds(), QStringList{"101101"});
    // Search and category combine: no food of the chosen category matches "x", so the list is
    // empty.
    TypeText(w.searchBox(), "x");
    EXPECT_TRUE(shownIds().isEmpty());
}

TEST_F(Picker, OkTakesTheCurrentFood)
{
    // setText runs the search too, leaving 111101 as the row OK takes.
    w.searchBox()->setText(QStringLiteral("jd"));
    w.okButton()->click();
    EXPECT_EQ(w.PickedFoodId, "111101");
    EXPECT_EQ(w.PickedFoodName, "鸡蛋");
    EXPECT_FALSE(w.isVisible());

    // Showing again empties the results and the search.
    w.show();
    EXPECT_TRUE(w.PickedFoodId.isEmpty());
    EXPECT_TRUE(w.searchBox()->text().isEmpty());
    EXPECT_EQ(w.model()->rowCount(), 16);
}

TEST_F(Picker, OkWithoutAFoodSaysSoAndStaysOpen)
{
    // No row matches, so OK has no food to take: one message is shown, the dialog stays open and
    // PickedFoodId stays empty.
    w.searchBox()->setText(QStringLiteral("nothing"));
    w.okButton()->click();
    EXPECT_EQ(fake.messages->texts(), QStringList{"你未选择食品"});
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.PickedFoodId.isEmpty());
}

TEST_F(Picker, DoubleClickTakesTheRow)
{
    w.searchBox()->setText(QStringLiteral("白菜"));
    // Lets the grid lay out the new rows so visualRect gives a real position; the single click
    // makes row 2 current before the double click takes it.
    QApplication::processEvents();
    const QRect cell = w.grid()->visualRect(w.model()->index(2, 3));
    QTest::mouseClick(w.grid()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(w.grid()->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(w.PickedFoodId, "045102");
    EXPECT_EQ(w.PickedFoodName, "白菜");
    EXPECT_FALSE(w.isVisible());
}

TEST_F(Picker, CancelLeavesBothResultsEmpty)
{
    w.searchBox()->setText(QStringLiteral("jd"));
    // Cancel leaves both results empty even though "jd" matched a food.
    w.cancelButton()->click();
    EXPECT_TRUE(w.PickedFoodId.isEmpty());
    EXPECT_TRUE(w.PickedFoodName.isEmpty());
    EXPECT_FALSE(w.isVisible());
}

TEST_F(Picker, SortsByANutrientAndKeepsTheOrderWhileTyping)
{
    EXPECT_EQ(w.model()->headerData(17, Qt::Horizontal).toString(), "硫胺素vb1(mg)");
    EXPECT_EQ(w.model()->headerData(30, Qt::Horizontal).toString(), "产地");
    // The column is looked up by name, so the test follows whatever order listFields gives.
    const int protein = int(TSelectFoodFrm::listFields().indexOf("protein"));
    EXPECT_EQ(w.model()->headerData(protein, Qt::Horizontal).toString(), "蛋白质(g)");
    QHeaderView *header = w.grid()->horizontalHeader();
    // A point 5 pixels into the protein section, halfway down the header, so the clicks land on
    // that title.
    const QPoint title(header->sectionViewportPosition(protein) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
    // Two clicks on the same title toggle the order; the assert makes sure it ended descending
    // before the rows are checked.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
    ASSERT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    // Highest protein first: 111101, then 111102.
    EXPECT_EQ(w.model()->value(0, "foodid").toString(), "111101");
    EXPECT_EQ(w.model()->value(1, "foodid").toString(), "111102");

    // Foods without a protein figure come last.
    TypeText(w.searchBox(), "b");
    // Against the id order of SearchesOnEveryKeyStroke, 045102 now comes after 045120, so the
    // protein sort survived the keystroke.
    EXPECT_EQ(shownIds(), (QStringList{"011102", "045101", "045120", "045102", "201005", "201006"}));
}

TEST_F(Picker, TheProgramsPickerAnswersWithThePickedFood)
{
    // Hides the fixture's own dialog, so only the one the picker builds is on screen.
    w.hide();
    SelectFoodPicker picker;
    QWidget owner;
    bool ok = true;
    int runs = 0;
    // Stands in for the modal loop: the operator searches and presses 确定 or 取消.
    picker.run = [&](TSelectFoodFrm &dialog) {
        // run receives the dialog that pick built; the lambda checks that it is modal and owned by
        // owner, then searches and clicks for real.
        ++runs;
        EXPECT_EQ(dialog.parentWidget(), &owner);
        EXPECT_TRUE(dialog.isModal());
        dialog.show();
        dialog.searchBox()->setText(QStringLiteral("yd"));
        (ok ? dialog.okButton() : dialog.cancelButton())->click();
    };
    // pick answers with the id and name the dialog left behind; "yd" gives 111102.
    const PickedFood picked = picker.pick(&owner);
    EXPECT_EQ(picked.id, "111102");
    EXPECT_EQ(picked.name, "鸭蛋");
    ok = false;
    // With ok false the lambda clicks cancel, so pick answers with an empty id and name.
    const PickedFood cancelled = picker.pick(&owner);
    EXPECT_TRUE(cancelled.id.isEmpty());
    EXPECT_TRUE(cancelled.name.isEmpty());
    // pick calls run once per call.
    EXPECT_EQ(runs, 2);
}

}  // namespace
