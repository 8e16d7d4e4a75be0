/*
 * Builds the list's menu on the grid and turns each item into a signal. Before every popup it
 * enables the items from the grid's selection. 删除 either only signals, or runs the multi-row
 * delete with keys read from the acted-on rows.
 */
#include "ListContextMenu.h"

#include "ListGrid.h"
#include "RowsModel.h"
#include "data/Guard.h"
#include "data/TfrmDM.h"

#include <QAction>
#include <QMenu>

ListMenuState ListMenuStateFor(int selectedRows, int listRows)
{
    // The checks run in order, so the first match wins. With 3 of 10 rows selected only 删除 is on;
    // with 0 or 1 of 10 selected, all three are on.
    if (listRows <= 0)
        return {false, false, true};
    if (selectedRows > 1)
        return {false, true, false};
    return {true, true, true};
}

ListContextMenu::ListContextMenu(ListGrid *grid) : QObject(grid), grid_(grid)
{
    menu_ = new QMenu(grid);
    modify_ = menu_->addAction(QStringLiteral("修改"));
    delete_ = menu_->addAction(QStringLiteral("删除"));
    refresh_ = menu_->addAction(QStringLiteral("刷新"));
    connect(grid_, &ListGrid::contextMenuRequested, this, [this](const QPoint &at) {
        // Items are enabled just before each popup, so they match the selection at the moment the
        // menu is asked for.
        updateActions();
        menu_->popup(at);
    });
    connect(modify_, &QAction::triggered, this, &ListContextMenu::modifyRequested);
    connect(refresh_, &QAction::triggered, this, &ListContextMenu::refreshRequested);
    connect(delete_, &QAction::triggered, this, guarded([this] { deleteTriggered(); }));
}

void ListContextMenu::updateActions()
{
    // A grid without a model counts as an empty list, which leaves only 刷新 enabled.
    const int rows = grid_->model() ? grid_->model()->rowCount() : 0;
    const ListMenuState s = ListMenuStateFor(grid_->selectedRowCount(), rows);
    modify_->setEnabled(s.modify);
    delete_->setEnabled(s.remove);
    refresh_->setEnabled(s.refresh);
}

void ListContextMenu::setDeletion(const QString &identityField, const RowDeletion &deletion)
{
    identityField_ = identityField;
    deletion_ = deletion;
}

QVariantList ListContextMenu::actedOnKeys() const
{
    QVariantList keys;
    // Keys come in the order of actedOnRows; without a RowsModel the list stays empty.
    if (const RowsModel *model = grid_->rowsModel())
        for (int row : grid_->actedOnRows())
            keys << model->value(row, identityField_);
    return keys;
}

void ListContextMenu::deleteTriggered()
{
    // An empty identity field means setDeletion was never given one, so the owner handles the
    // deletion itself.
    if (identityField_.isEmpty()) {
        emit deleteRequested();
        return;
    }
    const bool deleted =
        DeleteRows(DM().db(), actedOnKeys(), QString::fromUtf8(kConfirmDeleteSelectedText), deletion_);
    emit deleteFinished(deleted);
}
