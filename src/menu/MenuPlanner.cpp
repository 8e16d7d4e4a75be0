/*
 * Keeps the menu editor's state and forwards each action to the meal lists, the meal plan and the
 * evaluation, all against DM().db(). The weekday and age group select which rows the six MealLists
 * load. Only ticked meals are loaded, and a meal is loaded again when its tick turns on. Head
 * counts stay as the typed texts and are turned into equivalents through the plan when needed.
 * Changing the weekday, age group, a tick or a share hides the chart; analyse shows it again and
 * keeps last_ for later drawing.
 */
#include "MenuPlanner.h"

#include "DayView.h"
#include "MenuReport.h"
#include "data/AppContext.h"
#include "data/TfrmDM.h"
#include "analysis/NumberTexts.h"

MenuPlanner::MenuPlanner() : weekday_(Weekdays().first()), ageGroup_(MenuAgeGroups().first()) {}

void MenuPlanner::start()
{
    boysText_.clear();
    girlsText_.clear();
    chartVisible_ = false;
    last_.reset();
    weekday_ = Weekdays().first();
    ageGroup_ = MenuAgeGroups().first();
    loadCounts();
    reloadTickedLists();
    for (int m = 0; m < kMealCount; ++m) {
        // reloadTickedLists has already loaded the meals ticked before. Only meals that the
        // opening ticks turn on are loaded here, and unticking leaves a list as it was.
        const bool wasTicked = plan_.ticked(m);
        plan_.setTicked(m, MealAt(m).tickedOnShow);
        if (plan_.ticked(m) && !wasTicked)
            lists_[m].load(DM().db(), weekday_, ageGroup_);
    }
}

void MenuPlanner::setWeekday(const QString &weekday)
{
    chartVisible_ = false;
    weekday_ = weekday.trimmed();
    reloadTickedLists();
}

void MenuPlanner::setAgeGroup(const QString &ageGroup)
{
    chartVisible_ = false;
    ageGroup_ = ageGroup.trimmed();
    reloadTickedLists();
    loadCounts();
}

void MenuPlanner::loadCounts()
{
    const HeadCount count = LoadHeadCount(DM().db(), ageGroup_);
    // "全部" always shows the stored sums read-only, zeros included; a single age without a stored
    // row leaves both boxes empty.
    countsEditable_ = ageGroup_ != QString::fromUtf8(kAllAgesGroup);
    if (count.stored || !countsEditable_) {
        boysText_ = QString::number(count.boys);
        girlsText_ = QString::number(count.girls);
    } else {
        boysText_.clear();
        girlsText_.clear();
    }
}

void MenuPlanner::reloadTickedLists()
{
    for (int m = 0; m < kMealCount; ++m)
        if (plan_.ticked(m))
            lists_[m].load(DM().db(), weekday_, ageGroup_);
}

void MenuPlanner::setBoysText(const QString &text)
{
    boysText_ = text;
}

void MenuPlanner::setGirlsText(const QString &text)
{
    girlsText_ = text;
}

double MenuPlanner::equivalentBoys() const
{
    // A box that is not a number counts as 0 before the plan turns it into an equivalent.
    return plan_.equivalent(TypedCount(boysText_).value_or(0));
}

double MenuPlanner::equivalentGirls() const
{
    return plan_.equivalent(TypedCount(girlsText_).value_or(0));
}

QString MenuPlanner::equivalentBoysText() const
{
    // The equivalent is left blank rather than "0" when the box does not hold a number.
    return TypedCount(boysText_) ? ShortestDecimal(equivalentBoys()) : QString();
}

QString MenuPlanner::equivalentGirlsText() const
{
    return TypedCount(girlsText_) ? ShortestDecimal(equivalentGirls()) : QString();
}

void MenuPlanner::saveHeadCount()
{
    const SavedHeadCount saved = SaveHeadCount(DM().db(), ageGroup_, boysText_, girlsText_);
    // After a failed save the boxes keep what was typed; after a successful one they show the
    // stored numbers.
    if (!saved.saved)
        return;
    boysText_ = QString::number(saved.boys);
    girlsText_ = QString::number(saved.girls);
}

void MenuPlanner::setTicked(int meal, bool ticked)
{
    chartVisible_ = false;
    const bool wasTicked = plan_.ticked(meal);
    plan_.setTicked(meal, ticked);
    // Only an off-to-on change loads the list; turning a tick off keeps the rows in memory.
    if (ticked && !wasTicked)
        lists_[meal].load(DM().db(), weekday_, ageGroup_);
}

int MenuPlanner::setShare(int meal, int share)
{
    chartVisible_ = false;
    return plan_.setShare(meal, share);
}

void MenuPlanner::pickFood(MenuRow &row, QWidget *parent) const
{
    PickFoodInto(row, parent);
}

int MenuPlanner::saveRow(int meal, const MenuRow &row)
{
    return lists_[meal].save(DM().db(), row, weekday_, ageGroup_);
}

void MenuPlanner::deleteRow(int meal, int index)
{
    lists_[meal].remove(DM().db(), index);
}

// Ingredients without grams enter the evaluation as 0 grams.
QList<PlannedFood> MenuPlanner::plannedFoods() const
{
    QList<PlannedFood> foods;
    for (int m = 0; m < kMealCount; ++m) {
        if (!plan_.ticked(m))
            continue;
        for (const MenuRow &row : lists_[m].rows())
            foods << PlannedFood{row.foodId, row.food, row.grams.value_or(0)};
    }
    return foods;
}

Rows MenuPlanner::dayView() const
{
    return LoadDayView(DM().db(), plan_.ticks(), weekday_, ageGroup_);
}

QList<DayTotal> MenuPlanner::dayTotals() const
{
    return DayTotals(DM().db(), ageGroup_, equivalentBoys(), equivalentGirls(), plannedFoods());
}

MenuEvaluation MenuPlanner::evaluate()
{
    last_ = EvaluateMenu(DM().db(), ageGroup_, equivalentBoys(), equivalentGirls(), plannedFoods());
    return *last_;
}

const MenuEvaluation &MenuPlanner::analyse()
{
    evaluate();
    // The chart flag is set only after evaluate has returned.
    chartVisible_ = true;
    return *last_;
}

void MenuPlanner::printReport(QWidget *parent)
{
    // The day is evaluated again rather than reusing last_, so the report matches the current
    // lists; the chart flag is left as it is.
    const MenuEvaluation e = evaluate();
    const Rows view = dayView();
    PreviewMenuReport(parent, e, view, MenuReportHeader{weekday_, ageGroup_, ctx().clock->now()});
}

QString MenuPlanner::exportDay() const
{
    // The day view is read again from the database for the export.
    return ExportDayView(dayView());
}
