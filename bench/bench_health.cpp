// Health examinations over 10,000 children with 50,000 examinations: re-grading every examination
// beside a bare loop of the same updates, the grade statistics, and saving one examination.
#include "BenchMain.h"
#include "children/ClassCategories.h"
#include "health/ExaminationEditor.h"
#include "health/GradeStatistics.h"
#include "health/GrowthGrading.h"
#include "health/GrowthReference.h"
#include "health/Regrading.h"
#include "support/FakeContext.h"
#include "support/TempDatabase.h"
#include "support/TestDirs.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <random>

namespace {

constexpr int kChildren = 10000;
constexpr int kPerChild = 5;

// fake is constructed before t. The constructor fills t's database with growth tables, 10,000
// children and 50,000 examinations in one transaction.
struct Kindergarten {
    FakeContext fake{programDir()};
    TempDatabase t;

    Kindergarten()
    {
        Database &db = t.db();
        Transaction tx(db);
        // The growth tables are built from the reference/who folder under the source directory and
        // stored in the same transaction as the children.
        StoreGrowthTables(db, BuildGrowthTables(sourceDir() + QStringLiteral("/reference/who")));
        db.exec(QStringLiteral("insert into cood (b) values ('100')"));
        Statement child = db.prepare(QStringLiteral(
            "insert into StudentInfo (编号,幼儿姓名,班级类别,性别,出生年月,入园日期,状态) values (?,?,?,?,?,'2024-09-01',1)"));
        Statement exam = db.prepare(QStringLiteral(
            "insert into TGFY (编号,TJRQ,TZ,SG,XSS,age,SGPJ,TZPJ) values (?,?,?,?,?,?,?,?)"));
        // A fixed seed gives the same heights and weights on every run.
        std::mt19937 random(9);
        std::normal_distribution<double> zs(0, 1);
        const QStringList &classes = ClassCategories::All();
        for (int i = 1; i <= kChildren; ++i) {
            // Numbers are five digits wide, from "00001" to "10000".
            const QString number = QString::number(i).rightJustified(5, u'0');
            // Births spread over 1,460 days from 2018-09-01.
            const QDate birth = QDate(2018, 9, 1).addDays(i % 1460);
            child.reset();
            child.bindAll({number, QStringLiteral("幼儿%1").arg(i), classes.at(i % classes.size()),
                           i % 2 ? QStringLiteral("男") : QStringLiteral("女"), birth.toString(Qt::ISODate)});
            child.run();
            for (int k = 0; k < kPerChild; ++k) {
                // Examinations fall at 18, 24, 30, 36 and 42 months, shifted by 0, 3, 6, 9 and 12
                // days.
                const QDate date = birth.addMonths(18 + 6 * k).addDays(k * 3);
                // Counts calendar months only. For example, a birth on 2018-09-15 and an
                // examination on 2020-03-18 give (2020·12+3) − (2018·12+9) = 18.
                const int months = (date.year() * 12 + date.month()) - (birth.year() * 12 + birth.month());
                // Mean height is 75 + 0.55 per month with standard deviation 3.5, and mean weight
                // is 9.5 + 0.17 per month with standard deviation 1.4. At 18 months the means are
                // 84.9 cm and 12.56 kg; both values are rounded to two decimals.
                const double height = 75 + months * 0.55 + 3.5 * zs(random);
                const double weight = 9.5 + months * 0.17 + 1.4 * zs(random);
                exam.reset();
                // The % 7 indexes 0 to 6, so GradeWords() must hold at least seven words. Head
                // circumference is 110 + i % 30.
                exam.bindAll({number, date.toString(Qt::ISODate), std::round(weight * 100) / 100,
                              std::round(height * 100) / 100, 110 + i % 30, AgeKeyForMonths(months),
                              GradeWords().at((i + k) % 7), GradeWords().at((i + 2 * k) % 7)});
                exam.run();
            }
        }
        tx.commit();
    }
    static Kindergarten &instance()
    {
        // Built on first use and shared by all four benchmarks.
        static Kindergarten k;
        return k;
    }
};

// "请点此优化升级": every examination graded again, the marker set, in one transaction.
void BM_Regrade(benchmark::State &state)
{
    Kindergarten &k = Kindergarten::instance();
    for (auto _ : state) {
        const RegradeSummary s = RegradeAllExaminations(k.t.db());
        // Every one of the 50,000 examinations must be counted as graded.
        if (s.graded != kChildren * kPerChild)
            state.SkipWithError("not every examination graded");
    }
    state.counters["examinations"] = kChildren * kPerChild;
}
BENCHMARK(BM_Regrade)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor: one transaction of the same prepared update of the same fields of the same rows, with
// fixed values and no reading or grading.
void BM_BareLoop(benchmark::State &state)
{
    Kindergarten &k = Kindergarten::instance();
    Database &db = k.t.db();
    // The ids are read once, outside the timed loop.
    const Rows ids = db.query(QStringLiteral("select id from TGFY order by id"));
    for (auto _ : state) {
        Transaction tx(db);
        // The statement is prepared inside each iteration, so its preparation is timed as well.
        Statement update = db.prepare(RegradeUpdateStatement());
        for (const auto &row : ids.values) {
            update.reset();
            // The values are fixed, and the row's id is bound last.
            update.bindAll({QStringLiteral("0310"), QStringLiteral("中"), QStringLiteral("标准"), QStringLiteral("中"),
                            QStringLiteral("标准"), QStringLiteral("中"), 0.12, -0.34, 0.56, row.at(0)});
            update.run();
        }
        tx.commit();
    }
    state.counters["examinations"] = double(ids.size());
}
BENCHMARK(BM_BareLoop)->Unit(benchmark::kMillisecond)->Iterations(3);

// "身高生长比较": the seven counts of all 50,000 examinations through zpj and the pie's sums.
void BM_StatisticsOver50000(benchmark::State &state)
{
    Database &db = Kindergarten::instance().t.db();
    const ExaminationFilter all;
    for (auto _ : state) {
        // The total count passed in is the number of all examinations; the sums read back must add
        // up to it exactly. Sums of whole counts are exact in a double.
        RunGradeStatistics(db, all, kChildren * kPerChild, GrowthMode::Height);
        const GradeSums sums = ReadGradeSums(db);
        double total = 0;
        for (double v : sums)
            total += v;
        if (total != kChildren * kPerChild)
            state.SkipWithError("counts do not add up");
    }
}
BENCHMARK(BM_StatisticsOver50000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// " 保存" of a new examination: checks, rounding, grading with z-scores, the stored row.
void BM_SaveOneExamination(benchmark::State &state)
{
    Kindergarten &k = Kindergarten::instance();
    // Child "00042" exists from the set-up (i = 42); the result is dereferenced without a check.
    const ChildSummary child = *LoadChildSummary(k.t.db(), QStringLiteral("00042"));
    ExaminationEditor editor(k.t.db());
    for (auto _ : state) {
        // Each iteration adds a new examination, so the table grows by one row per iteration.
        editor.beginAdd(child);
        ExaminationRecord r = editor.record();
        r.date = QDate(2022, 6, 1);
        r.tz = 15.456;
        r.sg = 101.34;
        editor.save(r);
    }
    // Any message box the fake recorded marks the run as failed, with the last message as the
    // reason.
    if (!k.fake.messages->boxes.isEmpty())
        state.SkipWithError(k.fake.messages->last().toStdString().c_str());
}
BENCHMARK(BM_SaveOneExamination)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks(argc, argv);
}
