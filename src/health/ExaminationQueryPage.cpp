#include "ExaminationQueryPage.h"

#include "ExaminationEditor.h"
#include "children/ClassCategories.h"
#include "children/StudentFields.h"
#include "output/ListContextMenu.h"
#include "output/ListGrid.h"
#include "output/RecordBar.h"
#include "output/RowsModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

ExaminationQueryPage::ExaminationQueryPage(QWidget *parent) : QWidget(parent)
{
    auto *statusBox = new QGroupBox(this);
    inKindergarten_ = new QRadioButton(QStringLiteral("现在园"), statusBox);
    inKindergarten_->setObjectName(QStringLiteral("inKindergarten"));
    left_ = new QRadioButton(QStringLiteral("已离园"), statusBox);
    left_->setObjectName(QStringLiteral("left"));
    inKindergarten_->setChecked(true);
    auto *statusLayout = new QHBoxLayout(statusBox);
    statusLayout->addWidget(inKindergarten_);
    statusLayout->addWidget(left_);

    auto *dateBox = new QGroupBox(this);
    dateRange_ = new QCheckBox(QStringLiteral("选择体检日期"), dateBox);
    dateRange_->setObjectName(QStringLiteral("dateRange"));
    from_ = MakeLongDateEdit("dateFrom", dateBox);
    to_ = MakeLongDateEdit("dateTo", dateBox);
    auto *fromLabel = new QLabel(QStringLiteral("从"), dateBox);
    auto *toLabel = new QLabel(QStringLiteral("到"), dateBox);
    auto *dateLayout = new QHBoxLayout(dateBox);
    dateLayout->addWidget(dateRange_);
    dateLayout->addWidget(fromLabel);
    dateLayout->addWidget(from_);
    dateLayout->addWidget(toLabel);
    dateLayout->addWidget(to_);
    auto enableRange = [this, fromLabel, toLabel](bool on) {
        for (QWidget *w : QList<QWidget *>{from_, to_, fromLabel, toLabel})
            w->setEnabled(on);
    };
    enableRange(false);
    connect(dateRange_, &QCheckBox::toggled, this, enableRange);

    auto *sexBox = new QGroupBox(this);
    male_ = new QCheckBox(QStringLiteral(" 男"), sexBox);
    male_->setObjectName(QStringLiteral("male"));
    female_ = new QCheckBox(QStringLiteral(" 女"), sexBox);
    female_->setObjectName(QStringLiteral("female"));
    male_->setChecked(true);
    female_->setChecked(true);
    auto *sexLayout = new QHBoxLayout(sexBox);
    sexLayout->addWidget(male_);
    sexLayout->addWidget(female_);
    // At least one sex stays checked: unchecking one checks the other.
    connect(male_, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            female_->setChecked(true);
    });
    connect(female_, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            male_->setChecked(true);
    });

    classFilter_ = new QComboBox(this);
    classFilter_->setObjectName(QStringLiteral("classFilter"));
    classFilter_->addItem(kAllClassesChoice);
    classFilter_->addItems(ClassCategories::All());
    classFilter_->setMaxVisibleItems(20);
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
    topRow->addWidget(statusBox);
    topRow->addWidget(dateBox);
    topRow->addWidget(sexBox);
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
    grid_->setFrozenColumns(3);
    grid_->verticalHeader()->hide();

    bar_ = new RecordBar(grid_, this);
    bar_->addSpacing(16);
    print_ = bar_->addButton(QStringLiteral("打印"), QStringLiteral("printButton"));
    export_ = bar_->addButton(QStringLiteral("表格"), QStringLiteral("exportButton"));
    bar_->addStretch();

    menu_ = new ListContextMenu(grid_);
    menu_->setDeletion(QStringLiteral("id"), ExaminationRowDeletion());

    busy_ = new QLabel(QStringLiteral("正  在  分  析"), this);
    busy_->setObjectName(QStringLiteral("busyPanel"));
    busy_->setAlignment(Qt::AlignCenter);
    busy_->setStyleSheet(QStringLiteral("color: red; font-size: 16pt; font-weight: bold; background: #fff8e0;"
                                        " border: 1px solid #c0a060;"));
    busy_->setFixedSize(260, 60);
    busy_->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topRow);
    layout->addLayout(filterRow);
    layout->addWidget(grid_, 1);
    layout->addWidget(bar_);
}

ExaminationFilter ExaminationQueryPage::filter() const
{
    ExaminationFilter f;
    f.status = left_->isChecked() ? 2 : 1;
    f.male = male_->isChecked();
    f.female = female_->isChecked();
    f.name = nameFilter_->text().trimmed();
    f.classChoice = classFilter_->currentText();
    f.dateRange = dateRange_->isChecked();
    f.from = from_->date();
    f.to = to_->date();
    return f;
}

void ExaminationQueryPage::resetForOpening(const QDate &today)
{
    inKindergarten_->setChecked(true);
    nameFilter_->clear();
    from_->setDate(today);
    to_->setDate(today);
}

void ExaminationQueryPage::setBusy(bool busy)
{
    placeBusyPanel();
    busy_->setVisible(busy);
    if (busy) {
        busy_->raise();
        busy_->repaint();
    }
}

void ExaminationQueryPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeBusyPanel();
}

void ExaminationQueryPage::placeBusyPanel()
{
    const QRect area = grid_->geometry();
    busy_->move(area.center() - QPoint(busy_->width() / 2, busy_->height() / 2));
}
