#pragma once
// The state and rules of the weekly menu editor without its widgets: the chosen weekday
// and age group, the meal ticks and shares, the head counts, the six meal lists, the day
// view, the evaluation with its chart state, the live day totals, the report and the export.
// Every operation reaches the database through the current data module (DM()).
#include "HeadCounts.h"
#include "MealList.h"
#include "MealPlan.h"
#include "MenuEvaluation.h"

#include <array>
#include <optional>

class QWidget;
struct Rows;

class MenuPlanner {
public:
    MenuPlanner();

    // What the window does on show: counts and equivalents emptied, chart hidden, weekday
    // "星期一", age group "2" with its counts from renshu, the lists of the ticked meals
    // loaded, then the ticks of an opening window (the shares of ticked meals are kept).
    void start();

    QString weekday() const { return weekday_; }
    QString ageGroup() const { return ageGroup_; }
    // Hides the chart and reloads the lists of the ticked meals.
    void setWeekday(const QString &weekday);
    // Hides the chart, reloads the lists of the ticked meals and fills the counts: editable
    // from the age group's row for "2" … "6", read-only sums for "全部".
    void setAgeGroup(const QString &ageGroup);

    // The boxes "男" and "女" and the read-only "折合男" and "折合女" ("" for a text that is
    // not a number).
    QString boysText() const { return boysText_; }
    QString girlsText() const { return girlsText_; }
    bool countsEditable() const { return countsEditable_; }
    void setBoysText(const QString &text);
    void setGirlsText(const QString &text);
    QString equivalentBoysText() const;
    QString equivalentGirlsText() const;
    // "保存人数"; the boxes show what was stored (an empty one "0").
    void saveHeadCount();

    const MealPlan &plan() const { return plan_; }
    // Ticking loads the meal's list for the current weekday and age group; any change of a
    // tick or a share hides the chart. setShare answers the share kept.
    void setTicked(int meal, bool ticked);
    int setShare(int meal, int share);

    const MealList &list(int meal) const { return lists_[meal]; }
    MenuRow newRow(int meal) const { return lists_[meal].newRow(); }
    // The food picker's choice into a row being edited (double click on "配料").
    void pickFood(MenuRow &row, QWidget *parent) const;
    // Saves or deletes a row of a meal list for the current weekday and age group.
    int saveRow(int meal, const MenuRow &row);
    void deleteRow(int meal, int index);

    // The ingredients of the ticked meals as listed.
    QList<PlannedFood> plannedFoods() const;
    // The day view of the ticked meals, read again.
    Rows dayView() const;
    // The live totals under the day view.
    QList<DayTotal> dayTotals() const;

    // "动态分析": evaluates the day and shows the chart.
    const MenuEvaluation &analyse();
    // "分析参考报告": evaluates the day (the chart keeps its state) and previews the report.
    void printReport(QWidget *parent);
    // "保存为Excel": exports the day view under "菜谱".
    QString exportDay() const;

    bool chartVisible() const { return chartVisible_; }
    void hideChart() { chartVisible_ = false; }
    // The last computation, for the bars and the evaluation window.
    const std::optional<MenuEvaluation> &lastEvaluation() const { return last_; }

private:
    void reloadTickedLists();
    void loadCounts();
    double equivalentBoys() const;
    double equivalentGirls() const;
    MenuEvaluation evaluate();

    QString weekday_, ageGroup_;
    QString boysText_, girlsText_;
    bool countsEditable_ = true;
    MealPlan plan_;
    std::array<MealList, kMealCount> lists_{MealList(0), MealList(1), MealList(2),
                                            MealList(3), MealList(4), MealList(5)};
    bool chartVisible_ = false;
    std::optional<MenuEvaluation> last_;
};
