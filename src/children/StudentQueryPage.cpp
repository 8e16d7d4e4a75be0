/*
 * Builds the register's query page: status, birth range and sex on the top row, name and class
 * filters with 查询 and 返回 below, then a grid bound to a row model with the register's sixteen
 * columns, a record bar with 打印 and 表格, and a context menu. The page only exposes its controls and
 * turns their state into a RegisterFilter; the owning window runs the query and fills the model.
 * resetForOpening and resetForShowing set the defaults for opening the window and for showing the
 * page.
 */
#include "StudentQueryPage.h"

#include "ChildFilterControls.h"
#include "ClassCategories.h"
#include "StudentFields.h"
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

namespace {

QList<RowsModel::Column> registerColumns()
{
    // The field name is passed for both of the first two Column members; the trailing braces leave
    // the last member empty.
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
    status_ = new StatusChoice(this);
    birth_ = new DateRangeChoice(QStringLiteral("选择出生年月"), "birthRange", "birthFrom", "birthTo", this);
    sex_ = new SexChoice(QStringLiteral("性别"), QStringLiteral("男"), QStringLiteral("女"), this);

    nameFilter_ = MakeChildLineEdit("nameFilter", 16, this);
    classFilter_ = MakeClassFilter(this);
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
    topRow->addWidget(status_);
    topRow->addWidget(birth_);
    topRow->addWidget(sex_);
    topRow->addStretch();

    model_ = new RowsModel(this);
    model_->setColumns(registerColumns());
    grid_ = new ListGrid(this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setRowsModel(model_);
    // Freezes the first two columns, 编号 and 幼儿姓名.
    grid_->setFrozenColumns(2);
    grid_->verticalHeader()->hide();

    bar_ = new RecordBar(grid_, this);
    bar_->addSpacing(16);
    print_ = bar_->addButton(QStringLiteral("打印"), QStringLiteral("printButton"));
    export_ = bar_->addButton(QStringLiteral("表格"), QStringLiteral("exportButton"));
    bar_->addStretch();

    menu_ = new ListContextMenu(grid_);
    // Rows deleted from the context menu are identified by their iuk column and removed through
    // the same ChildRowDeletion that the window's 删除 button uses.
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
    // Only two statuses are queried: anything but the left choice means children still in the
    // kindergarten.
    f.status = status_->leftChosen() ? kStatusLeft : kStatusInKindergarten;
    f.male = sex_->male();
    f.female = sex_->female();
    f.name = nameFilter_->text();
    f.classChoice = classFilter_->currentText();
    // The from and to dates are copied even when the range box is unticked; birthRange carries the
    // tick separately.
    f.birthRange = birth_->ticked();
    f.birthFrom = birth_->from();
    f.birthTo = birth_->to();
    return f;
}

void StudentQueryPage::resetForOpening(const QDate &today)
{
    // The seven-year start is set only on the first opening: opened first on day D, 从 becomes D
    // minus seven years and then keeps whatever the user sets on later openings.
    if (!fromInitialised_) {
        birth_->setFrom(today.addYears(-7));
        fromInitialised_ = true;
    }
    status_->chooseInKindergarten();
    nameFilter_->clear();
}

void StudentQueryPage::resetForShowing(const QDate &today)
{
    // Runs on every showing of the page, so 到 follows the clock even while the window stays open;
    // index 0 is the class filter's first entry, which the header calls 全部.
    birth_->setTo(today);
    classFilter_->setCurrentIndex(0);
}

void StudentQueryPage::focusName()
{
    nameFilter_->setFocus();
}
