/*
 * Tests the list context menu's enabling rules and its deletion path over a temporary database.
 * ListMenuStateFor maps a selection count and a list size to the enabled state of modify, delete
 * and refresh. The ListDelete fixture builds a grid over its own meal table, gives a
 * ListContextMenu a delete statement and an error text, and deletes through the menu's delete
 * action, with the fake message boxes giving scripted answers. The last test calls DeleteRows and
 * IsStoredKey directly.
 */
#include "output/ListContextMenu.h"
#include "output/ListGrid.h"
#include "output/RowsModel.h"
#include "support/FakeContext.h"
#include "support/TempDatabase.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Each row of the table means: with this many rows selected out of this many listed, these actions
// are enabled. For example, two selected of five leaves only delete on, because modify and refresh
// go off once more than one row is selected. An empty list still allows refresh.
TEST(ListMenuState, EnablingBySelectionAndListSize)
{
    // selected rows, list rows -> 修改 删除 刷新
    const struct {
        int selected, rows;
        bool modify, remove, refresh;
    } cases[] = {{0, 0, false, false, true}, {0, 5, true, true, true}, {1, 5, true, true, true},
                 {2, 5, false, true, false}, {5, 5, false, true, false}};
    for (const auto &c : cases) {
        const ListMenuState s = ListMenuStateFor(c.selected, c.rows);
        EXPECT_EQ(std::tuple(s.modify, s.remove, s.refresh), std::tuple(c.modify, c.remove, c.refresh))
            << c.selected << " of " << c.rows;
    }
}

