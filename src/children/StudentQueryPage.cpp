#include "StudentQueryPage.h"

#include "ClassCategories.h"
#include "StudentFields.h"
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

namespace {

QList<RowsModel::Column> registerColumns()
{
    const auto c = [](const char *field, RowsModel::Kind kind, int width) {
        const QString f = QString::fromUtf8(field);
        return RowsModel::Column{f, f, kind, width, {}};
    };
    using K = RowsModel::Kind;
    return {c("编号", K::Text, 60),         c("幼儿姓名", K::Text, 80),      c("班级类别", K::Text, 70),
            c("性别", K::Text, 44),         c("父亲姓名", K::Text, 80),      c("母亲姓名", K::Text, 80),
            c("父亲工作单位", K::Text, 130), c("母亲工作单位", K::Text, 130), c("家庭住址", K::Text, 170),
            c("籍贯", K::Text, 70),         c("联系电话", K::Text, 110),     c("状态", K::Integer, 44),
            c("备注", K::Text, 130),        c("出生年月", K::Date, 90),      c("入园日期", K::Date, 90),
            c("离园日期", K::Date, 90)};
}

}  // namespace

StudentQueryPage::StudentQueryPage(QWidget *parent) : QWidget(parent)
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

    auto *birthBox = new QGroupBox(this);
    birthRange_ = new QCheckBox(QStringLiteral("选择出生年月"), birthBox);
    birthRange_->setObjectName(QStringLiteral("birthRange"));
    birthFrom_ = MakeLongDateEdit("birthFrom", birthBox);
    birthTo_ = MakeLongDateEdit("birthTo", birthBox);
    auto *fromLabel = new QLabel(QStringLiteral("从"), birthBox);
    auto *toLabel = new QLabel(QStringLiteral("到"), birthBox);
    auto *birthLayout = new QHBoxLayout(birthBox);
    birthLayout->addWidget(birthRange_);
    birthLayout->addWidget(fromLabel);
    birthLayout->addWidget(birthFrom_);
    birthLayout->addWidget(toLabel);
    birthLayout->addWidget(birthTo_);
    auto enableRange = [this, fromLabel, toLabel](bool on) {
        for (QWidget *w : QList<QWidget *>{birthFrom_, birthTo_, fromLabel, toLabel})
            w->setEnabled(on);
    };
    enableRange(false);
    connect(birthRange_, &QCheckBox::toggled, this, enableRange);

    auto *sexBox = new QGroupBox(QStringLiteral("性别"), this);
    male_ = new QCheckBox(QStringLiteral("男"), sexBox);
    male_->setObjectName(QStringLiteral("male"));
    female_ = new QCheckBox(QStringLiteral("女"), sexBox);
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

    nameFilter_ = MakeChildLineEdit("nameFilter", 16, this);
    classFilter_ = new QComboBox(this);
    classFilter_->setObjectName(QStringLiteral("classFilter"));
    classFilter_->addItem(kAllClassesChoice);
    classFilter_->addItems(ClassCategories::All());
    classFilter_->setMaxVisibleItems(20);
    query_ = new QPushButton(QStringLiteral("查询(&Q)"), this);
    query_->setObjectName(QStringLiteral("queryButton"));
    back_ = new QPushButton(QStringLiteral("返回(&B)"), this);
    back_->setObjectName(QStringLiteral("backButton"));

    auto *filterRow = new QHBoxLayout;
    filterRow->addWidget(new QLabel(QStringLiteral("姓名"), this));
    filterRow->addWidget(nameFilter_);
    filterRow->addSpacing(12);
    filterRow->addWidget(new QLabel(QStringLiteral("班级类别"), this));
    filterRow->addWidget(classFilter_);
    filterRow->addStretch();
    filterRow->addWidget(query_);
    filterRow->addWidget(back_);

    auto *topRow = new QHBoxLayout;
    topRow->addWidget(statusBox);
    topRow->addWidget(birthBox);
    topRow->addWidget(sexBox);
    topRow->addStretch();

    model_ = new RowsModel(this);
    model_->setColumns(registerColumns());
    grid_ = new ListGrid(this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setRowsModel(model_);
    grid_->setFrozenColumns(2);
    grid_->verticalHeader()->hide();

    bar_ = new RecordBar(grid_, this);
    bar_->addSpacing(16);
    print_ = bar_->addButton(QStringLiteral("打印"), QStringLiteral("printButton"));
    export_ = bar_->addButton(QStringLiteral("表格"), QStringLiteral("exportButton"));
    bar_->addStretch();

    menu_ = new ListContextMenu(grid_);
    menu_->setDeletion(QStringLiteral("iuk"), ChildRowDeletion());

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topRow);
    layout->addLayout(filterRow);
    layout->addWidget(grid_, 1);
    layout->addWidget(bar_);
}

RegisterFilter StudentQueryPage::filter() const
{
    RegisterFilter f;
    f.status = left_->isChecked() ? kStatusLeft : kStatusInKindergarten;
    f.male = male_->isChecked();
    f.female = female_->isChecked();
    f.name = nameFilter_->text();
    f.classChoice = classFilter_->currentText();
    f.birthRange = birthRange_->isChecked();
    f.birthFrom = birthFrom_->date();
    f.birthTo = birthTo_->date();
    return f;
}

void StudentQueryPage::resetForOpening(const QDate &today)
{
    if (!fromInitialised_) {
        birthFrom_->setDate(today.addYears(-7));
        fromInitialised_ = true;
    }
    inKindergarten_->setChecked(true);
    nameFilter_->clear();
}

void StudentQueryPage::resetForShowing(const QDate &today)
{
    birthTo_->setDate(today);
    classFilter_->setCurrentIndex(0);
}

void StudentQueryPage::focusName()
{
    nameFilter_->setFocus();
}
