/*
 * Tests RowsModel's display, sorting and lookup, and the ListGrid that shows it with frozen
 * columns, a record navigator and context-menu requests. sample() gives four rows with text codes,
 * numbers including a null, and date texts. sampleModel() declares the three columns as Text,
 * Number and Date kinds, which decide formatting and sort order. The grid tests click real header
 * sections and send context-menu events to the grid's viewport and to its inner frozen view. They
 * then check the current row, the navigator buttons and the emitted point.
 */
#include "output/ListContextMenu.h"
#include "output/ListGrid.h"
#include "output/RecordNavigator.h"
#include "output/RowsModel.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The rows are out of order by code, and each has a null in a different column, so both sorting
// and empty formatting get exercised.
Rows sample()
{
    Rows r;
    r.columns = {QStringLiteral("编号"), QStringLiteral("energy"), QStringLiteral("出生年月")};
    r.values = {{QStringLiteral("0002"), 338.0, QStringLiteral("2021-05-17")},
                {QStringLiteral("0010"), QVariant(), QStringLiteral("2020-01-02 08:30:00")},
                {QStringLiteral("0001"), 12.5, QVariant()},
                {QStringLiteral("0003"), 100.0, QStringLiteral("2022-09-01 00:00:00")}};
    return r;
}

// Collects one column's display text from top to bottom, which is the order after any sort.
QStringList column(const RowsModel &m, int c)
{
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r)
        out << m.data(m.index(r, c)).toString();
    return out;
}

// The number column is declared as ENERGY while the sample names it energy. The test below still
// expects its values, so matching declared names to row columns ignores case.
RowsModel *sampleModel(QObject *parent)
{
    auto *m = new RowsModel(parent);
    m->setColumns({{QStringLiteral("编号"), QStringLiteral("编号"), RowsModel::Kind::Text, 0, {}},
                   {QStringLiteral("ENERGY"), QStringLiteral("能量"), RowsModel::Kind::Number, 0, {}},
                   {QStringLiteral("出生年月"), QStringLiteral("出生年月"), RowsModel::Kind::Date, 0, {}}});
    return m;
}

// Numbers show with two decimals, and a null shows as empty. Dates keep only the date part whether
// the text held a time or not. queried() turns true with setRows and back to false with clear().
TEST(RowsModel, ShowsTwoDecimalsAndIsoDatesAndKnowsWhetherQueried)
{
    QObject owner;
    RowsModel *m = sampleModel(&owner);
    EXPECT_FALSE(m->queried());
    m->setRows(sample());
    EXPECT_TRUE(m->queried());
    EXPECT_EQ(column(*m, 1), (QStringList{"338.00", "", "12.50", "100.00"}));
    EXPECT_EQ(column(*m, 2), (QStringList{"2021-05-17", "2020-01-02", "", "2022-09-01"}));
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("能量"));
    EXPECT_EQ(m->dateColumns(), QSet<int>{2});
    m->clear();
    EXPECT_FALSE(m->queried());
    EXPECT_EQ(m->rowCount(), 0);
}

// Ascending by number puts the null first (0010), then 12.5, 100 and 338; descending is the exact
// reverse. Sorting the Text column orders the codes as strings, and findRow then finds 0003 at row
// 2 in that order.
TEST(RowsModel, SortsNumbersByValueEmptyFirstAndReverses)
{
    QObject owner;
    RowsModel *m = sampleModel(&owner);
    m->setRows(sample());
    m->sort(1, Qt::AscendingOrder);
    EXPECT_EQ(column(*m, 0), (QStringList{"0010", "0001", "0003", "0002"}));
    m->sort(1, Qt::DescendingOrder);
    EXPECT_EQ(column(*m, 0), (QStringList{"0002", "0003", "0001", "0010"}));
    m->sort(0, Qt::AscendingOrder);
    EXPECT_EQ(column(*m, 0), (QStringList{"0001", "0002", "0003", "0010"}));
    EXPECT_EQ(m->findRow(QStringLiteral("编号"), QStringLiteral("0003")), 2);
}

