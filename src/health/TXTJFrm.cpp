/*
 * Runs the examination window as two tabs. The query page lists examinations for a filter and
 * opens statistics, printing and export. The detail page shows one examination through an
 * ExaminationEditor and drives add, modify, save, delete and cancel from its tool bar. requery is
 * the one path that reloads the list and repositions it on an examination id, while requerying_
 * keeps the row-change handler quiet; the statistics, chart and child-choice windows are reached
 * only through the dialogs_ functions.
 */
#include "TXTJFrm.h"

#include "ExaminationDetailPage.h"
#include "ExaminationOutput.h"
#include "ExaminationQueryPage.h"
#include "TZpjForm.h"
#include "TfypjForm.h"
#include "TtishiForm.h"
#include "data/AppContext.h"
#include "data/Guard.h"
#include "data/TfrmDM.h"
#include "output/BusyPanel.h"
#include "output/DetailToolBar.h"
#include "output/ListContextMenu.h"
#include "output/ListGrid.h"
#include "output/OutputChecks.h"
#include "output/RowsModel.h"

#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TXTJFrm::TXTJFrm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("体格检查"));
    resize(1200, 740);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pages"));
    query_ = new ExaminationQueryPage;
    detail_ = new ExaminationDetailPage;
    pages_->addTab(query_, QStringLiteral(" 查询"));
    pages_->addTab(detail_, QStringLiteral("明细与编辑"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(pages_);

    tishi_ = new TtishiForm(this);
    statistics_ = new TZpjForm(this);
    charts_ = new TfypjForm(this);
    // The windows are called only through these functions, so replacing a member of dialogs()
    // changes what the buttons open.
    dialogs_.chooseChild = [this] { return tishi_->chooseChild(); };
    dialogs_.showStatistics = [this](const ExaminationFilter &lastQuery, int listRows, GrowthMode mode) {
        statistics_->showStatistics(lastQuery, listRows, mode);
    };
    dialogs_.showCharts = [this](const ChartExamination &exam, GrowthMode mode) { charts_->showCharts(exam, mode); };

    // Every change of tab goes through pageChanged, including the switches made by setCurrentIndex
    // in this class.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int index) { RunGuarded([=, this] { pageChanged(index); }); });
    connect(query_->queryButton(), &QPushButton::clicked, this, guarded([this] { runQuery(); }));
    connect(query_->backButton(), &QPushButton::clicked, this, &QDialog::reject);
    connect(query_->weightStatisticsButton(), &QPushButton::clicked, this,
            guarded([this] { statisticsClick(GrowthMode::Weight); }));
    connect(query_->heightStatisticsButton(), &QPushButton::clicked, this,
            guarded([this] { statisticsClick(GrowthMode::Height); }));
    connect(query_->printButton(), &QToolButton::clicked, this, guarded([this] { printListClick(); }));
    connect(query_->exportButton(), &QToolButton::clicked, this, guarded([this] { exportClick(); }));
    // Activating a row only switches to the detail page; pageChanged then shows that row's
    // examination.
    connect(grid(), &ListGrid::rowActivated, this, [this](int) { pages_->setCurrentIndex(1); });
    // The detail page follows the list's current row only when it is visible, not mid-edit and not
    // during a requery, where the row changes come from reloading the model.
    connect(grid(), &ListGrid::currentRowChanged, this, [this](int) {
        if (!requerying_ && pages_->currentIndex() == 1 && !IsEditing(editState()))
            RunGuarded([this] { showCurrentExamination(); });
    });
    ListContextMenu *menu = query_->contextMenu();
    connect(menu, &ListContextMenu::modifyRequested, this, guarded([this] { contextModifyClick(); }));
    connect(menu, &ListContextMenu::refreshRequested, this, guarded([this] { runQuery(); }));
    connect(menu, &ListContextMenu::deleteFinished, this, [this](bool deleted) {
        if (deleted)
            RunGuarded([this] { afterListDeletion(); });
    });

    DetailToolBar *tools = detail_->toolBar();
    tools->setActions({[this] { addClick(); }, [this] { modifyClick(); }, [this] { saveClick(); },
                       [this] { deleteClick(); }, [this] { cancelClick(); }, [this] { reject(); }});
    tools->lockWhileEditing(pages_, 0);
    connect(detail_->weightChartButton(), &QPushButton::clicked, this, guarded([this] { chartClick(GrowthMode::Weight); }));
    connect(detail_->heightChartButton(), &QPushButton::clicked, this, guarded([this] { chartClick(GrowthMode::Height); }));
    connect(detail_->printFormButton(), &QPushButton::clicked, this, guarded([this] { printFormClick(); }));
    connect(detail_->backButton(), &QPushButton::clicked, this, &QDialog::reject);
    // Built here on the current connection; bindEditor replaces it on each opening.
    editor_.emplace(DM().db());
}

TXTJFrm::~TXTJFrm() = default;

RowsModel *TXTJFrm::model() const
{
    return query_->model();
}

ListGrid *TXTJFrm::grid() const
{
    return query_->grid();
}

ListContextMenu *TXTJFrm::contextMenu() const
{
    return query_->contextMenu();
}

EditState TXTJFrm::editState() const
{
    return detail_->toolBar()->state();
}

void TXTJFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events, such as a restore from minimized, are not an opening and leave the
    // state as it is.
    if (event->spontaneous())
        return;
    RunGuarded([this] {
        bindEditor();
        query_->resetForOpening(ctx().clock->today());
        // setCurrentIndex emits currentChanged only when the index changes, so on the query page
        // the query is run directly.
        if (pages_->currentIndex() != 0)
            pages_->setCurrentIndex(0);  // runs the query
        else
            runQuery();
    });
}

