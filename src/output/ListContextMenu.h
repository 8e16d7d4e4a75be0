#pragma once
// The context menu of a list: "修改", "删除", "刷新", opened at the row (right click on
// any column, frozen ones included, or the keyboard's menu key), with one rule for which
// items are enabled and the one multi-row delete flow of RowDeletion.h.
#include "RowDeletion.h"

#include <QObject>

class QAction;
class QMenu;
class ListGrid;

// 修改, 删除, 刷新.
struct ListMenuState {
    bool modify = false, remove = false, refresh = true;
};
// An empty list: only 刷新; more than one row selected: only 删除; otherwise all three.
ListMenuState ListMenuStateFor(int selectedRows, int listRows);

class ListContextMenu : public QObject {
    Q_OBJECT
public:
    // The grid must carry a RowsModel.
    explicit ListContextMenu(ListGrid *grid);

    QMenu *menu() const { return menu_; }
    QAction *modifyAction() const { return modify_; }
    QAction *deleteAction() const { return delete_; }
    QAction *refreshAction() const { return refresh_; }

    // Enables the items for the grid's present selection; done before the menu opens.
    void updateActions();

    // Makes 删除 delete the acted-on rows (ListGrid::actedOnRows) through DeleteRows
    // with "确认要注销所选中的项吗", their keys read from identityField of the rows.
    // Without it, 删除 only emits deleteRequested.
    void setDeletion(const QString &identityField, const RowDeletion &deletion);
    // The identities of the rows 删除 acts on.
    QVariantList actedOnKeys() const;

signals:
    void modifyRequested();
    void refreshRequested();
    void deleteRequested();
    // After the delete flow ran to its end: whether rows were deleted (false when an
    // answer was no). Not emitted when the flow stopped with a message.
    void deleteFinished(bool deleted);

private:
    void deleteTriggered();

    ListGrid *grid_;
    QMenu *menu_;
    QAction *modify_, *delete_, *refresh_;
    QString identityField_;
    RowDeletion deletion_;
};
