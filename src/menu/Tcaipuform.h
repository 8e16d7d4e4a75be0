#pragma once
// "食谱设计|注意 直接双击选择配料": the weekly menu editor. The header chooses the weekday
// and age group, the meals with their shares and the head counts; three bands of two meal
// panels hold the lists; under them the day view with the live day totals, and beside them
// the bar chart of "动态分析". The rules are MenuPlanner's; controls carry object names
// (weekdayBox, mealTick2, mealPanel2, analyseButton, ...) by which tests reach them.
#include "MenuPlanner.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class DayTotalsStrip;
class ListGrid;
class MealPanel;
class NutrientBarChart;
class RowsModel;

class Tcaipuform : public QDialog {
    Q_OBJECT
public:
    explicit Tcaipuform(QWidget *parent = nullptr);
    ~Tcaipuform() override;

    MenuPlanner &planner() { return planner_; }
    MealPanel *panel(int meal) const { return panels_[meal]; }
    QWidget *band(int index) const { return bands_[index]; }
    NutrientBarChart *chart() const { return chart_; }
    RowsModel *dayModel() const { return dayModel_; }
    DayTotalsStrip *dayTotals() const { return totals_; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    QWidget *buildHeader();
    QWidget *buildShares();
    QWidget *buildBands();
    QWidget *buildDayView();

    void start();
    void weekdayChosen();
    void ageGroupChosen();
    void tickChanged(int meal, bool ticked);
    void shareChanged(int meal, int share);
    void countTyped();
    void saveHeadCount();
    void analyse();
    void printReport();
    void exportDay();

    // Every meal panel left: false when the operator keeps an edit (取消 on the question).
    bool finishEdits();
    void showHeader();
    void showCounts();
    void showShares();
    void showEquivalents();
    void showPanels();
    void layoutBands();
    void refreshDay();
    void refreshTotals();
    void showChartState();
    void showLastEvaluation();

    MenuPlanner planner_;
    QComboBox *weekday_, *ageGroup_;
    QLineEdit *boys_, *girls_, *equivalentBoys_, *equivalentGirls_, *remainder_;
    std::array<QCheckBox *, kMealCount> ticks_{};
    std::array<QSpinBox *, kMealCount> shares_{};
    std::array<MealPanel *, kMealCount> panels_{};
    std::array<QWidget *, 3> bands_{};
    ListGrid *dayGrid_;
    RowsModel *dayModel_;
    DayTotalsStrip *totals_;
    NutrientBarChart *chart_;
};
