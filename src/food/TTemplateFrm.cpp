/*
 * Builds the template dialog and ties its age group bar to the list of that group's template rows.
 * browse fills the list and the status line, and turns the two print buttons on only when rows
 * came back. Printing fills the report 食物模版.frf from the listed rows and turns the buttons off
 * again, so each print needs a fresh browse that returns rows. Each programmatic showing starts
 * with printing off and the first group browsed.
 */
#include "TTemplateFrm.h"

#include "MenuTemplates.h"
#include "data/Guard.h"
#include "data/TfrmDM.h"
#include "output/ListGrid.h"
#include "output/OutputChecks.h"
#include "output/RecordBar.h"
#include "output/ReportTemplate.h"
#include "output/RowsModel.h"
#include "output/TExcelObject.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

TTemplateFrm::TTemplateFrm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("食谱模板"));
    setModal(true);

    const AgeGroupBar bar = MakeAgeGroupBar(this);
    groups_ = bar.groups;
    browse_ = bar.browse;
    print_ = bar.print;
    return_ = bar.back;
    QHBoxLayout *top = bar.layout;

    status_ = new QLabel(this);
    QFont bold = status_->font();
    bold.setBold(true);
    status_->setFont(bold);
    status_->setStyleSheet(QStringLiteral("color: blue;"));

    model_ = new RowsModel(this);
    model_->setColumns({{QStringLiteral("Name"), QStringLiteral("年龄"), RowsModel::Kind::Text, 90, {}},
                        {QStringLiteral("foodName"), QStringLiteral("食物名称"), RowsModel::Kind::Text, 280, {}},
                        {QStringLiteral("foodgross_cal"), QStringLiteral("摄入量(克/每日/人)"),
                         RowsModel::Kind::Number, 150, {}}});
    grid_ = new ListGrid(this);
    grid_->setRowsModel(model_);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);

    bar_ = new RecordBar(grid_, this);
    toolPrint_ = bar_->addButton(QStringLiteral("打印"), QStringLiteral("printButton"));
    sheet_ = bar_->addButton(QStringLiteral("表格"), QStringLiteral("exportButton"));
    bar_->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(status_);
    layout->addWidget(grid_, 1);
    layout->addWidget(bar_);
    resize(620, 600);

    connect(groups_, &AgeGroupChoice::chosenByUser, this, guarded([this] { browse(); }));
    connect(browse_, &QPushButton::clicked, this, guarded([this] { browse(); }));
    connect(print_, &QPushButton::clicked, this, guarded([this] { printList(); }));
    connect(toolPrint_, &QToolButton::clicked, this, guarded([this] { printList(); }));
    connect(sheet_, &QToolButton::clicked, this, guarded([this] { exportList(); }));
    connect(return_, &QPushButton::clicked, this, &QDialog::accept);
}

void TTemplateFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events leave the current group and the list untouched.
    if (event->spontaneous())
        return;
    setPrintEnabled(false);
    groups_->choose(0);
    RunGuarded([this] { browse(); });
}

void TTemplateFrm::done(int result)
{
    // Closing empties the list, so rows never outlive one showing.
    model_->clear();
    QDialog::done(result);
}

void TTemplateFrm::setPrintEnabled(bool enabled)
{
    print_->setEnabled(enabled);
    toolPrint_->setEnabled(enabled);
}

void TTemplateFrm::browse()
{
    model_->setRows(QueryMenuTemplate(DM().db(), groups_->chosenName()));
    status_->setText(MenuTemplateStatus(model_->rowCount()));
    // An empty result leaves the print buttons as they were, while the status line still reports
    // that there are no rows.
    if (model_->rowCount() > 0)
        setPrintEnabled(true);
}

void TTemplateFrm::printList()
{
    CheckListForOutput(model_->queried(), model_->rowCount());
    ReportTemplate report;
    report.load(QStringLiteral("食物模版.frf"));
    // With no current row, row 0 supplies the age group for STime; every row holds the same group
    // because the query filters by it.
    const int row = std::max(0, grid_->currentRow());
    report.setText(QStringLiteral("STime"), model_->value(row, QStringLiteral("Name")).toString().trimmed());
    QList<ReportRecord> records;
    for (int r = 0; r < model_->rowCount(); ++r) {
        ReportRecord rec;
        // foodid is not a list column, so it is read from the row value; the other three fields
        // take the grid's display text as formatted on screen.
        rec.insert(QStringLiteral("foodid"), model_->value(r, QStringLiteral("foodid")).toString());
        rec.insert(QStringLiteral("Name"), model_->displayText(r, 0));
        rec.insert(QStringLiteral("foodName"), model_->displayText(r, 1));
        rec.insert(QStringLiteral("foodgross_cal"), model_->displayText(r, 2));
        records << rec;
    }
    report.setBand(records);
    report.preview(this, QStringLiteral("食谱模板"));
    setPrintEnabled(false);
}

void TTemplateFrm::exportList()
{
    CheckListForOutput(model_->queried(), model_->rowCount());
    // Uses the same check as printing but leaves the print buttons unchanged.
    TExcelObject::ExportGrid(QStringLiteral("食物模版"), *grid_, model_->dateColumns());
}
