/*
 * Extends a table view into the list grid: whole-row selection, sorting with a flipped sort mark,
 * and an optional second table view laid over the left edge to show frozen columns. The overlay
 * shares the grid's model and selection model. Vertical scrolling is mirrored both ways, while
 * column widths flow only from the grid to the overlay. The overlay forwards its title clicks,
 * double clicks and context menus to the grid. setRowsModel and setFrozenColumns may come in
 * either order; both end by re-wiring the reset handling so it runs after the views' own.
 */
#include "ListGrid.h"

#include "RowsModel.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOptionHeader>

namespace {

// Qt marks ascending order with a downward triangle; the lists point it up for ascending
// and down for descending, highest first.
class SortMarkStyle : public QProxyStyle {
public:
    // Only a header arrow that carries header options is swapped. Every other element, and
    // SortNone, draws unchanged.
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element == PE_IndicatorHeaderArrow) {
            if (const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(option)) {
                QStyleOptionHeader flipped(*header);
                if (header->sortIndicator == QStyleOptionHeader::SortUp)
                    flipped.sortIndicator = QStyleOptionHeader::SortDown;
                else if (header->sortIndicator == QStyleOptionHeader::SortDown)
                    flipped.sortIndicator = QStyleOptionHeader::SortUp;
                QProxyStyle::drawPrimitive(element, &flipped, painter, widget);
                return;
            }
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

void useSortMarkStyle(QHeaderView *header)
{
    // The header is made the style's parent so the style is deleted with it, since setStyle does
    // not take ownership.
    auto *style = new SortMarkStyle;
    style->setParent(header);
    header->setStyle(style);
}

}  // namespace

ListGrid::ListGrid(QWidget *parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(true);
    horizontalHeader()->setSortIndicatorShown(true);
    // Section -1 means no mark at first, and the reset handler sorts only for a marked section.
    // Rows keep the model's order until a title is clicked.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    useSortMarkStyle(horizontalHeader());
    // Each row is the font's line height plus 8 px; the frozen view copies this height so its rows
    // line up with the grid's.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    setAlternatingRowColors(true);
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.isValid())
            emit rowActivated(i.row());
    });
}

ListGrid::~ListGrid() = default;

void ListGrid::setRowsModel(RowsModel *model)
{
    model_ = model;
    setModel(model);
    // A width of 0 or less keeps the view's default width for that column.
    const auto &columns = model->columns();
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).width > 0)
            setColumnWidth(i, columns.at(i).width);
    // setModel gives the view a new selection model, so this hookup must follow it. An invalid
    // current index reports -1.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { emit currentRowChanged(current.isValid() ? current.row() : -1); });
    // When frozen columns were set before the model, the overlay gets the model here. It shares
    // the grid's selection model, so a selection in either view highlights both.
    if (frozenView_) {
        frozenView_->setModel(model);
        frozenView_->setSelectionModel(selectionModel());
        syncFrozenColumns();
    }
    followModelReset();
}

// New rows are sorted as the title's sort mark says, and the first row is current. The views
// reset the shared selection on a model reset, so this must run after every view's own
// reset: it is connected last. A sort that moves the current record reports its new row.
void ListGrid::followModelReset()
{
    if (!model_)
        return;
    // The earlier connections are dropped before reconnecting. This keeps each signal handled once
    // and puts the handlers at the end of the connection order, after any view connected since.
    disconnect(resetConnection_);
    disconnect(layoutStartConnection_);
    disconnect(layoutConnection_);
    resetConnection_ = connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        const QHeaderView *header = horizontalHeader();
        // Sorting is skipped for 0 or 1 rows, where the order cannot change.
        if (header->sortIndicatorSection() >= 0 && model_->rowCount() > 1)
            model_->sort(header->sortIndicatorSection(), header->sortIndicatorOrder());
        // A reset to 5 rows makes row 0 current and selected. A reset to 0 rows only reports -1,
        // as there is no row to make current.
        if (model_->rowCount() > 0)
            setCurrentRow(0);
        else
            emit currentRowChanged(-1);
    });
    // The current row is taken before a sort so it can be compared afterwards. If the record moves
    // from row 2 to row 7, currentRowChanged(7) is emitted; if it stays at row 2, nothing is
    // emitted.
    layoutStartConnection_ = connect(model_, &QAbstractItemModel::layoutAboutToBeChanged, this,
                                     [this] { rowBeforeLayout_ = currentRow(); });
    layoutConnection_ = connect(model_, &QAbstractItemModel::layoutChanged, this, [this] {
        if (currentRow() != rowBeforeLayout_)
            emit currentRowChanged(currentRow());
    });
}