// The navigator is built before any rows exist, so its first and last buttons start disabled.
// setRows then makes row 0 current, which leaves first off and next on.
TEST(ListGrid, TitleClickSortsAndNavigatorFollowsTheCurrentRow)
{
    ListGrid grid;
    RowsModel *m = sampleModel(&grid);
    grid.setRowsModel(m);
    grid.setFrozenColumns(2);
    QPushButton first, prior, next, last;
    RecordNavigator nav(&grid, &first, &prior, &next, &last);
    EXPECT_FALSE(first.isEnabled());
    EXPECT_FALSE(last.isEnabled());
    m->setRows(sample());
    grid.resize(400, 300);
    grid.show();
    EXPECT_EQ(grid.currentRow(), 0);
    EXPECT_FALSE(first.isEnabled());
    EXPECT_TRUE(next.isEnabled());
    last.click();
    EXPECT_EQ(grid.currentRow(), 3);
    EXPECT_TRUE(prior.isEnabled());
    EXPECT_FALSE(next.isEnabled());

    // The current row stays on its record through a sort by a title click, and the record
    // buttons take the states of its new row at once.
    const int x = grid.horizontalHeader()->sectionViewportPosition(0) + 5;
    // A click five pixels into the first section sorts by code ascending. Record 0003 was current
    // at row 3 and is found again at row 2, so next and last are enabled at once.
    QTest::mouseClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    EXPECT_EQ(column(*m, 0), (QStringList{"0001", "0002", "0003", "0010"}));
    EXPECT_EQ(m->value(grid.currentRow(), QStringLiteral("编号")).toString(), QStringLiteral("0003"));
    EXPECT_EQ(grid.currentRow(), 2);
    EXPECT_TRUE(next.isEnabled());
    EXPECT_TRUE(last.isEnabled());
    // A second click on the same section reverses the order, and the header's indicator follows.
    // Record 0003 moves to row 1, so every navigator button is enabled.
    QTest::mouseClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    EXPECT_EQ(column(*m, 0), (QStringList{"0010", "0003", "0002", "0001"}));
    EXPECT_EQ(grid.horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(grid.currentRow(), 1);
    EXPECT_TRUE(first.isEnabled() && prior.isEnabled() && next.isEnabled() && last.isEnabled());

    // Rows 0 and 2 are selected cell span by cell span. The result also holds row 1, the current
    // row.
    grid.selectionModel()->select(QItemSelection(m->index(0, 0), m->index(0, 2)), QItemSelectionModel::Select);
    grid.selectionModel()->select(QItemSelection(m->index(2, 0), m->index(2, 2)), QItemSelectionModel::Select);
    EXPECT_EQ(grid.selectedRows(), (QList<int>{0, 1, 2}));

    // New rows are sorted as the mark says, and the first of them is current.
    m->setRows(sample());
    // The descending mark applies to fresh rows without another click. The current row resets to
    // 0, which turns first off again.
    EXPECT_EQ(column(*m, 0), (QStringList{"0010", "0003", "0002", "0001"}));
    EXPECT_EQ(grid.currentRow(), 0);
    EXPECT_FALSE(first.isEnabled());
}

// Sends the context-menu event a right click or the menu key sends.
void requestMenu(QWidget *target, QContextMenuEvent::Reason reason, QPoint at)
{
    // The global position is derived from the local one, so the handler and the checks below can
    // map it back.
    QContextMenuEvent event(reason, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
}

TEST(ListGrid, TheContextMenuOpensFromEveryColumnAndFromTheKeyboardAtTheRow)
{
    ListGrid grid;
    RowsModel *m = sampleModel(&grid);
    grid.setRowsModel(m);
    grid.setFrozenColumns(2);
    m->setRows(sample());
    grid.resize(400, 300);
    grid.show();
    QSignalSpy requests(&grid, &ListGrid::contextMenuRequested);
    // A menu attached to the grid is shown at the emitted point whenever a request comes.
    ListContextMenu menu(&grid);

    // The frozen columns are drawn by a child QTableView of the grid. Its viewport is where a
    // right click on those columns lands.
    QWidget *frozen = nullptr;
    for (auto *view : grid.findChildren<QTableView *>())
        if (view != &grid)
            frozen = view->viewport();
    ASSERT_NE(frozen, nullptr);
    const QRect frozenCell = grid.visualRect(m->index(2, 0));
    // The press comes before the context event, as with a real right click, so the row under the
    // pointer becomes current first.
    QTest::mousePress(frozen, Qt::RightButton, {}, frozenCell.center());
    requestMenu(frozen, QContextMenuEvent::Mouse, frozenCell.center());
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.at(0).at(0).toPoint(), frozen->mapToGlobal(frozenCell.center()));
    EXPECT_EQ(grid.currentRow(), 2);  // the right click took the row
    EXPECT_TRUE(menu.menu()->isVisible());
    EXPECT_EQ(menu.menu()->pos(), frozen->mapToGlobal(frozenCell.center()));
    menu.menu()->hide();

    // Column 2 is not frozen, so this request comes through the grid's own viewport.
    const QRect cell = grid.visualRect(m->index(1, 2));
    requestMenu(grid.viewport(), QContextMenuEvent::Mouse, cell.center());
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests.at(1).at(0).toPoint(), grid.viewport()->mapToGlobal(cell.center()));

    // The menu key opens it below the current row, wherever the mouse is.
    grid.setCurrentRow(3);
    // The keyboard event's own position is 0,0. The emitted point must still fall on row 3, which
    // rowAt confirms after mapping it back into the viewport.
    requestMenu(&grid, QContextMenuEvent::Keyboard, QPoint(0, 0));
    ASSERT_EQ(requests.size(), 3);
    const QPoint at = grid.viewport()->mapFromGlobal(requests.at(2).at(0).toPoint());
    EXPECT_EQ(grid.rowAt(at.y()), 3);
}

}  // namespace