void TXTJFrm::done(int result)
{
    // A refusal by the tool bar keeps the dialog open; otherwise the edit state and the list are
    // reset, so the next opening starts from browsing with an empty list.
    if (!detail_->toolBar()->closeAllowed())
        return;
    detail_->toolBar()->setState(EditState::Browsing);
    model()->clear();
    QDialog::done(result);
}

void TXTJFrm::pageChanged(int index)
{
    if (index == 0) {
        runQuery();
        return;
    }
    // Showing the detail page returns it to browsing (a page locked by an edit cannot be left).
    if (!IsEditing(editState())) {
        detail_->toolBar()->setState(EditState::Browsing);
        showCurrentExamination();
    }
}

// The list of the filter controls, positioned on the examination the detail page shows.
void TXTJFrm::runQuery()
{
    // Id 0 means nothing is shown, and requery then leaves the grid's position alone.
    requery(query_->filter(), editor_->record().id);
}

void TXTJFrm::requery(const ExaminationFilter &filter, qint64 positionOn)
{
    // lastQuery_ is updated only after RunExaminationQuery returns, so a query that throws keeps
    // the previous filter for statistics and later requeries.
    Rows rows = RunExaminationQuery(DM().db(), filter);
    lastQuery_ = filter;
    requerying_ = true;
    model()->setRows(std::move(rows));
    if (positionOn != 0) {
        const int row = model()->findRow(QStringLiteral("id"), positionOn);
        // An id not found in the new rows leaves the current row as setRows left it.
        if (row >= 0)
            grid()->setCurrentRow(row);
    }
    requerying_ = false;
}

void TXTJFrm::statisticsClick(GrowthMode mode)
{
    BusyScope busy(query_->busyPanel(), QStringLiteral("正  在  分  析"));
    dialogs_.showStatistics(lastQuery_, model()->rowCount(), mode);
}

void TXTJFrm::printListClick()
{
    PrintExaminationList(this, report_, *model());
}

void TXTJFrm::exportClick()
{
    ExportExaminationList(*grid(), *model());
}

void TXTJFrm::contextModifyClick()
{
    // Switching first lets pageChanged show the current row's examination, which modifyClick then
    // opens for editing.
    pages_->setCurrentIndex(1);
    modifyClick();
}

void TXTJFrm::afterListDeletion()
{
    requery(lastQuery_, editor_->record().id);
}

void TXTJFrm::addClick()
{
    detail_->clearChild();
    // The child's fields are cleared before the choice window opens; cancelling it restores the
    // examination shown before.
    const std::optional<ChildSummary> child = dialogs_.chooseChild();
    if (!child) {
        showEditor();  // what was shown before
        return;
    }
    editor_->beginAdd(*child);
    showEditor();
    detail_->toolBar()->setState(EditState::Adding);
    detail_->focusWeight();
}

void TXTJFrm::modifyClick()
{
    editor_->beginModify();
    detail_->toolBar()->setState(EditState::Modifying);
    detail_->focusWeight();
}

void TXTJFrm::saveClick()
{
    if (!IsEditing(editState()))
        return;
    // The id returned by save positions the list on the saved row, which for an add is the new
    // examination.
    const qint64 id = editor_->save(detail_->typedRecord(editor_->record())).id;
    detail_->toolBar()->setState(EditState::Browsing);
    showEditor();
    requery(lastQuery_, id);
}

void TXTJFrm::deleteClick()
{
    if (!editor_->removeShown())
        return;
    // With position 0 the list keeps whatever row is current after reloading, and the detail page
    // then shows that row or nothing.
    requery(lastQuery_, 0);
    showCurrentExamination();
}

void TXTJFrm::cancelClick()
{
    editor_->cancel();
    detail_->toolBar()->setState(EditState::Browsing);
    showEditor();
}

void TXTJFrm::chartClick(GrowthMode mode)
{
    CheckListForOutput(model()->queried(), model()->rowCount());
    dialogs_.showCharts(ChartExaminationOf(editor_->child(), editor_->record()), mode);
}

void TXTJFrm::printFormClick()
{
    PrintExaminationForm(this, report_, *model(), editor_->child(), editor_->record());
}

// The connection may have been replaced while the window was closed (a restore that failed opens
// the file again), so each opening gives the editor the current one. The new editor keeps the
// remembered unit and shows the examination shown before, on which the list is then positioned.
void TXTJFrm::bindEditor()
{
    // The shown id and the remembered unit are read from the old editor before emplace destroys
    // it.
    const qint64 shown = editor_->record().id;
    const QString unit = editor_->rememberedUnit();
    editor_.emplace(DM().db(), unit);
    if (shown != 0)
        editor_->show(shown);
}

// The examination of the list's current row; nothing when the list is empty.
void TXTJFrm::showCurrentExamination()
{
    const int row = grid()->currentRow();
    // The bounds check covers an empty list and a current row outside the reloaded rows.
    if (row >= 0 && row < model()->rowCount())
        editor_->show(model()->value(row, QStringLiteral("id")).toLongLong());
    else
        editor_->showNothing();
    showEditor();
}

void TXTJFrm::showEditor()
{
    detail_->showExamination(editor_->child(), editor_->record());
}