void ListGrid::setFrozenColumns(int n)
{
    frozen_ = n;
    // With n of 0 or less the overlay is removed, and scrollTo and moveCursor then act as on a
    // plain table.
    if (n <= 0) {
        delete frozenView_;
        frozenView_ = nullptr;
        return;
    }
    // The overlay is built once; later calls only change how many columns it shows.
    if (!frozenView_) {
        frozenView_ = new QTableView(this);
        frozenView_->setFocusPolicy(Qt::NoFocus);
        frozenView_->verticalHeader()->hide();
        // Sections are fixed: the overlay's widths come from the grid's header through
        // sectionResized, not from dragging in the overlay.
        frozenView_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        useSortMarkStyle(frozenView_->horizontalHeader());
        frozenView_->horizontalHeader()->setSortIndicatorShown(true);
        // The overlay's header starts with the grid's sort mark and then follows every change to
        // it.
        frozenView_->horizontalHeader()->setSortIndicator(horizontalHeader()->sortIndicatorSection(),
                                                          horizontalHeader()->sortIndicatorOrder());
        connect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, frozenView_->horizontalHeader(),
                &QHeaderView::setSortIndicator);
        frozenView_->setSelectionBehavior(QAbstractItemView::SelectRows);
        frozenView_->setSelectionMode(QAbstractItemView::ExtendedSelection);
        frozenView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Both scroll bars are hidden. The overlay scrolls vertically only through the two
        // mirrored connections below, which stop because valueChanged fires only when the value
        // actually changes.
        frozenView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        frozenView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        frozenView_->setStyleSheet(QStringLiteral("QTableView { border: none; }"));
        frozenView_->setAlternatingRowColors(true);
        frozenView_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
        // The grid's viewport is placed under the overlay, so the overlay covers the leading
        // columns that scroll beneath it.
        viewport()->stackUnder(frozenView_);
        frozenView_->viewport()->installEventFilter(this);
        connect(frozenView_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
                &QAbstractSlider::setValue);
        connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozenView_->verticalScrollBar(),
                &QAbstractSlider::setValue);
        // A width change to a frozen column in the grid's header is copied to the overlay, and the
        // overlay widens with it. Width changes to other columns are ignored.
        connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
            if (section < frozen_) {
                frozenView_->setColumnWidth(section, size);
                updateFrozenGeometry();
            }
        });
        connect(frozenView_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
            // A click on the column already sorted ascending turns it descending; any other click
            // sorts ascending. The new mark then reaches this header through sortIndicatorChanged.
            const Qt::SortOrder order = horizontalHeader()->sortIndicatorSection() == section &&
                                                horizontalHeader()->sortIndicatorOrder() == Qt::AscendingOrder
                                            ? Qt::DescendingOrder
                                            : Qt::AscendingOrder;
            sortByColumn(section, order);
        });
        connect(frozenView_, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
            if (i.isValid())
                emit rowActivated(i.row());
        });
        // If the model came first, it is shared with the overlay now.
        if (model()) {
            frozenView_->setModel(model());
            frozenView_->setSelectionModel(selectionModel());
        }
    }
    syncFrozenColumns();
    // Run again so the reset handler is still connected after the overlay's own reset handling.
    followModelReset();
    frozenView_->show();
}

void ListGrid::syncFrozenColumns()
{
    if (!frozenView_ || !model())
        return;
    // Columns past the first frozen_ are hidden in the overlay. With 2 frozen of 6 columns,
    // columns 2 to 5 are hidden, and columns 0 and 1 take the grid's widths.
    for (int c = 0; c < model()->columnCount(); ++c) {
        frozenView_->setColumnHidden(c, c >= frozen_);
        if (c < frozen_)
            frozenView_->setColumnWidth(c, columnWidth(c));
    }
    updateFrozenGeometry();
}

