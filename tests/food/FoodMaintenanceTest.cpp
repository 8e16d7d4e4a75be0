/*
 * GUI tests for TmainenanceFrm, the food maintenance window, driven through its search boxes,
 * toolbar, context menu and field editors on the FoodTable fixture's database. fake.messages
 * records every message shown and hands out queued answers and choices in order. fake.preview
 * collects printed reports. The Maintenance fixture shows the window once the base setup has run.
 * Its helpers read the shown food ids, select grid rows, start an add with typed fields and read
 * stored FoodNutrition values. Parameterized RefusedSave cases each break one save rule and check
 * the message and the field that gets focus.
 */
#include "FoodFixture.h"

#include "food/FoodEditing.h"
#include "food/PinyinTable.h"
#include "food/TmainenanceFrm.h"
#include "output/DetailToolBar.h"
#include "output/ListContextMenu.h"
#include "output/ListGrid.h"
#include "output/RowsModel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

class Maintenance : public FoodTable {
protected:
    // The base SetUp runs first so the database is ready before the window is shown. Clearing the
    // messages after show leaves each test only the messages its own steps produce.
    void SetUp() override
    {
        FoodTable::SetUp();
        w.show();
        fake.messages->clear();
    }

    // The foodid of every shown row, in grid order.
    QStringList shownIds() const { return ColumnValues(w.model()->rows(), "foodid"); }

