/*
 * Runs the 基本信息维护 dialog: a tab widget holds the query page and the detail page, and this class
 * connects their buttons, grid and context menu to database calls. Queries fill the query page's
 * row model; the grid's current row decides which child the detail page shows, except while an add
 * or modify is in progress. The detail tool bar's state is the shared edit state that every flow
 * reads and sets. Saving writes the record and patches the stored row into the model in place;
 * opening resets filters and promoted children and runs a query.
 */
#include "TStudentInfoFrm.h"

#include "ChildRegister.h"
#include "StudentDetailPage.h"
#include "StudentQueryPage.h"
#include "data/AppContext.h"
#include "data/Guard.h"
#include "data/Messages.h"
#include "data/TfrmDM.h"
#include "output/DetailToolBar.h"
#include "output/ListContextMenu.h"
#include "output/ListGrid.h"
#include "output/OutputChecks.h"
#include "output/RowsModel.h"
#include "output/TExcelObject.h"

#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const char *kChooseChildFirstText = "请先选择要修改的幼儿";

}  // namespace

TStudentInfoFrm::TStudentInfoFrm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("基本信息维护"));
    resize(1000, 640);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pages"));
    // Created without a parent; addTab reparents both pages into the tab widget, which then owns
    // them.
    query_ = new StudentQueryPage;
    detail_ = new StudentDetailPage;
    pages_->addTab(query_, QStringLiteral("查询"));
    pages_->addTab(detail_, QStringLiteral("明细与编辑"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(pages_);

    connect(pages_, &QTabWidget::currentChanged, this, [this](int index) { RunGuarded([=, this] { pageChanged(index); }); });
    connect(query_->queryButton(), &QPushButton::clicked, this, guarded([this] { runQuery(); }));
    connect(query_->backButton(), &QPushButton::clicked, this, &QDialog::reject);
    connect(query_->printButton(), &QToolButton::clicked, this, guarded([this] { printClick(); }));
    connect(query_->exportButton(), &QToolButton::clicked, this, guarded([this] { exportClick(); }));
    // Activating a row switches to the detail page, whose pageChanged then shows that row's child.
    connect(grid(), &ListGrid::rowActivated, this, [this](int) { pages_->setCurrentIndex(1); });
    // While adding or modifying, moving the grid's current row must not overwrite what is being
    // typed, so the detail page follows the grid only in other states.
    connect(grid(), &ListGrid::currentRowChanged, this, [this](int) {
        if (!IsEditing(editState()))
            RunGuarded([this] { showCurrentChild(); });
    });
    ListContextMenu *menu = query_->contextMenu();
    connect(menu, &ListContextMenu::modifyRequested, this, guarded([this] { contextModifyClick(); }));
    connect(menu, &ListContextMenu::refreshRequested, this, guarded([this] { runQuery(); }));
    // After a context-menu deletion the list is reloaded with the children in the kindergarten,
    // not with the current filter.
    connect(menu, &ListContextMenu::deleteFinished, this, [this](bool deleted) {
        if (deleted)
            RunGuarded([this] { reloadInKindergarten(); });
    });

    DetailToolBar *tools = detail_->toolBar();
    // One action per tool bar button, in the order 增加, 修改, 保存, 删除, 取消, 返回; 返回 rejects the whole
    // dialog.
    tools->setActions({[this] { addClick(); }, [this] { modifyClick(); }, [this] { saveClick(); },
                       [this] { deleteClick(); }, [this] { cancelClick(); }, [this] { reject(); }});
    tools->lockWhileEditing(pages_, 0);
    // editingFinished fires on Enter or when the field loses focus, so a taken number is caught
    // before 保存 is pressed.
    connect(detail_->numberEdit(), &QLineEdit::editingFinished, this, guarded([this] { numberEdited(); }));
}

TStudentInfoFrm::~TStudentInfoFrm() = default;

RowsModel *TStudentInfoFrm::model() const
{
    return query_->model();
}

ListGrid *TStudentInfoFrm::grid() const
{
    return query_->grid();
}

ListContextMenu *TStudentInfoFrm::contextMenu() const
{
    return query_->contextMenu();
}

EditState TStudentInfoFrm::editState() const
{
    return detail_->toolBar()->state();
}

void TStudentInfoFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    RunGuarded([this] {
        // Clears promoted children on opening, as TLeaveFrm does on closing.
        ResetPromotedChildren(DM().db());
        query_->resetForOpening(ctx().clock->today());
        // Switching to page 0 fires currentChanged and so pageChanged; when page 0 is already
        // current no signal comes, so pageChanged is called directly to reset 到 and the class
        // filter.
        if (pages_->currentIndex() != 0)
            pages_->setCurrentIndex(0);
        else
            pageChanged(0);
        // The query runs after the resets, so the first list uses the opening filters.
        runQuery();
    });
}

void TStudentInfoFrm::done(int result)
{
    // While the tool bar refuses the close, done returns and the dialog stays open.
    if (!detail_->toolBar()->closeAllowed())
        return;
    detail_->toolBar()->setState(EditState::Browsing);
    // Browsing state and an empty model mean the next opening starts with no leftover edit or
    // rows.
    model()->clear();
    QDialog::done(result);
}

void TStudentInfoFrm::pageChanged(int index)
{
    // The query page only needs its 到 date and class filter reset.
    if (index == 0) {
        query_->resetForShowing(ctx().clock->today());
        return;
    }
    // Showing the detail page returns it to browsing (a page locked by an edit cannot be left).
    if (!IsEditing(editState())) {
        detail_->toolBar()->setState(EditState::Browsing);
        showCurrentChild();
    }
}

