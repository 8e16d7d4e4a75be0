/*
 * Shows ConsumptionRecord lists in a ListGrid backed by a RowsModel, with a footer strip below
 * holding 合计 and the sum of Zprice. setRecords turns records into named Rows that include rowid
 * and id, which have no visible column, so recordAt and actedOnRowIds can read them back by field
 * name. placeFooter lines the sum label up under the last header section. It is rerun whenever the
 * header changes or the grid scrolls horizontally.
 */
#include "ConsumptionListView.h"

#include "NumberTexts.h"
#include "output/ListGrid.h"
#include "output/RowsModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

const QString kRowId = QStringLiteral("rowid");
const QString kTotalField = QStringLiteral("Zprice");

// Both orders keep 编号 and 食物名称 first, which the two frozen columns rely on. Both keep 总价(元) last,
// which placeFooter relies on. Only 摄入量(克) gets a formatter, ShortestDecimal of its value.
QList<RowsModel::Column> columnsFor(ConsumptionListView::Order order)
{
    using Kind = RowsModel::Kind;
    const RowsModel::Column id{QStringLiteral("foodid"), QStringLiteral("编号"), Kind::Text, 90, {}};
    const RowsModel::Column name{QStringLiteral("foodname"), QStringLiteral("食物名称"), Kind::Text, 240, {}};
    const RowsModel::Column amount{QStringLiteral("sheru"), QStringLiteral("摄入量(克)"), Kind::Number, 120,
                                   [](const QVariant &v) { return ShortestDecimal(v.toDouble()); }};
    const RowsModel::Column price{QStringLiteral("price"), QStringLiteral("单价"), Kind::Text, 120, {}};
    const RowsModel::Column total{kTotalField, QStringLiteral("总价(元)"), Kind::Number, 90, {}};
    if (order == ConsumptionListView::Order::PriceFirst)
        return {id, name, price, amount, total};
    return {id, name, amount, price, total};
}

}  // namespace

ConsumptionListView::ConsumptionListView(Order order, QWidget *parent) : QWidget(parent)
{
    grid_ = new ListGrid(this);
    grid_->setObjectName(QStringLiteral("consumptionGrid"));
    model_ = new RowsModel(this);
    model_->setColumns(columnsFor(order));
    grid_->setRowsModel(model_);
    grid_->setFrozenColumns(2);
    grid_->horizontalHeader()->setStretchLastSection(true);

    // The footer row: the sum of 总价(元) under its column.
    footer_ = new QWidget(this);
    footer_->setObjectName(QStringLiteral("consumptionFooter"));
    footer_->setAutoFillBackground(true);
    // The footer is one default row height plus 2 pixels, so it matches a grid row and leaves room
    // for its 1-pixel border on both sides.
    footer_->setFixedHeight(grid_->verticalHeader()->defaultSectionSize() + 2);
    footerCaption_ = new QLabel(QStringLiteral("合计"), footer_);
    footerSum_ = new QLabel(footer_);
    footerSum_->setObjectName(QStringLiteral("priceSum"));
    footerSum_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel *l : {footerCaption_, footerSum_}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    footer_->setStyleSheet(QStringLiteral("QWidget#consumptionFooter { background: #eef2f7; border: 1px solid #c8ccd2; }"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(grid_, 1);
    layout->addWidget(footer_);

    QHeaderView *header = grid_->horizontalHeader();
    // A change in section widths, header geometry or horizontal scroll position moves the total
    // column, so each of them reruns placeFooter.
    connect(header, &QHeaderView::sectionResized, this, [this] { placeFooter(); });
    connect(header, &QHeaderView::geometriesChanged, this, [this] { placeFooter(); });
    connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeFooter(); });
    // Leaves the footer at TwoDecimals(0) and the model cleared, the same state that clear()
    // produces.
    setRecords({});
    model_->clear();
}

void ConsumptionListView::setRecords(const QList<ConsumptionRecord> &records)
{
    Rows rows;
    rows.columns = QStringList{kRowId, QStringLiteral("foodid"), QStringLiteral("foodname"), QStringLiteral("sheru"),
                               QStringLiteral("price"), kTotalField, QStringLiteral("id")};
    // The footer sum comes from the records themselves, not from the model, and is shown with
    // TwoDecimals; an empty list gives 0.
    double sum = 0;
    rows.values.reserve(records.size());
    for (const ConsumptionRecord &r : records) {
        rows.values.append({r.rowId, r.foodid, r.foodname, r.sheru, r.price, r.zprice, r.id});
        sum += r.zprice;
    }
    model_->setRows(std::move(rows));
    footerSum_->setText(TwoDecimals(sum));
    placeFooter();
}

void ConsumptionListView::clear()
{
    setRecords({});
    model_->clear();
}

ConsumptionRecord ConsumptionListView::recordAt(int row) const
{
    ConsumptionRecord r;
    // Values are looked up by field name in the model's row, so the result does not depend on the
    // column order chosen at construction.
    r.rowId = model_->value(row, kRowId).toLongLong();
    r.foodid = model_->value(row, QStringLiteral("foodid")).toString();
    r.foodname = model_->value(row, QStringLiteral("foodname")).toString();
    r.sheru = model_->value(row, QStringLiteral("sheru")).toDouble();
    r.price = model_->value(row, QStringLiteral("price")).toString();
    r.zprice = model_->value(row, kTotalField).toDouble();
    r.id = model_->value(row, QStringLiteral("id")).toString();
    return r;
}

QList<qint64> ConsumptionListView::actedOnRowIds() const
{
    QList<qint64> ids;
    // The grid's row indexes are turned into rowids, the keys that ConsumptionList::Remove
    // expects.
    for (const int row : grid_->actedOnRows())
        ids << model_->value(row, kRowId).toLongLong();
    return ids;
}

QString ConsumptionListView::footerText() const
{
    return footerSum_->text();
}

void ConsumptionListView::placeFooter()
{
    const QHeaderView *header = grid_->horizontalHeader();
    // Converts viewport positions into this widget's coordinates: the viewport's offset inside the
    // grid plus the grid's offset inside this widget.
    const int offset = grid_->viewport()->x() + grid_->x();
    const int totalColumn = int(model_->columns().size()) - 1;
    // sectionViewportPosition shifts with horizontal scrolling. For example, a total column at 500
    // in the viewport with an offset of 2 puts the sum at x 502; its width is 4 pixels short of
    // the section.
    const int left = header->sectionViewportPosition(totalColumn) + offset;
    footerSum_->setGeometry(left, 0, header->sectionSize(totalColumn) - 4, footer_->height());
    // The caption starts 6 pixels in and fills the space up to the sum, with a minimum width of 40
    // pixels. With left 502 and offset 2 it is 494 wide.
    footerCaption_->setGeometry(offset + 6, 0, std::max(40, left - offset - 6), footer_->height());
}
