/*
 * A table view for one meal's rows that keeps the model's order with sorting off and selects only
 * the current cell. Its delegate records each editor it opens in editor_, a QPointer that clears
 * when the editor is destroyed, so commitEdit can write a half-typed cell before a button acts.
 * Enter is handled in two places: keyPressEvent moves when no editor is open, and closeEditor
 * moves after an editor closes with SubmitModelCache.
 */
#include "MealGrid.h"

#include "MealRowsModel.h"
#include "output/NumberField.h"

#include <QHeaderView>
#include <algorithm>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

// Cell editors: plain text for the dish name, the number field for the amount. The grid
// keeps the open editor so that a button can commit it.
class MealCellDelegate : public QStyledItemDelegate {
public:
    explicit MealCellDelegate(MealGrid *grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        auto *edit = new QLineEdit(parent);
        edit->setFrame(false);
        if (index.column() == MealRowsModel::GramsColumn)
            MakeNumberField(edit);
        grid_->editor_ = edit;
        return edit;
    }

private:
    MealGrid *grid_;
};

MealGrid::MealGrid(QWidget *parent) : ListGrid(parent)
{
    setSortingEnabled(false);
    horizontalHeader()->setSortIndicatorShown(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setStretchLastSection(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::SelectedClicked);
    setTabKeyNavigation(true);
    setItemDelegate(new MealCellDelegate(this));
    // Double clicks are not among the edit triggers, so they open no editor; on the ingredient
    // column they ask for the food picker with the row.
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.isValid() && i.column() == MealRowsModel::FoodColumn)
            emit foodPickRequested(i.row());
    });
}

void MealGrid::setMealModel(MealRowsModel *model)
{
    setRowsModel(model);
    // The current cell alone is selected, so Enter's move from cell to cell shows.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        if (current.isValid())
            selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
    });
    fitColumns();
}

// "克数" keeps its width; "食谱名" and "配料" share the rest two to three.
void MealGrid::fitColumns()
{
    if (!model() || model()->columnCount() < 3)
        return;
    constexpr int kGramsWidth = 76;
    // Example: a viewport 500 wide leaves rest 424, so the dish column gets 169, the ingredient
    // column 255 and the amount 76; below 196 pixels rest stays 120.
    const int rest = std::max(120, viewport()->width() - kGramsWidth);
    setColumnWidth(MealRowsModel::DishColumn, rest * 2 / 5);
    setColumnWidth(MealRowsModel::FoodColumn, rest - rest * 2 / 5);
    setColumnWidth(MealRowsModel::GramsColumn, kGramsWidth);
}

void MealGrid::resizeEvent(QResizeEvent *event)
{
    ListGrid::resizeEvent(event);
    fitColumns();
}

void MealGrid::commitEdit()
{
    if (state() != EditingState || !editor_)
        return;
    QWidget *editor = editor_;
    commitData(editor);
    // The qualified base call skips this class's closeEditor, so committing from a button never
    // moves to the next cell.
    ListGrid::closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void MealGrid::showCell(int row, int column)
{
    if (!model() || row < 0 || row >= model()->rowCount())
        return;
    const QModelIndex i = model()->index(row, column);
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
    scrollTo(i);
}

void MealGrid::editCell(int row, int column)
{
    showCell(row, column);
    const QModelIndex i = currentIndex();
    // The row is checked again because showCell returns early for a row out of range, leaving
    // another cell current; a cell without the editable flag is only shown.
    if (i.isValid() && i.row() == row && (model()->flags(i) & Qt::ItemIsEditable))
        edit(i);
}

void MealGrid::moveToNextCell()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !model())
        return;
    const int lastColumn = model()->columnCount() - 1;
    if (current.column() < lastColumn) {
        selectionModel()->setCurrentIndex(current.siblingAtColumn(current.column() + 1),
                                          QItemSelectionModel::ClearAndSelect);
        return;
    }
    // Example with three columns: from cell (0, 2) Enter goes to (1, 0); from the last column of
    // the last row nothing moves and newRowRequested is emitted.
    if (current.row() < model()->rowCount() - 1) {
        selectionModel()->setCurrentIndex(model()->index(current.row() + 1, 0), QItemSelectionModel::ClearAndSelect);
        return;
    }
    emit newRowRequested();
}

void MealGrid::keyPressEvent(QKeyEvent *event)
{
    // While an editor is open, Enter belongs to the editor and arrives here through closeEditor
    // instead.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState) {
        moveToNextCell();
        event->accept();
        return;
    }
    // F2 edits a cell; on "配料" that means picking the food.
    if (event->key() == Qt::Key_F2 && currentIndex().column() == MealRowsModel::FoodColumn) {
        emit foodPickRequested(currentIndex().row());
        event->accept();
        return;
    }
    ListGrid::keyPressEvent(event);
}

// Enter in an open editor closes it with SubmitModelCache: the cell is written, then the
// next cell becomes current.
void MealGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The base class gets NoHint in place of SubmitModelCache, so it does not call the model's
    // submit; the move to the next cell is done by moveToNextCell once the editor has closed.
    ListGrid::closeEditor(editor, hint == QAbstractItemDelegate::SubmitModelCache ? QAbstractItemDelegate::NoHint
                                                                                  : hint);
    if (hint == QAbstractItemDelegate::SubmitModelCache)
        moveToNextCell();
}