void ListGrid::updateFrozenGeometry()
{
    if (!frozenView_)
        return;
    int width = 0;
    for (int c = 0; c < frozen_; ++c)
        width += columnWidth(c);
    // The overlay is placed right of the row-number header, inside the frame. It is as tall as the
    // title row plus the viewport, and as wide as the frozen columns together: 80 + 120 gives 200
    // px.
    frozenView_->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), width,
                             viewport()->height() + horizontalHeader()->height());
}

// The row-number header widens as rows arrive; the frozen columns follow it.
void ListGrid::updateGeometries()
{
    QTableView::updateGeometries();
    updateFrozenGeometry();
}

void ListGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    updateFrozenGeometry();
}

void ListGrid::contextMenuEvent(QContextMenuEvent *event)
{
    // Mouse requests open at the pointer; a request for any other reason opens under the current
    // row.
    emit contextMenuRequested(event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                                         : keyboardMenuPosition());
    event->accept();
}

// The frozen columns are a view of their own: their right clicks open the same menu.
bool ListGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (frozenView_ && watched == frozenView_->viewport() && event->type() == QEvent::ContextMenu) {
        // The event is consumed here so the overlay does not handle it as well.
        contextMenuEvent(static_cast<QContextMenuEvent *>(event));
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

// Below the current row's first cell, or the grid's top left on an empty list.
QPoint ListGrid::keyboardMenuPosition() const
{
    const int row = currentRow();
    if (row < 0 || !model())
        return viewport()->mapToGlobal(QPoint(0, 0));
    const QRect cell = visualRect(model()->index(row, 0));
    // The left edge is clamped to 0, so a cell scrolled partly off the left still places the menu
    // inside the viewport, 8 px in and at the cell's bottom.
    return viewport()->mapToGlobal(QPoint(std::max(0, cell.left()) + 8, cell.bottom()));
}

QModelIndex ListGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    QModelIndex current = QTableView::moveCursor(cursorAction, modifiers);
    // The default scrolling stops at the viewport's edge, not the overlay's, so a cell moved into
    // from the right can end up under the overlay. The bar is then moved back by the part that is
    // hidden: with a frozen width of 200 and the cell at x 150, the shift is -50.
    if (frozenView_ && cursorAction == MoveLeft && current.column() >= frozen_) {
        int frozenWidth = 0;
        for (int c = 0; c < frozen_; ++c)
            frozenWidth += columnWidth(c);
        if (visualRect(current).topLeft().x() < frozenWidth) {
            const int shift = visualRect(current).topLeft().x() - frozenWidth;
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + shift);
        }
    }
    return current;
}

void ListGrid::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    // Frozen columns are always in view, so scrolling to them is skipped and the horizontal
    // position stays as it is.
    if (index.column() >= frozen_)
        QTableView::scrollTo(index, hint);
}

int ListGrid::currentRow() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

void ListGrid::setCurrentRow(int row)
{
    if (!model() || row < 0 || row >= model()->rowCount())
        return;
    // ClearAndSelect with Rows selects the whole row and drops any earlier multi-selection.
    selectionModel()->setCurrentIndex(model()->index(row, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The base class's scrollTo is called directly because this class's override skips frozen
    // columns. The target is the first scrolling column, or the last column when all are frozen:
    // row 0 with 2 of 6 columns frozen scrolls to column 2.
    QTableView::scrollTo(model()->index(row, std::min(frozen_, model()->columnCount() - 1)));
}

int ListGrid::selectedRowCount() const
{
    // Only fully selected rows are counted; a current row that is not selected adds nothing.
    return selectionModel() ? int(selectionModel()->selectedRows().size()) : 0;
}

QList<int> ListGrid::actedOnRows() const
{
    // Selection {1, 3, 6} gives [1, 3, 6]. With one row or none selected, only the current row
    // counts, so selection {4} with current row 4 gives [4].
    if (selectedRowCount() > 1)
        return selectedRows();
    const int row = currentRow();
    return row < 0 ? QList<int>() : QList<int>{row};
}

QList<int> ListGrid::selectedRows() const
{
    QList<int> rows;
    if (!selectionModel())
        return rows;
    for (const QModelIndex &i : selectionModel()->selectedRows())
        rows << i.row();
    // The selection model lists rows in the order they were selected, so they are sorted here to
    // give ascending order.
    std::sort(rows.begin(), rows.end());
    if (rows.isEmpty() && currentRow() >= 0)
        rows << currentRow();
    return rows;
}
