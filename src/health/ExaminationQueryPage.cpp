/*
 * Builds the 体格检查 query page: two rows of filter controls above the examination grid, its record
 * bar and context menu, with the widgets created as children of the page. The grid shows a
 * RowsModel whose columns come from ExaminationListColumns, and the context menu deletes rows by
 * their id column. filter() reads the controls into an ExaminationFilter on every call, so a query
 * or a statistics run sees the controls as they are at that moment. resetForOpening sets the state
 * a newly opened window starts in.
 */
#include "ExaminationQueryPage.h"

#include "ExaminationEditor.h"
#include "children/ChildFilterControls.h"
#include "children/ClassCategories.h"
#include "children/StudentFields.h"
#include "output/BusyPanel.h"
#include "output/ListContextMenu.h"
#include "output/ListGrid.h"
#include "output/RecordBar.h"
#include "output/RowsModel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

ExaminationQueryPage::ExaminationQueryPage(QWidget *parent) : QWidget(parent)
{
    status_ = new StatusChoice(this);
    dates_ = new DateRangeChoice(QStringLiteral("选择体检日期"), "dateRange", "dateFrom", "dateTo", this);
    sex_ = new SexChoice(QString(), QStringLiteral(" 男"), QStringLiteral(" 女"), this);
    classFilter_ = MakeClassFilter(this);
    nameFilter_ = MakeChildLineEdit("nameFilter", 16, this);
    nameFilter_->setMaximumWidth(160);

    query_ = new QPushButton(QStringLiteral("查询(&Q)"), this);
    query_->setObjectName(QStringLiteral("queryButton"));
    back_ = new QPushButton(QStringLiteral("返回(&B)"), this);
    back_->setObjectName(QStringLiteral("backButton"));
    weightStatistics_ = new QPushButton(QStringLiteral("体重分析比较"), this);
    weightStatistics_->setObjectName(QStringLiteral("weightStatisticsButton"));
    heightStatistics_ = new QPushButton(QStringLiteral("身高生长比较"), this);
    heightStatistics_->setObjectName(QStringLiteral("heightStatisticsButton"));

    auto *topRow = new QHBoxLayout;
    topRow->addWidget(status_);
    topRow->addWidget(dates_);
    topRow->addWidget(sex_);
    topRow->addStretch();

    auto *filterRow = new QHBoxLayout;
    filterRow->addWidget(new QLabel(QStringLiteral("班级类别"), this));
    filterRow->addWidget(classFilter_);
    filterRow->addSpacing(12);
    filterRow->addWidget(new QLabel(QStringLiteral("姓    名"), this));
    filterRow->addWidget(nameFilter_);
    filterRow->addSpacing(12);
    filterRow->addWidget(query_);
    filterRow->addWidget(back_);
    filterRow->addStretch();
    filterRow->addWidget(weightStatistics_);
    filterRow->addWidget(heightStatistics_);

    model_ = new RowsModel(this);
    model_->setColumns(ExaminationListColumns());
    grid_ = new ListGrid(this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setRowsModel(model_);
    // The first three list columns, 编号, 班级类别 and 幼儿姓名, are the ones passed as frozen.
    grid_->setFrozenColumns(3);
    grid_->verticalHeader()->hide();

    bar_ = new RecordBar(grid_, this);
    bar_->addSpacing(16);
    print_ = bar_->addButton(QStringLiteral("打印"), QStringLiteral("printButton"));
    export_ = bar_->addButton(QStringLiteral("表格"), QStringLiteral("exportButton"));
    bar_->addStretch();

    menu_ = new ListContextMenu(grid_);
    // Deletion is keyed by the id column, which carries a.id of each row of the list statement.
    menu_->setDeletion(QStringLiteral("id"), ExaminationRowDeletion());

    busy_ = new BusyPanel(this);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topRow);
    layout->addLayout(filterRow);
    layout->addWidget(grid_, 1);
    layout->addWidget(bar_);
}

ExaminationFilter ExaminationQueryPage::filter() const
{
    ExaminationFilter f;
    // Maps the choice to the stored 状态 values: 2 (已离园) when leftChosen() is true, otherwise 1
    // (现在园).
    f.status = status_->leftChosen() ? 2 : 1;
    f.male = sex_->male();
    f.female = sex_->female();
    // Trimmed here so that a name typed with surrounding spaces still matches exactly.
    f.name = nameFilter_->text().trimmed();
    f.classChoice = classFilter_->currentText();
    // The dates are copied even when the range is unticked; the conditions use them only when
    // dateRange is set, so an unticked range with from after to does not stop the query.
    f.dateRange = dates_->ticked();
    f.from = dates_->from();
    f.to = dates_->to();
    return f;
}

// Sex, class and the range tick keep what the page last held; only status, name and both dates are
// reset.
void ExaminationQueryPage::resetForOpening(const QDate &today)
{
    status_->chooseInKindergarten();
    nameFilter_->clear();
    dates_->setFrom(today);
    dates_->setTo(today);
}

