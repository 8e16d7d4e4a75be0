#pragma once
// The query page of "体格检查": status, examination-date range, class, sex and name filters,
// the examination list with its record bar (打印, 表格) and context menu, the statistics buttons
// and the panel "正  在  分  析". Controls carry object names (queryButton, grid, nameFilter, ...)
// by which tests reach them.
#include "ExaminationQuery.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class BusyPanel;
class DateRangeChoice;
class ListContextMenu;
class ListGrid;
class RecordBar;
class RowsModel;
class SexChoice;
class StatusChoice;

class ExaminationQueryPage : public QWidget {
    Q_OBJECT
public:
    explicit ExaminationQueryPage(QWidget *parent = nullptr);

    RowsModel *model() const { return model_; }
    ListGrid *grid() const { return grid_; }
    RecordBar *recordBar() const { return bar_; }
    ListContextMenu *contextMenu() const { return menu_; }
    QPushButton *queryButton() const { return query_; }
    QPushButton *backButton() const { return back_; }
    QPushButton *weightStatisticsButton() const { return weightStatistics_; }
    QPushButton *heightStatisticsButton() const { return heightStatistics_; }
    QToolButton *printButton() const { return print_; }
    QToolButton *exportButton() const { return export_; }

    // The filter as the controls set it.
    ExaminationFilter filter() const;
    // Opening the window: 现在园, an empty name, both dates today.
    void resetForOpening(const QDate &today);
    // The panel "正  在  分  析" over the page.
    BusyPanel *busyPanel() const { return busy_; }

private:

    StatusChoice *status_;
    DateRangeChoice *dates_;
    SexChoice *sex_;
    QComboBox *classFilter_;
    QLineEdit *nameFilter_;
    QPushButton *query_, *back_, *weightStatistics_, *heightStatistics_;
    RowsModel *model_;
    ListGrid *grid_;
    RecordBar *bar_;
    QToolButton *print_, *export_;
    ListContextMenu *menu_;
    BusyPanel *busy_;
};
