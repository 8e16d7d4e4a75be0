#pragma once
// The list grid of the list windows: whole-row multi-selection, sorting by a click on a
// column title (again to reverse, with the sort mark; new rows are sorted the same way),
// optional frozen leading columns, double click reported as rowActivated, and a request
// for the context menu from the mouse (frozen columns too) or the keyboard.
#include <QTableView>

class RowsModel;

class ListGrid : public QTableView {
    Q_OBJECT
public:
    explicit ListGrid(QWidget *parent = nullptr);
    ~ListGrid() override;

    // Sets the model and applies its columns' initial widths.
    void setRowsModel(RowsModel *model);
    RowsModel *rowsModel() const { return model_; }

    // The first n columns stay in place when the grid scrolls sideways.
    void setFrozenColumns(int n);
    int frozenColumns() const { return frozen_; }

    int currentRow() const;
    void setCurrentRow(int row);
    // The selected rows in ascending order (the current row when nothing is selected).
    QList<int> selectedRows() const;
    // How many rows are selected (0 when only a current row exists).
    int selectedRowCount() const;
    // The rows an action on "the selection" acts on: every selected row when more than
    // one is selected, otherwise the current row (none on an empty list).
    QList<int> actedOnRows() const;

signals:
    void rowActivated(int row);
    // Also when a sort moves the current record to another row.
    void currentRowChanged(int row);
    // Where the context menu opens: at the mouse, or below the current row when asked
    // from the keyboard.
    void contextMenuRequested(const QPoint &globalPos);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    void updateGeometries() override;

private:
    void updateFrozenGeometry();
    void followModelReset();
    void syncFrozenColumns();
    QPoint keyboardMenuPosition() const;

    RowsModel *model_ = nullptr;
    QTableView *frozenView_ = nullptr;
    int frozen_ = 0;
    QMetaObject::Connection resetConnection_, layoutStartConnection_, layoutConnection_;
    int rowBeforeLayout_ = -1;
};
