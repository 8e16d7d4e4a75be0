#pragma once
// The query page of "基本信息维护": status, birth-date range, sex, name and class filters,
// the register list with its record bar (打印, 表格) and its context menu. Controls carry
// object names (queryButton, grid, nameFilter, ...) by which tests reach them.
#include "ChildRegister.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class DateRangeChoice;
class ListContextMenu;
class ListGrid;
class RecordBar;
class RowsModel;
class SexChoice;
class StatusChoice;

class StudentQueryPage : public QWidget {
    Q_OBJECT
public:
    explicit StudentQueryPage(QWidget *parent = nullptr);

    RowsModel *model() const { return model_; }
    ListGrid *grid() const { return grid_; }
    RecordBar *recordBar() const { return bar_; }
    ListContextMenu *contextMenu() const { return menu_; }
    QPushButton *queryButton() const { return query_; }
    QPushButton *backButton() const { return back_; }
    QToolButton *printButton() const { return print_; }
    QToolButton *exportButton() const { return export_; }

    // The filter as the controls set it.
    RegisterFilter filter() const;
    // Opening the window: 现在园 and an empty name; the "从" date starts seven years back
    // the first time. The sex boxes and the date-range box keep their state.
    void resetForOpening(const QDate &today);
    // Showing the page: "到" is today and the class filter 全部.
    void resetForShowing(const QDate &today);
    void focusName();

private:
    StatusChoice *status_;
    DateRangeChoice *birth_;
    SexChoice *sex_;
    QLineEdit *nameFilter_;
    QComboBox *classFilter_;
    QPushButton *query_, *back_;
    RowsModel *model_;
    ListGrid *grid_;
    RecordBar *bar_;
    QToolButton *print_, *export_;
    ListContextMenu *menu_;
    bool fromInitialised_ = false;
};