    // Clears the selection, then selects each given model row as a whole row; the current row is
    // left as it was.
    void selectRows(const QList<int> &rows)
    {
        QItemSelectionModel *s = w.grid()->selectionModel();
        s->clearSelection();
        for (int r : rows)
            s->select(w.model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Starts adding a food and fills the given fields.
    void addFood(const QHash<QString, QString> &texts)
    {
        // The add button puts the form in Adding. Keys are the form's field names as accepted by
        // w.field.
        w.toolBar()->addButton()->click();
        for (auto it = texts.cbegin(); it != texts.cend(); ++it)
            w.field(it.key())->setText(it.value());
    }

    // The field name is pasted into the SQL text while the id is bound. No matching row gives an
    // invalid QVariant, which tests use to see that a food is gone. A stored empty value gives
    // NULL.
    QVariant stored(const QString &id, const QString &field)
    {
        return t.db().scalar(QStringLiteral("select %1 from FoodNutrition where foodid = ?").arg(field), {id});
    }

    TmainenanceFrm w;
};

// With fuzzy search off, "bc" matches only 045102. With it on, the same text finds four rows, as
// the popup tests show.
TEST_F(Maintenance, ShowsEveryFoodAndSearchesWithTheBoxes)
{
    EXPECT_EQ(w.model()->rowCount(), foodCount());
    EXPECT_EQ(w.pages()->currentIndex(), 0);
    EXPECT_EQ(w.categoryList()->currentText(), "全部");
    EXPECT_TRUE(w.fuzzyBox()->isChecked());
    EXPECT_EQ(w.model()->headerData(2, Qt::Horizontal).toString(), "食部(%)");
    // 29 columns, of which the first two stay fixed while scrolling.
    EXPECT_EQ(w.model()->columnCount(), 29);
    EXPECT_EQ(w.grid()->frozenColumns(), 2);

    w.nameBox()->setText(QStringLiteral("bc"));
    w.fuzzyBox()->setChecked(false);
    w.searchButton()->click();
    EXPECT_EQ(shownIds(), QStringList{"045102"});

    // The category takes effect at the next search only.
    w.nameBox()->clear();
    // Changing the category alone leaves the shown rows as they were. The following search then
    // shows only 111101 and 111102.
    w.categoryList()->setCurrentIndex(10);
    EXPECT_EQ(shownIds(), QStringList{"045102"});
    w.searchButton()->click();
    EXPECT_EQ(shownIds(), (QStringList{"111101", "111102"}));
    EXPECT_TRUE(fake.messages->texts().isEmpty());
}

TEST_F(Maintenance, DeletingAfterASearchShowsTheWholeTable)
{
    w.nameBox()->setText(QStringLiteral("蛋"));
    w.searchButton()->click();
    ASSERT_EQ(shownIds(), (QStringList{"111101", "111102"}));
    w.pages()->setCurrentIndex(1);
    // Answers are consumed in order; the single delete confirmation is answered yes.
    fake.messages->answers = {true};
    // Deletes the current food of the result, 111101, and the question names it.
    w.toolBar()->deleteButton()->click();

    EXPECT_EQ(fake.messages->texts(), QStringList{"您确认要删除编号为'111101'的食物信息吗"});
    EXPECT_FALSE(stored("111101", "foodid").isValid());
    // After the delete the whole table is shown again, not the search result: 16 foods minus the
    // deleted one is 15.
    EXPECT_EQ(w.model()->rowCount(), foodCount());
    EXPECT_EQ(w.model()->rowCount(), 15);
}

// Three of the four rows are selected, so modify is off and delete is on. Refresh is also off,
// unlike with a single row.
TEST_F(Maintenance, PopupDeletesEverySelectedRowThenShowsTheWholeTable)
{
    w.nameBox()->setText(QStringLiteral("bc"));
    w.searchButton()->click();
    ASSERT_EQ(w.model()->rowCount(), 4);
    selectRows({0, 1, 3});
    w.contextMenu()->updateActions();
    EXPECT_FALSE(w.contextMenu()->modifyAction()->isEnabled());
    EXPECT_TRUE(w.contextMenu()->deleteAction()->isEnabled());
    EXPECT_FALSE(w.contextMenu()->refreshAction()->isEnabled());

    fake.messages->answers = {true};
    w.contextMenu()->deleteAction()->trigger();
    // One confirmation covers all selected rows: three are deleted, 16 becomes 13, and the
    // unselected 045102 stays.
    EXPECT_EQ(fake.messages->texts(), QStringList{"确认要注销所选中的项吗"});
    EXPECT_EQ(foodCount(), 13);
    for (const char *gone : {"011102", "045101", "045120"})
        EXPECT_FALSE(stored(QString::fromUtf8(gone), "foodid").isValid()) << gone;
    EXPECT_TRUE(stored("045102", "foodid").isValid());
    EXPECT_EQ(w.model()->rowCount(), 13);
}

// Answering no deletes nothing, yet the full table of 16 replaces the narrowed result just as
// after a delete.
TEST_F(Maintenance, PopupAnsweredNoKeepsTheFoodsAndReloadsAll)
{
    w.nameBox()->setText(QStringLiteral("bc"));
    w.searchButton()->click();
    selectRows({0, 1});
    w.contextMenu()->updateActions();
    fake.messages->answers = {false};
    w.contextMenu()->deleteAction()->trigger();
    EXPECT_EQ(foodCount(), 16);
    EXPECT_EQ(w.model()->rowCount(), 16);
}

// One selected row enables all three items. An empty result leaves only refresh enabled.
TEST_F(Maintenance, PopupItemsFollowTheSelection)
{
    selectRows({2});
    w.contextMenu()->updateActions();
    EXPECT_TRUE(w.contextMenu()->modifyAction()->isEnabled() && w.contextMenu()->deleteAction()->isEnabled() && w.contextMenu()->refreshAction()->isEnabled());

    w.nameBox()->setText(QStringLiteral("nothing like it"));
    w.searchButton()->click();
    w.contextMenu()->updateActions();
    EXPECT_FALSE(w.contextMenu()->modifyAction()->isEnabled());
    EXPECT_FALSE(w.contextMenu()->deleteAction()->isEnabled());
    EXPECT_TRUE(w.contextMenu()->refreshAction()->isEnabled());
}

// 045102 is named by four rows across wucan, zaocan, MenuTemplate and food. The first answer
// confirms the delete, the second answers the warning that gives that count. Refusing the warning
// keeps the food; answering yes to both removes it. The using rows stay, so the usage count is
// still 4.
TEST_F(Maintenance, DeletingAFoodStillInUseNamesTheRowsAndAsksFirst)
{
    t.db().exec("insert into wucan (nl, riqi, caiming, pei, zhi, id) values ('3', '星期一', '炒白菜', '白菜', 500, '045102')");
    t.db().exec("insert into zaocan (nl, riqi, caiming, pei, zhi, id) values ('4', '星期二', '白菜粥', '白菜', 200, '045102')");
    t.db().exec("insert into MenuTemplate (foodid, foodName, Name, foodgross) values ('045102', '白菜', '3岁', 0.05)");
    t.db().exec("insert into food (foodid, foodname, price, sheru, Zprice, id) values ('045102', '白菜', '2', 300, 6, '1')");
    w.grid()->setCurrentRow(w.model()->findRow("foodid", "045102"));

    fake.messages->answers = {true, false};
    w.toolBar()->deleteButton()->click();
    ASSERT_EQ(fake.messages->texts().size(), 2);
    EXPECT_EQ(fake.messages->texts().at(1),
              "编号为'045102'的食物已被4条食谱或用餐记录使用，删除后这些记录将无法计算营养素，确定删除吗？");
    EXPECT_TRUE(stored("045102", "foodid").isValid());

    fake.messages->clear();
    fake.messages->answers = {true, true};
    w.grid()->setCurrentRow(w.model()->findRow("foodid", "045102"));
    w.toolBar()->deleteButton()->click();
    EXPECT_FALSE(stored("045102", "foodid").isValid());
    EXPECT_EQ(FoodUsageCount(t.db(), {"045102", "111101"}), 4);
}

TEST_F(Maintenance, AddedFoodIsStoredWithEmptyNumbersKeptEmpty)
{
    w.pages()->setCurrentIndex(1);
    // Only a few fields are typed. While adding, the list tab (page 0) is disabled.
    addFood({{"foodid", "045999"}, {"foodname", "菜心"}, {"Spell", "cx"}, {"protein", "2.5"}, {"foodish", "87"}});
    EXPECT_EQ(w.editState(), EditState::Adding);
    EXPECT_FALSE(w.pages()->isTabEnabled(0));
    w.toolBar()->saveButton()->click();

    EXPECT_TRUE(fake.messages->texts().isEmpty()) << fake.messages->texts().join(" | ").toStdString();
    EXPECT_EQ(w.editState(), EditState::Browsing);
    EXPECT_DOUBLE_EQ(stored("045999", "protein").toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(stored("045999", "foodish").toDouble(), 87.0);
    // Numeric fields left untyped are stored as NULL, not as 0.
    EXPECT_TRUE(stored("045999", "ca").isNull());
    EXPECT_TRUE(stored("045999", "Energy_kJ").isNull());
    // The new food stays in the shown result, which is not reloaded.
    EXPECT_EQ(w.model()->rowCount(), 17);
    EXPECT_EQ(w.model()->value(w.grid()->currentRow(), "foodid").toString(), "045999");
    EXPECT_TRUE(w.field("ca")->text().isEmpty());
}

TEST_F(Maintenance, AFoodBeingAddedCannotBeDeletedAndTheTableStaysAsItWas)
{
    // 删除 would otherwise act on the stored food that was current before 增加.
    w.grid()->setCurrentRow(w.model()->findRow("foodid", "045102"));
    w.pages()->setCurrentIndex(1);
    // Snapshot of every FoodNutrition row, ordered by foodid with fields joined by "|", so the
    // whole table can be compared before and after.
    const auto table = [this] {
        QStringList rows;
        for (const auto &row : t.db().query("select * from FoodNutrition order by foodid").values) {
            QStringList fields;
            for (const QVariant &v : row)
                fields << v.toString();
            rows << fields.join(u'|');
        }
        return rows;
    };
    const auto before = table();
    addFood({{"foodid", "045999"}, {"foodname", "菜心"}});
    // Two yes answers are queued so any delete would go through if it were asked. Still no
    // question appears and the table is unchanged.
    fake.messages->answers = {true, true};
    w.toolBar()->deleteButton()->click();
    EXPECT_TRUE(fake.messages->texts().isEmpty()) << fake.messages->texts().join(" | ").toStdString();
    EXPECT_EQ(table(), before);
    EXPECT_EQ(w.editState(), EditState::Adding);
    EXPECT_EQ(w.field("foodname")->text(), "菜心");
}

// A label for failure output, the texts typed, the single message expected and the field that must
// get focus.
struct SaveCase {
    const char *what;
    QHash<QString, QString> texts;
    const char *message;
    const char *focused;
};

// Each case breaks one rule and expects only that rule's message. Text of spaces counts as empty,
// and prefix 22 is outside categories 01 to 21. 045102 is already taken, and "-5", "." and "1.2.3"
// are not non-negative numbers.
const SaveCase kSaveCases[] = {
    {"empty number", {{"foodname", "菜心"}}, "食物编号不能为空!", "foodid"},
    {"blank number", {{"foodid", "  "}, {"foodname", "菜心"}}, "食物编号不能为空!", "foodid"},
    {"blank name", {{"foodid", "045999"}, {"foodname", "  "}}, "食物名称不能为空", "foodname"},
    {"number outside the categories", {{"foodid", "229999"}, {"foodname", "菜心"}},
     "食物编号的前两位必须是食物类别号01至21!", "foodid"},
    {"number taken", {{"foodid", "045102"}, {"foodname", "菜心"}}, "食物编号已存在!", "foodid"},
    {"negative number", {{"foodid", "045999"}, {"foodname", "菜心"}, {"ca", "-5"}}, "钙必须是不小于0的数字!", "ca"},
    {"a lone point", {{"foodid", "045999"}, {"foodname", "菜心"}, {"vita", "."}}, "维生素A必须是不小于0的数字!",
     "vita"},
    {"two points", {{"foodid", "045999"}, {"foodname", "菜心"}, {"fe", "1.2.3"}}, "铁必须是不小于0的数字!", "fe"},
};

class RefusedSave : public Maintenance, public ::testing::WithParamInterface<SaveCase> {};

// After a refused save the form stays in Adding with save enabled, the food id still editable,
// focus on the faulty field and 16 foods stored.
TEST_P(RefusedSave, NamesTheProblemAndKeepsTheFoodInEditing)
{
    const SaveCase &c = GetParam();
    w.pages()->setCurrentIndex(1);
    addFood(c.texts);
    w.toolBar()->saveButton()->click();
    EXPECT_EQ(fake.messages->texts(), QStringList{QString::fromUtf8(c.message)}) << c.what;
    EXPECT_EQ(w.editState(), EditState::Adding) << c.what;
    EXPECT_TRUE(w.toolBar()->saveButton()->isEnabled()) << c.what;
    EXPECT_FALSE(w.field("foodid")->isReadOnly()) << c.what;
    EXPECT_EQ(w.focusWidget(), w.field(QString::fromUtf8(c.focused))) << c.what;
    EXPECT_EQ(foodCount(), 16) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedSave, ::testing::ValuesIn(kSaveCases));

TEST_F(Maintenance, NumericFieldsTakeOnlyDigitsAndOnePoint)
{
    w.pages()->setCurrentIndex(1);
    w.toolBar()->addButton()->click();
    QLineEdit *ca = w.field("ca");
    ca->setFocus();
    // Typing "-1a2.5.0" key by key keeps 1, 2, the first point, 5 and 0. The minus, the letter and
    // the second point are dropped, giving "12.50".
    TypeText(ca, "-1a2.5.0");
    EXPECT_EQ(ca->text(), "12.50");
}

TEST_F(Maintenance, ChangingAFoodRewritesItsRowWithoutReloading)
{
    w.nameBox()->setText(QStringLiteral("蛋"));
    w.searchButton()->click();
    // Row 1 of the two 蛋 results is 111102. Its fields stay read-only until modify is pressed.
    w.grid()->setCurrentRow(1);
    w.pages()->setCurrentIndex(1);
    EXPECT_EQ(w.field("foodid")->text(), "111102");
    EXPECT_TRUE(w.field("foodname")->isReadOnly());
    w.toolBar()->modifyButton()->click();
    w.field("foodname")->setText(QStringLiteral("咸鸭蛋"));
    // The cleared 钙 is stored as NULL. The shown row is rewritten in place, so the result still
    // holds two rows.
    w.field("ca")->clear();
    w.toolBar()->saveButton()->click();

    EXPECT_TRUE(fake.messages->texts().isEmpty()) << fake.messages->texts().join(" | ").toStdString();
    EXPECT_EQ(stored("111102", "foodname").toString(), "咸鸭蛋");
    EXPECT_TRUE(stored("111102", "ca").isNull());
    EXPECT_EQ(w.model()->rowCount(), 2);
    EXPECT_EQ(w.model()->value(1, "foodname").toString(), "咸鸭蛋");
}

// Cancel restores the shown name and leaves the stored one untouched. The buttons go back to their
// browsing state.
TEST_F(Maintenance, CancelDiscardsTheChange)
{
    w.pages()->setCurrentIndex(1);
    w.toolBar()->modifyButton()->click();
    w.field("foodname")->setText(QStringLiteral("改过的名字"));
    w.toolBar()->cancelButton()->click();
    EXPECT_EQ(w.editState(), EditState::Browsing);
    EXPECT_EQ(w.field("foodname")->text(), "特一粉");
    EXPECT_EQ(stored("01", "foodname").toString(), "特一粉");
    EXPECT_FALSE(w.toolBar()->saveButton()->isEnabled());
    EXPECT_TRUE(w.toolBar()->addButton()->isEnabled());
}

// Typing the name rebuilds the initials, e.g. 白菜 gives "bc" and 白菜心 gives "bcx". Once Spell has
// been set to other text, further typing leaves it alone.
TEST_F(Maintenance, TypedNameFillsTheInitialsUntilTheOperatorTypesThem)
{
    PinyinTable::instance().load(programDir());
    w.pages()->setCurrentIndex(1);
    w.toolBar()->addButton()->click();
    QLineEdit *name = w.field("foodname");
    name->setFocus();
    TypeText(name, "白菜");
    EXPECT_EQ(w.field("Spell")->text(), "bc");
    TypeText(name, "心");
    EXPECT_EQ(w.field("Spell")->text(), "bcx");

    w.field("Spell")->setText(QStringLiteral("baicai"));
    TypeText(name, "丝");
    EXPECT_EQ(w.field("Spell")->text(), "baicai");
}

// Printing an empty result and printing before any query give different messages; a full result
// produces one preview report.
TEST_F(Maintenance, PrintChecksTheListFirst)
{
    w.nameBox()->setText(QStringLiteral("xyz"));
    w.searchButton()->click();
    w.printButton()->click();
    EXPECT_EQ(fake.messages->last(), "没有可导出的数据！");

    w.nameBox()->clear();
    w.searchButton()->click();
    w.printButton()->click();
    ASSERT_EQ(fake.preview->reports.size(), 1);
    EXPECT_EQ(fake.preview->reports.first().title, "食物信息");
    EXPECT_TRUE(fake.preview->reports.first().plainText.contains("打印日期  2026-03-07 09:05:41"));
    EXPECT_TRUE(fake.preview->reports.first().plainText.contains("酱油[特级]"));

    // The return button leaves the model unqueried, which the second message depends on.
    w.toolBar()->returnButton()->click();
    EXPECT_FALSE(w.model()->queried());
    w.printButton()->click();
    EXPECT_EQ(fake.messages->last(), "请先查询出要导出的数据");
}

TEST_F(Maintenance, ClosingDuringAnEditAsksWhetherToSave)
{
    const QString question = QStringLiteral("数据已修改，是否保存？");
    w.pages()->setCurrentIndex(1);
    addFood({{"foodid", "045999"}, {"foodname", "菜心"}});

    // Escape with Cancel chosen keeps the window open and the edit as typed.
    fake.messages->choices = {Answer::Cancel};
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.editState(), EditState::Adding);
    EXPECT_EQ(w.field("foodname")->text(), "菜心");

    // 是 runs the usual checks: a refused food keeps the window open with the edit.
    w.field("foodname")->clear();
    fake.messages->choices = {Answer::Yes};
    w.toolBar()->returnButton()->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.editState(), EditState::Adding);
    // The question appears twice, once for Escape and once for the return button, followed by the
    // empty-name refusal that keeps the window open.
    EXPECT_EQ(fake.messages->texts(), (QStringList{question, question, "食物名称不能为空"}));

    w.field("foodname")->setText(QStringLiteral("菜心"));
    fake.messages->choices = {Answer::Yes};
    // Yes with a valid name saves the food and closes the window.
    w.close();  // the title bar's button
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(stored("045999", "foodname").toString(), "菜心");

    // 否 discards the change.
    w.show();
    w.grid()->setCurrentRow(w.model()->findRow("foodid", "045999"));
    w.pages()->setCurrentIndex(1);
    w.toolBar()->modifyButton()->click();
    w.field("foodname")->setText(QStringLiteral("菜心丝"));
    fake.messages->clear();
    // No closes the window and discards the change, so the stored name stays 菜心.
    fake.messages->choices = {Answer::No};
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(fake.messages->texts(), QStringList{question});
    EXPECT_EQ(stored("045999", "foodname").toString(), "菜心");
}

}  // namespace
