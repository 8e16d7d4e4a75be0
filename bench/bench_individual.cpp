// Individual analysis of one child over 31 days of 20 foods a day (620 records): the
// recompute after a change of the list (the list and its foods read once, intake, tallies
// and price total in one pass), opening the saved file, and preparing the report.
#include "analysis/ConsumptionList.h"
#include "analysis/IndividualAnalysis.h"
#include "analysis/IndividualFoodMap.h"
#include "analysis/IndividualReport.h"
#include "analysis/LatestExamination.h"
#include "app/FirstStart.h"
#include "data/TfrmDM.h"
#include "output/ReportTemplate.h"
#include "support/FakeContext.h"
#include "support/TestDirs.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// 31 days × 20 foods gives 620 records.
constexpr int kDays = 31;
constexpr int kFoodsADay = 20;

// The shipped database with a girl of four, her month of foods in the list, and the
// analysis started for her over 31 days; the list also saved as a file.
class ChildMonth {
public:
    // Creates the database, adds one child, starts the analysis for her with the fake clock's
    // date, then fills the list, sets 31 days, recomputes and writes the file.
    ChildMonth()
    {
        const QString path = TfrmDM::databasePathFor(dir.path());
        CreateNewDatabase(path, programDir() + QStringLiteral("/reference"));
        dm = std::make_unique<TfrmDM>(path);
        Database &db = dm->db();
        db.exec(QStringLiteral("insert into StudentInfo (编号, 幼儿姓名, 班级类别, 性别, 出生年月, 状态) "
                               "values ('0001', '林小雨', '中1', '女', '2022-05-01', 1)"));
        // The analysis is started before the list is filled, so the later listChanged() call picks
        // the records up.
        analysis.start(ChooseChild(db, QStringLiteral("0001"), fake.clock->today()));

        const Rows foods = db.query(QStringLiteral("select foodid, foodname from FoodNutrition order by rowid"));
        QList<ConsumptionRecord> records;
        // Spreads the 620 picks across the food table; when there are fewer foods than 620 × 2,
        // the step is 1 and the modulo wraps around.
        const qsizetype step = std::max<qsizetype>(1, foods.size() / (kDays * kFoodsADay));
        for (int i = 0; records.size() < kDays * kFoodsADay; ++i) {
            const qsizetype row = (i * step) % foods.size();
            ConsumptionRecord r;
            r.foodid = foods.at(row, QStringLiteral("foodid")).toString();
            r.foodname = foods.at(row, QStringLiteral("foodname")).toString();
            // Amounts run from 10 to 209. For example, i = 5 gives 6元/斤, amount 195 and a total of
            // 6 × 195 / 500 = 2.34.
            r.sheru = 10 + (i * 37) % 200;
            r.price = QStringLiteral("%1元/斤").arg(1 + i % 20);
            r.zprice = (1 + i % 20) * r.sheru / 500.0;
            r.id = QString::number(i + 1).rightJustified(4, u'0');
            records << r;
        }
        ConsumptionList::Replace(db, records);
        analysis.setDays(kDays);
        // Recomputes once so intake and price total exist before the benchmarks run.
        analysis.listChanged();
        saved = QDir(dir.path()).filePath(QStringLiteral("month.txt"));
        WriteFoodMapFile(saved, IndividualFoodMapLines(analysis.child(), kDays, records));
    }

    FakeContext fake{programDir()};
    QTemporaryDir dir;
    std::unique_ptr<TfrmDM> dm;
    IndividualAnalysis analysis;
    QString saved;
};

// A function-local static shared by all four benchmarks.
ChildMonth &month()
{
    static ChildMonth m;
    return m;
}

void BM_Recompute31Days(benchmark::State &state)
{
    IndividualAnalysis &a = month().analysis;
    for (auto _ : state) {
        a.listChanged();
        benchmark::DoNotOptimize(a.intake());
    }
    state.counters["records"] = double(a.records().size());
}
BENCHMARK(BM_Recompute31Days)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

void BM_ChangeOfDays(benchmark::State &state)
{
    IndividualAnalysis &a = month().analysis;
    int days = 1;
    for (auto _ : state) {
        a.setDays(days);
        // Cycles the days through 1 to 31 (31 % 31 + 1 = 1). With the 200 registered iterations,
        // the last value set is 14, and the shared analysis is left with it.
        days = days % kDays + 1;
        benchmark::DoNotOptimize(a.intake());
    }
}
BENCHMARK(BM_ChangeOfDays)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

void BM_OpenSavedFile31Days(benchmark::State &state)
{
    ChildMonth &m = month();
    for (auto _ : state) {
        // Queues the saved path in the fake files before each open, because each open takes it.
        m.fake.files->openPaths = {m.saved};
        benchmark::DoNotOptimize(m.analysis.open(nullptr, m.dir.path()));
    }
    state.counters["records"] = double(m.analysis.records().size());
}
BENCHMARK(BM_OpenSavedFile31Days)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

void BM_PrepareReport31Days(benchmark::State &state)
{
    IndividualAnalysis &a = month().analysis;
    // The report data is captured once before the loop, so only loading, filling and rendering the
    // template are timed.
    IndividualReportData data{a.child(), a.days(), a.hasStandard(), a.priceTotal(), a.intake(),
                              ExaminationSummary(a.examination()), QDate(2026, 3, 7), a.records()};
    int pages = 0;
    for (auto _ : state) {
        ReportTemplate report;
        report.load(QString::fromUtf8(kIndividualReportTemplate));
        FillIndividualReport(report, data);
        const auto document = report.render();
        pages = document->pageCount();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PrepareReport31Days)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Starts like RunBenchmarks, offscreen unless a platform is already set, but without setting
    // the application font.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
