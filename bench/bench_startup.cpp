// Start-up and end of the program: first start, start-up to the login window, compaction.
#include "BenchMain.h"
#include "app/FirstStart.h"
#include "app/StartUp.h"
#include "app/TUserlogyfForm1.h"
#include "BigDatabase.h"
#include "data/DatabaseFile.h"
#include "data/TfrmDM.h"
#include "food/PinyinTable.h"
#include "support/FakeContext.h"
#include "support/TestDirs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString reference() { return programDir() + QStringLiteral("/reference"); }

void copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    for (const QFileInfo &fi : QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (fi.isDir())
            copyTree(fi.filePath(), to + u'/' + fi.fileName());
        else
            QFile::copy(fi.filePath(), to + u'/' + fi.fileName());
    }
}

// Creating the database with all reference data.
void BM_FirstStart(benchmark::State &state)
{
    PinyinTable::instance().load(programDir());
    for (auto _ : state) {
        QTemporaryDir dir;
        CreateNewDatabase(TfrmDM::databasePathFor(dir.path()), reference());
    }
}
BENCHMARK(BM_FirstStart)->Unit(benchmark::kMillisecond)->Iterations(5);

// Pinyin table, data module and login window, without the 3000 ms splash wait.
void BM_StartUpToLogin(benchmark::State &state)
{
    FakeContext fake;
    QTemporaryDir dir;
    copyTree(programDir() + QStringLiteral("/Resource"), dir.filePath(QStringLiteral("Resource")));
    copyTree(reference(), dir.filePath(QStringLiteral("reference")));
    PinyinTable::instance().load(programDir());
    CreateNewDatabase(TfrmDM::databasePathFor(dir.path()), reference());
    for (auto _ : state) {
        Program p(dir.path());
        if (!p.loadPinyin() || !p.openDatabase())
            state.SkipWithError("start-up failed");
        TUserlogyfForm1 login;
        login.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(login.isVisible());
    }
}
BENCHMARK(BM_StartUpToLogin)->Unit(benchmark::kMillisecond)->Iterations(10);

// Closing: compaction of the reference data plus 10,000 children and 50,000 examinations.
void BM_CompactAtEnd(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = TfrmDM::databasePathFor(dir.path());
    CreateBigDatabase(path);
    {
        TfrmDM dm(path);
        dm.db().exec(QStringLiteral("delete from TGFY where id % 7 = 0"));
    }
    for (auto _ : state) {
        if (!TfrmDM::CompactDataFile(path, TfrmDM::databasePassword()))
            state.SkipWithError("compaction failed");
    }
    state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
}
BENCHMARK(BM_CompactAtEnd)->Unit(benchmark::kMillisecond)->Iterations(3);

// Opening the large database at start: the bare open with its key, and the open with the
// table check, the quick check for damage and the read-only probe that start-up runs.
void BM_OpenLargeDatabase(benchmark::State &state)
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = TfrmDM::databasePathFor(dir.path());
        CreateBigDatabase(p);
        return p;
    }();
    const bool checked = state.range(0) == 1;
    for (auto _ : state) {
        if (checked) {
            const DatabaseFileReport report = OpenDatabaseFile(path, TfrmDM::databasePassword(), IntegrityCheck::Quick);
            if (!report.usable() || report.damaged || report.readOnly)
                state.SkipWithError("the check found a fault");
        } else {
            benchmark::DoNotOptimize(Database::open(path, TfrmDM::databasePassword()));
        }
    }
    state.SetLabel(checked ? "with quick_check" : "bare open");
    state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
}
BENCHMARK(BM_OpenLargeDatabase)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks(argc, argv);
}