void TStudentInfoFrm::runQuery()
{
    const RegisterFilter filter = query_->filter();
    // Focus returns to the name filter before the list is refilled.
    query_->focusName();
    model()->setRows(RunRegisterQuery(DM().db(), filter));
}

void TStudentInfoFrm::printClick()
{
    // Printing and exporting both check the list with the same call before producing output.
    CheckListForOutput(model()->queried(), model()->rowCount());
    report_.load(QStringLiteral("幼儿信息.frf"));
    report_.setText(QStringLiteral("user"), QStringLiteral("幼儿信息"));
    report_.setBand(*model());
    report_.preview(this, QStringLiteral("幼儿信息"));
}

void TStudentInfoFrm::exportClick()
{
    CheckListForOutput(model()->queried(), model()->rowCount());
    TExcelObject::ExportGrid(QStringLiteral("幼儿基本信息"), *grid(), model()->dateColumns());
}

void TStudentInfoFrm::contextModifyClick()
{
    pages_->setCurrentIndex(1);
    modifyClick();
}

void TStudentInfoFrm::reloadInKindergarten()
{
    model()->setRows(LoadChildrenInKindergarten(DM().db()));
}

void TStudentInfoFrm::addClick()
{
    const QDate today = ctx().clock->today();
    ChildRecord r;
    // A new child gets the next free number, a birth date 731 days before today and today as entry
    // date; the photo starts empty.
    r.number = NextChildNumber(DM().db());
    r.birthDate = today.addDays(-731);
    r.entryDate = today;
    detail_->showChild(r, QByteArray());
    detail_->toolBar()->setState(EditState::Adding);
    detail_->focusField(ChildField::Class);
}

void TStudentInfoFrm::modifyClick()
{
    // Only a child with a positive iuk can be switched to modifying.
    if (detail_->shownChild().iuk <= 0)
        StopWith(QString::fromUtf8(kChooseChildFirstText));
    detail_->toolBar()->setState(EditState::Modifying);
    detail_->focusField(ChildField::Class);
}

void TStudentInfoFrm::saveClick()
{
    // 保存 outside adding or modifying does nothing.
    if (!IsEditing(editState()))
        return;
    const ChildRecord record = detail_->typedChild();
    if (const auto problem = FindSaveProblem(record, ctx().clock->today())) {
        // The field at fault gets focus before the message is shown.
        detail_->focusField(problem->field);
        StopWith(problem->message);
    }
    Database &db = DM().db();
    // Only a modify checks for a taken number here; on a clash the edit is cancelled back to the
    // shown child before the message.
    if (editState() == EditState::Modifying && NumberTakenByOther(db, record.number, detail_->shownChild().number))
        cancelWith(QString::fromUtf8(kNumberTakenText));
    const qint64 iuk = SaveChild(db, record);

    // The list shows the stored row in place (a new child at the end).
    Rows rows = model()->rows();
    // Reloads just the saved row instead of re-running the query; if the model was never filled,
    // its columns come from that row. A modified child found at row 3 replaces values[3]; a new
    // child, whose iuk is not in the list, is appended at the end.
    const Rows stored = LoadChildRow(db, iuk);
    if (rows.columns.isEmpty())
        rows.columns = stored.columns;
    const int at = model()->findRow(QStringLiteral("iuk"), iuk);
    if (!stored.empty()) {
        if (at >= 0)
            rows.values[at] = stored.values.first();
        else
            rows.values << stored.values.first();
    }
    // Browsing is set before setRows so the grid's row change may refresh the detail page;
    // showCurrentChild still runs in case the current row stayed the same.
    detail_->toolBar()->setState(EditState::Browsing);
    model()->setRows(std::move(rows));
    grid()->setCurrentRow(model()->findRow(QStringLiteral("iuk"), iuk));
    showCurrentChild();
}

void TStudentInfoFrm::deleteClick()
{
    const ChildRecord &shown = detail_->shownChild();
    // The question names the shown child; only after a deletion is the list reloaded with the
    // children in the kindergarten.
    if (DeleteRows(DM().db(), {shown.iuk}, FormatMessage(QString::fromUtf8(kDeleteChildQuestionText), {shown.name}),
                   ChildRowDeletion()))
        reloadInKindergarten();
}

void TStudentInfoFrm::cancelClick()
{
    detail_->toolBar()->setState(EditState::Browsing);
    showCurrentChild();
}

void TStudentInfoFrm::numberEdited()
{
    // The same rule as in saveClick, checked as soon as the number is edited: while modifying, a
    // number held by another child cancels the edit.
    if (editState() == EditState::Modifying &&
        NumberTakenByOther(DM().db(), detail_->numberEdit()->text(), detail_->shownChild().number))
        cancelWith(QString::fromUtf8(kNumberTakenText));
}

void TStudentInfoFrm::cancelWith(const QString &message)
{
    // Cancelling first puts the stored child back on the page before the message appears.
    cancelClick();
    StopWith(message);
}

void TStudentInfoFrm::showCurrentChild()
{
    const int row = grid()->currentRow();
    // Without a valid current row the page shows a default record whose sex text is also cleared.
    if (row < 0 || row >= model()->rowCount()) {
        ChildRecord none;
        none.sex.clear();
        detail_->showChild(none, QByteArray());
        return;
    }
    const ChildRecord child = RecordFromRow(model()->rows(), row);
    // The photo is read from the database by iuk each time a child is shown.
    detail_->showChild(child, LoadChildPhotoBytes(DM().db(), child.iuk));
}
