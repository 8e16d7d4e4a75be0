// Group analysis over a list of 500 records: the recompute after a change of the list
// (the list and its foods read once, intake, tallies and price total in one pass), the
// tallies alone, opening a saved file, the energy-source shares, and preparing the report.
#include "BenchMain.h"
#include "analysis/AttendanceGrid.h"
#include "analysis/ConsumptionList.h"
#include "analysis/EnergySource.h"
#include "analysis/FoodGroupTally.h"
#include "analysis/FoodValues.h"
#include "analysis/GroupAnalysis.h"
#include "analysis/GroupFoodMap.h"
#include "analysis/GroupReport.h"
#include "output/ReportTemplate.h"
#include "app/FirstStart.h"
#include "data/TfrmDM.h"
#include "support/FakeContext.h"
#include "support/TestDirs.h"

#include <QApplication>
#include <QDir>
#include <QTextDocument>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The shipped database with a list of 500 foods spread over every category, a filled
// attendance grid, and that set-up and list saved as a file.
class GroupWeek {
public:
    // Creates the database as at first start, builds the 500-record list, fills the attendance
    // grid and writes the saved file that BM_OpenSavedFile500 reads back.
    GroupWeek()
    {
        const QString path = TfrmDM::databasePathFor(dir.path());
        CreateNewDatabase(path, programDir() + QStringLiteral("/reference"));
        dm = std::make_unique<TfrmDM>(path);
        Database &db = dm->db();
        const Rows foods = db.query(QStringLiteral("select foodid, foodname from FoodNutrition order by rowid"));
        QList<ConsumptionRecord> records;
        // Spreads the picks across the table: with 1,800 foods the step is 3, so rows 0, 3, …,
        // 1497 are taken. With fewer than 1,000 foods the step is 1, and with fewer than 500 the
        // modulo wraps around and repeats foods.
        const qsizetype step = std::max<qsizetype>(1, foods.size() / 500);
        for (int i = 0; records.size() < 500; ++i) {
            const qsizetype row = (i * step) % foods.size();
            ConsumptionRecord r;
            r.foodid = foods.at(row, QStringLiteral("foodid")).toString();
            r.foodname = foods.at(row, QStringLiteral("foodname")).toString();
            // Amounts run from 250 to 5249 in steps of 37 modulo 5000. The total price is the 斤
            // price times amount / 500. For example, i = 3 gives 4元/斤, amount 361 and a total of 4
            // × 361 / 500 = 2.888.
            r.sheru = 250 + (i * 37) % 5000;
            r.price = QStringLiteral("%1元/斤").arg(1 + i % 20);
            r.zprice = (1 + i % 20) * r.sheru / 500.0;
            // Record ids run from "0001" to "0500".
            r.id = QString::number(i + 1).rightJustified(4, u'0');
            records << r;
        }
        ConsumptionList::Replace(db, records);

        // The grid's week starts 2026-03-09. Ages 2 to 6, days 0 to 4 and meal offsets 0, 2, 3 and
        // 4 each get 20 + age + day persons; for example, age 4 on day 2 gets "26".
        grid.reset(QDate(2026, 3, 9));
        for (int age = 2; age <= 6; ++age)
            for (int day = 0; day < 5; ++day)
                for (const int meal : {0, 2, 3, 4})
                    grid.editCell(DayRow(age, day), kFirstMealColumn + meal, QString::number(20 + age + day));
        saved = QDir(dir.path()).filePath(QStringLiteral("week.txt"));
        // The file holds the grid's set-up and the records, so opening it restores both.
        WriteFoodMapFile(saved, GroupFoodMapLines(grid.setup(), records));
    }

    FakeContext fake{programDir()};
    QTemporaryDir dir;
    std::unique_ptr<TfrmDM> dm;
    AttendanceGrid grid;
    QString saved;
};

GroupWeek &week()
{
    // A function-local static shared by the file, tally and energy benchmarks.
    static GroupWeek w;
    return w;
}

void BM_OpenSavedFile500(benchmark::State &state)
{
    GroupWeek &w = week();
    for (auto _ : state) {
        // The returned list is kept from being optimised away; its content is not checked.
        const QStringList missing = ApplyGroupFoodMap(w.dm->db(), w.grid, w.saved);
        benchmark::DoNotOptimize(missing);
    }
    // The list size after the last application of the file.
    state.counters["records"] = double(ConsumptionList::Load(w.dm->db()).size());
}
BENCHMARK(BM_OpenSavedFile500)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

void BM_Tallies500(benchmark::State &state)
{
    GroupWeek &w = week();
    Database &db = w.dm->db();
    for (auto _ : state) {
        // Each iteration reads the list and its foods again, so the database reads are timed
        // together with the tallies.
        const QList<ConsumptionRecord> records = ConsumptionList::Load(db);
        const FoodValuesById foods = LoadListFoods(db);
        FoodTally tally;
        for (const ConsumptionRecord &r : records)
            tally.add(r, FindFood(foods, r.foodid));
        benchmark::DoNotOptimize(tally.tallies());
    }
}
BENCHMARK(BM_Tallies500)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

// The analysis after "下一步" on the week's grid, its list the 500 records.
GroupAnalysis &analysedWeek()
{
    // Created on the first call and kept to the end of the program. The saved file is applied
    // first so the list holds the 500 records; the grid is then copied in and nextStep() runs
    // once.
    static GroupAnalysis *analysis = [] {
        GroupWeek &w = week();
        ApplyGroupFoodMap(w.dm->db(), w.grid, w.saved);
        auto *a = new GroupAnalysis;
        a->grid() = w.grid;
        a->nextStep();
        return a;
    }();
    return *analysis;
}

void BM_Recompute500(benchmark::State &state)
{
    GroupAnalysis &a = analysedWeek();
    for (auto _ : state) {
        // Recomputes from the list; intake() is read so the result is used.
        a.listChanged();
        benchmark::DoNotOptimize(a.intake());
    }
    state.counters["records"] = double(a.records().size());
}
BENCHMARK(BM_Recompute500)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

void BM_PrepareReport500(benchmark::State &state)
{
    GroupAnalysis &a = analysedWeek();
    // The report data is captured once before the loop, so only loading the template, filling it
    // and rendering are timed.
    GroupReportData data{a.personsLabel(), a.grid().startDate(), a.grid().endDate(), a.grid().ageFrom(),
                         a.grid().ageTo(), a.priceTotal(), a.intake(), QStringLiteral("张老师"), a.records()};
    int pages = 0;
    for (auto _ : state) {
        ReportTemplate report;
        // The template is parsed again in every iteration.
        report.load(QString::fromUtf8(kGroupReportTemplate));
        FillGroupReport(report, data);
        const auto document = report.render();
        // The page count of the last rendered document is reported.
        pages = document->pageCount();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PrepareReport500)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_EnergySources500(benchmark::State &state)
{
    GroupWeek &w = week();
    // Energy-source shares are computed straight from the database each iteration.
    for (auto _ : state)
        benchmark::DoNotOptimize(AnalyseEnergySources(w.dm->db()));
}
BENCHMARK(BM_EnergySources500)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(100);

}  // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks(argc, argv);
}
