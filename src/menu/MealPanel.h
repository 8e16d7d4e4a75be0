#pragma once
// One meal's panel of the menu window: its title, the record buttons (首笔 前笔 后笔 末笔
// 增加 删除 编辑 保存 取消) and the editable list of dishes, ingredients and amounts. Rows
// are saved through the planner when the operator leaves them or presses 保存, with the
// planner's checks; deleting asks first.
#include "output/EditState.h"

#include <QFrame>

class DetailToolBar;
class MealGrid;
class MealRowsModel;
class MenuPlanner;
class RecordBar;

inline const char *kDeleteMenuRowQuestionText = "您确认要删除'%s'的配料'%s'吗";

class MealPanel : public QFrame {
    Q_OBJECT
public:
    MealPanel(MenuPlanner &planner, int meal, QWidget *parent = nullptr);

    int meal() const { return meal_; }
    // Shows the meal's list as the planner holds it now; an edit in progress is dropped.
    void showRows();
    bool editing() const;
    // Whether the panel may be left (window closed, day or age group changed, list hidden):
    // an edit the operator has not touched is dropped; a changed row asks "数据已修改，是否
    // 保存？" (是 saves with the checks, 否 drops it, 取消 stays).
    bool closeAllowed();

    MealGrid *grid() const { return grid_; }
    MealRowsModel *model() const { return model_; }
    RecordBar *recordBar() const { return records_; }
    DetailToolBar *toolBar() const { return tools_; }

signals:
    // A row was saved or deleted.
    void rowsChanged();

private:
    void addRow();
    void changeRow();
    void saveRow();
    void deleteRow();
    void cancelEdit();
    void dropEdit();
    void pickFood(int row);
    void rowLeft(int row);
    void nextRowWanted();
    void setState(EditState state);

    MenuPlanner &planner_;
    int meal_;
    MealGrid *grid_;
    MealRowsModel *model_;
    RecordBar *records_;
    DetailToolBar *tools_;
    bool dropping_ = false;
};
