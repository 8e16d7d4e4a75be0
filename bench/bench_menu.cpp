// Menu planning: "动态分析" over a day of 60 ingredient rows, and loading a weekday whose six
// meals hold 60 rows in all, over a database as the first start makes it with a full week
// planned for every age group.
#include "BenchMain.h"
#include "app/FirstStart.h"
#include "data/TfrmDM.h"
#include "food/PinyinTable.h"
#include "menu/MenuPlanner.h"
#include "menu/Tcaipuform.h"
#include "output/RowsModel.h"
#include "support/FakeContext.h"
#include "support/TestDirs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Every weekday and age group planned with ten ingredients per meal, from the shipped foods.
class MenuWeek {
public:
    MenuWeek()
    {
        PinyinTable::instance().load(programDir());
        const QString path = TfrmDM::databasePathFor(dir.path());
        CreateNewDatabase(path, programDir() + QStringLiteral("/reference"));
        dm = std::make_unique<TfrmDM>(path);
        Database &db = dm->db();
        const Rows foods = db.query(QStringLiteral("select foodid, foodname from FoodNutrition order by foodid"));
        Transaction tx(db);
        db.exec(QStringLiteral("update renshu set nan = 20, nv = 18"));
        int next = 0;
        for (const QString &day : Weekdays())
            for (const QString &age : MenuAgeGroups())
                for (int meal = 0; meal < kMealCount; ++meal)
                    for (int i = 0; i < 10; ++i, next = (next + 37) % int(foods.size()))
                        db.exec(QStringLiteral("insert into %1 (riqi, nl, caiming, pei, zhi, id) "
                                               "values (?, ?, ?, ?, ?, ?)")
                                    .arg(MealAt(meal).table),
                                {day, age, QStringLiteral("菜%1").arg(i / 3), foods.at(next, "foodname"),
                                 100 + 25 * i, foods.at(next, "foodid")});
        tx.commit();
        planner.start();
        planner.setAgeGroup(QStringLiteral("3"));
        for (int meal = 0; meal < kMealCount; ++meal)
            planner.setTicked(meal, true);
    }

    FakeContext fake{programDir()};
    QTemporaryDir dir;
    std::unique_ptr<TfrmDM> dm;
    MenuPlanner planner;
};

std::unique_ptr<MenuWeek> week;

MenuWeek &Week()
{
    if (!week)
        week = std::make_unique<MenuWeek>();
    return *week;
}

// "动态分析": head count, standards, one query for the day's foods, verdicts, and the day view
// rebuilt for the report and the window.
void BM_AnalyseDayOf60Rows(benchmark::State &state)
{
    MenuPlanner &p = Week().planner;
    if (p.plannedFoods().size() != 60)
        state.SkipWithError("the day does not hold 60 rows");
    for (auto _ : state) {
        const MenuEvaluation &e = p.analyse();
        benchmark::DoNotOptimize(e.figures[kProtein].content);
        benchmark::DoNotOptimize(p.dayView().size());
    }
}
BENCHMARK(BM_AnalyseDayOf60Rows)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

// Choosing another weekday: the six meal lists, the day view and the live totals.
void BM_LoadWeekdayOfSixMeals(benchmark::State &state)
{
    MenuPlanner &p = Week().planner;
    int day = 0;
    for (auto _ : state) {
        p.setWeekday(Weekdays().at(day++ % 7));
        benchmark::DoNotOptimize(p.dayView().size());
        benchmark::DoNotOptimize(p.dayTotals().size());
    }
    if (p.plannedFoods().size() != 60)
        state.SkipWithError("the day does not hold 60 rows");
}
BENCHMARK(BM_LoadWeekdayOfSixMeals)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

// The same choice in the menu window: the six meal lists shown, the day view and the totals.
void BM_WindowLoadsWeekdayOfSixMeals(benchmark::State &state)
{
    Week();
    Tcaipuform window;
    window.show();
    window.findChild<QComboBox *>(QStringLiteral("ageGroupBox"))->setCurrentText(QStringLiteral("3"));
    for (int meal = 0; meal < kMealCount; ++meal)
        window.findChild<QCheckBox *>(QStringLiteral("mealTick%1").arg(meal))->setChecked(true);
    QComboBox *weekday = window.findChild<QComboBox *>(QStringLiteral("weekdayBox"));
    int day = 0;
    for (auto _ : state) {
        weekday->setCurrentIndex(++day % 7);
        QApplication::processEvents();
    }
    if (window.planner().plannedFoods().size() != 60 || window.dayModel()->rowCount() != 60)
        state.SkipWithError("the day does not hold 60 rows");
}
BENCHMARK(BM_WindowLoadsWeekdayOfSixMeals)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(100);

}  // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks(argc, argv, [] { week.reset(); });
}
