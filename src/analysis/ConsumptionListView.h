#pragma once
// The consumption list as the analysis pages show it: a list grid on the records of food
// (titles centred, the first two columns frozen, whole rows selected, several at once,
// sorting by a click on a title) with a footer row carrying the sum of 总价(元) under its
// column. Shared by the group and the individual analysis, which order the columns
// differently.
#include "ConsumptionList.h"

#include <QWidget>

class ListGrid;
class RowsModel;
class QLabel;

class ConsumptionListView : public QWidget {
    Q_OBJECT
public:
    // The group analysis: 编号, 食物名称, 摄入量(克), 单价, 总价(元); the individual
    // analysis puts 单价 before 摄入量(克).
    enum class Order { AmountFirst, PriceFirst };

    explicit ConsumptionListView(Order order = Order::AmountFirst, QWidget *parent = nullptr);

    void setRecords(const QList<ConsumptionRecord> &records);
    // Empties the grid and marks it as never loaded.
    void clear();

    ListGrid *grid() const { return grid_; }
    RowsModel *model() const { return model_; }
    // The record shown in a row of the grid (as sorted).
    ConsumptionRecord recordAt(int row) const;
    // The rows "删除" acts on: every selected row, or the current one.
    QList<qint64> actedOnRowIds() const;
    // The footer's sum of 总价(元), "0.00".
    QString footerText() const;

private:
    void placeFooter();

    ListGrid *grid_;
    RowsModel *model_;
    QWidget *footer_;
    QLabel *footerCaption_;
    QLabel *footerSum_;
};