// A list of meals (id, name) over a table of its own; an unsaved row has no id.
class ListDelete : public ::testing::Test {
protected:
    // The table is created and filled before the model is loaded, so the four names get ids 1 to 4
    // in insert order. The row indexes used by select() and stored() rely on that order.
    void SetUp() override
    {
        t.db().exec(QStringLiteral("create table meal (id integer primary key, name text)"));
        for (const char *name : {"早餐", "早点", "午餐", "午点"})
            t.db().exec(QStringLiteral("insert into meal (name) values (?)"), {QString::fromUtf8(name)});
        model = new RowsModel(&grid);
        model->setColumns({{QStringLiteral("name"), QStringLiteral("餐次"), RowsModel::Kind::Text, 0, {}}});
        grid.setRowsModel(model);
        menu = new ListContextMenu(&grid);
        // Rows are keyed by the id column. The third member of RowDeletion, a callable as
        // RowDeletionFlow below shows, is left empty here.
        menu->setDeletion(QStringLiteral("id"), {QStringLiteral("delete from meal where id=?"),
                                                 QStringLiteral("删除餐次时数据库出错！"), {}});
        reload();
    }
    void reload() { model->setRows(t.db().query(QStringLiteral("select id, name from meal order by id"))); }
    // The selection is cleared first so each call leaves exactly the listed rows selected, each
    // one as a whole row.
    void select(const QList<int> &rows)
    {
        grid.selectionModel()->clearSelection();
        for (int r : rows)
            grid.selectionModel()->select(model->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Names are read back from the database, not from the model, so a test sees what was really
    // deleted.
    QStringList stored()
    {
        QStringList out;
        for (const auto &row : t.db().query(QStringLiteral("select name from meal order by id")).values)
            out << row.at(0).toString();
        return out;
    }
    // updateActions runs just before the trigger so the delete action's state follows the
    // selection or current row that was just set.
    void deleteNow()
    {
        menu->updateActions();
        menu->deleteAction()->trigger();
    }

    FakeContext fake;
    TempDatabase t;
    ListGrid grid;
    RowsModel *model;
    ListContextMenu *menu;
};

// Rows 0, 2 and 3 are selected. One yes answer to the single confirmation deletes all three,
// leaving only the second name, and deleteFinished carries true.
TEST_F(ListDelete, SelectedRowsGoInOneTransactionAfterOneQuestion)
{
    QSignalSpy finished(menu, &ListContextMenu::deleteFinished);
    select({0, 2, 3});
    fake.messages->answers = {true};
    deleteNow();
    EXPECT_EQ(fake.messages->texts(), QStringList{"确认要注销所选中的项吗"});
    EXPECT_EQ(stored(), QStringList{"早点"});
    ASSERT_EQ(finished.size(), 1);
    EXPECT_TRUE(finished.at(0).at(0).toBool());

    // One row selected or none: the current row.
    reload();
    // After reload only one row is left. The no answer keeps it, and deleteFinished is still
    // emitted, this time with false.
    grid.setCurrentRow(0);
    fake.messages->answers = {false};
    deleteNow();
    EXPECT_EQ(stored(), QStringList{"早点"});
    ASSERT_EQ(finished.size(), 2);
    EXPECT_FALSE(finished.at(1).at(0).toBool());
}

// The trigger aborts the delete of the last name, so the whole transaction rolls back and none of
// the three selected rows goes. The error text given to setDeletion follows the confirmation, and
// deleteFinished is not emitted.
TEST_F(ListDelete, AFailingRowKeepsEveryRowAndNamesTheOperation)
{
    t.db().execScript(QStringLiteral("create trigger keep before delete on meal when old.name='午点' "
                                     "begin select raise(abort, 'refused'); end;"));
    QSignalSpy finished(menu, &ListContextMenu::deleteFinished);
    select({0, 1, 3});
    fake.messages->answers = {true};
    deleteNow();
    EXPECT_EQ(fake.messages->texts(), (QStringList{"确认要注销所选中的项吗", "删除餐次时数据库出错！"}));
    EXPECT_EQ(stored(), (QStringList{"早餐", "早点", "午餐", "午点"}));
    EXPECT_TRUE(finished.isEmpty());
}

// A fifth row with a null id has never been saved. Selecting it together with a stored row makes
// the menu refuse before the confirmation, so the prepared yes is never used and nothing is
// deleted.
TEST_F(ListDelete, ARowNeverStoredIsRefusedBeforeAnyQuestion)
{
    Rows rows = model->rows();
    rows.values << QVector<QVariant>{QVariant(), QStringLiteral("晚餐")};
    model->setRows(rows);
    select({0, 4});
    fake.messages->answers = {true};
    deleteNow();
    EXPECT_EQ(fake.messages->texts(), QStringList{"你的数据还未保存不用删除"});
    EXPECT_EQ(stored(), (QStringList{"早餐", "早点", "午餐", "午点"}));
}

// After the confirmation, the callable in RowDeletion receives the keys; by returning false it
// keeps both rows. An empty key list returns false without asking, which is why only one question
// is recorded.
TEST(RowDeletionFlow, TheFurtherQuestionCanKeepTheRowsAndKeysMustNameStoredRows)
{
    FakeContext fake;
    TempDatabase t;
    t.db().exec(QStringLiteral("create table meal (id text primary key)"));
    t.db().exec(QStringLiteral("insert into meal values ('01'), ('02')"));
    QVariantList asked;
    RowDeletion how{QStringLiteral("delete from meal where id=?"), QStringLiteral("删除出错"),
                    [&](Database &, const QVariantList &keys) {
                        asked = keys;
                        return false;
                    }};
    fake.messages->answers = {true};
    EXPECT_FALSE(DeleteRows(t.db(), {QStringLiteral("01")}, QStringLiteral("删除01吗"), how));
    EXPECT_EQ(asked, QVariantList{QStringLiteral("01")});
    EXPECT_EQ(t.db().scalar(QStringLiteral("select count(*) from meal")).toInt(), 2);
    EXPECT_FALSE(DeleteRows(t.db(), {}, QStringLiteral("删除吗"), how));
    EXPECT_EQ(fake.messages->texts(), QStringList{"删除01吗"});

    // IsStoredKey rejects null text, empty text, blank text and the integer zero. It accepts a
    // positive integer or non-blank text such as a zero-padded code.
    const struct {
        QVariant key;
        bool stored;
    } keys[] = {{QVariant(), false}, {QString(), false},     {QStringLiteral(" "), false}, {qint64(0), false},
                {qint64(7), true},   {QStringLiteral("01"), true}};
    for (const auto &k : keys)
        EXPECT_EQ(IsStoredKey(k.key), k.stored) << k.key.toString().toStdString();
}

}  // namespace
