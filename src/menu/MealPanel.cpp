#include "MealPanel.h"

#include "MealGrid.h"
#include "MealRowsModel.h"
#include "MenuPlanner.h"
#include "data/Guard.h"
#include "data/Messages.h"
#include "output/DetailToolBar.h"
#include "output/RecordBar.h"

#include <QBoxLayout>
#include <QLabel>
#include <QScopedValueRollback>
#include <QToolButton>

MealPanel::MealPanel(MenuPlanner &planner, int meal, QWidget *parent)
    : QFrame(parent), planner_(planner), meal_(meal)
{
    setObjectName(QStringLiteral("mealPanel%1").arg(meal));
    setFrameShape(QFrame::StyledPanel);

    auto *title = new QLabel(MealAt(meal).panelTitle, this);
    title->setObjectName(QStringLiteral("mealTitle"));
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    title->setStyleSheet(QStringLiteral("color: #1a3a6b; padding: 0 6px;"));

    grid_ = new MealGrid(this);
    grid_->setObjectName(QStringLiteral("mealGrid"));
    model_ = new MealRowsModel(this);
    grid_->setMealModel(model_);

    records_ = new RecordBar(grid_, this);
    tools_ = new DetailToolBar(this);
    // The record buttons of a meal: 增加 删除 编辑 保存 取消; the window has its own 返回.
    tools_->modifyButton()->setText(QStringLiteral("编辑"));
    tools_->saveButton()->setText(QStringLiteral("保存"));
    tools_->returnButton()->hide();
    if (auto *row = qobject_cast<QBoxLayout *>(tools_->layout())) {
        row->removeWidget(tools_->deleteButton());
        row->insertWidget(1, tools_->deleteButton());
    }
    // Nine buttons beside the title: two panels and the chart fit a 1280 pixel screen.
    for (QWidget *bar : {static_cast<QWidget *>(records_), static_cast<QWidget *>(tools_)}) {
        bar->layout()->setSpacing(1);
        for (QToolButton *b : bar->findChildren<QToolButton *>())
            b->setMinimumWidth(0);
    }
    tools_->setActions({[this] { addRow(); }, [this] { changeRow(); }, [this] { saveRow(); },
                        [this] { deleteRow(); }, [this] { cancelEdit(); }, {}});

    auto *head = new QHBoxLayout;
    head->setContentsMargins(0, 0, 0, 0);
    head->setSpacing(2);
    head->addWidget(title);
    head->addStretch(1);
    head->addWidget(records_);
    head->addSpacing(6);
    head->addWidget(tools_);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(2);
    layout->addLayout(head);
    layout->addWidget(grid_, 1);

    connect(grid_, &ListGrid::currentRowChanged, this, [this](int row) { rowLeft(row); });
    connect(grid_, &MealGrid::foodPickRequested, this, [this](int row) { RunGuarded([=, this] { pickFood(row); }); });
    connect(grid_, &MealGrid::newRowRequested, this, guarded([this] { nextRowWanted(); }));
    connect(model_, &MealRowsModel::editStarted, this, [this] { setState(EditState::Modifying); });
}

void MealPanel::showRows()
{
    model_->showRows(planner_.list(meal_).rows());
    setState(EditState::Browsing);
}

bool MealPanel::editing() const
{
    return model_->editing();
}

bool MealPanel::closeAllowed()
{
    grid_->commitEdit();
    if (model_->editing() && !model_->editTouched())
        dropEdit();
    return tools_->closeAllowed();
}

void MealPanel::setState(EditState state)
{
    if (tools_->state() != state)
        tools_->setState(state);
}

void MealPanel::addRow()
{
    grid_->commitEdit();
    if (model_->editing())
        return;
    const int row = model_->beginNewRow(planner_.newRow(meal_));
    setState(EditState::Adding);
    grid_->showCell(row, MealRowsModel::DishColumn);
    grid_->setFocus();
}

// "编辑": the current row into editing with its dish name open for typing.
void MealPanel::changeRow()
{
    const int row = grid_->currentRow();
    if (model_->editing() || row < 0)
        return;
    model_->beginChange(row);
    setState(EditState::Modifying);
    grid_->editCell(row, MealRowsModel::DishColumn);
    grid_->setFocus();
}

void MealPanel::saveRow()
{
    grid_->commitEdit();
    if (!model_->editing()) {
        setState(EditState::Browsing);
        return;
    }
    planner_.saveRow(meal_, model_->editedRecord());
    model_->finishEdit(planner_.list(meal_).rows());
    setState(EditState::Browsing);
    emit rowsChanged();
}

void MealPanel::deleteRow()
{
    grid_->commitEdit();
    const int row = grid_->currentRow();
    if (model_->editing() || row < 0 || row >= planner_.list(meal_).rows().size())
        return;
    const MenuRow &r = planner_.list(meal_).rows().at(row);
    if (!AskYesNoFmt(QString::fromUtf8(kDeleteMenuRowQuestionText), {r.dish, r.foodText()}))
        return;
    planner_.deleteRow(meal_, row);
    model_->removeSavedRow(row, planner_.list(meal_).rows());
    emit rowsChanged();
}

void MealPanel::cancelEdit()
{
    grid_->commitEdit();
    dropEdit();
}

// Removing a new row moves the grid's current row while the edit still exists: that move
// is not the operator leaving the row.
void MealPanel::dropEdit()
{
    const QScopedValueRollback<bool> dropping(dropping_, true);
    model_->cancelEdit();
    setState(EditState::Browsing);
}

// A double click on "配料" puts the row into editing and opens the food picker; its
// choice (nothing when cancelled) becomes the row's ingredient.
void MealPanel::pickFood(int row)
{
    if (model_->editing() && model_->editedRow() != row)
        return;  // the row being edited could not be saved and is still current
    grid_->commitEdit();
    if (!model_->editing()) {
        model_->beginChange(row);
        setState(EditState::Modifying);
    }
    MenuRow record = model_->editedRecord();
    planner_.pickFood(record, this);
    model_->setEditedRecord(record);
}

// Leaving a row being edited saves it; a row the operator has not touched is dropped.
// When the save is refused, the row being edited becomes current again.
void MealPanel::rowLeft(int row)
{
    if (dropping_ || !model_->editing() || row < 0 || row == model_->editedRow())
        return;
    if (!model_->editTouched()) {
        dropEdit();
        return;
    }
    bool saved = false;
    RunGuarded([&] {
        saveRow();
        saved = true;
    });
    if (!saved)
        QMetaObject::invokeMethod(
            this, [this] { grid_->setCurrentRow(model_->editedRow()); }, Qt::QueuedConnection);
}

// Enter on the last cell of the last row: that row is saved and a new one begins.
void MealPanel::nextRowWanted()
{
    if (model_->editing()) {
        if (!model_->editTouched())
            return;
        saveRow();
    }
    addRow();
}
