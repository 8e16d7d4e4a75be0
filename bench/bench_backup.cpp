// Backup and restore of a large kindergarten's database: the reference data plus 10,000
// children and 50,000 examinations.
#include "BenchMain.h"
#include "BigDatabase.h"
#include "backup/DatabaseBackup.h"
#include "backup/DatabaseRestore.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Built once, on the first call to large(). The big database goes into the temporary folder, is
// opened again here, and the archive path lies in that same folder.
struct LargeProgram {
    LargeProgram()
    {
        CreateBigDatabase(TfrmDM::databasePathFor(dir.path()));
        dm = std::make_unique<TfrmDM>(TfrmDM::databasePathFor(dir.path()));
        archive = dir.filePath(QStringLiteral("backup"));
    }
    QTemporaryDir dir;
    // Declared after dir, so it is destroyed first and the database is closed before the temporary
    // folder is removed.
    std::unique_ptr<TfrmDM> dm;
    QString archive;
};

// A function-local static shared by both benchmarks, so the 60,000-row set-up runs only once per
// program.
LargeProgram &large()
{
    static LargeProgram program;
    return program;
}

void BM_Backup(benchmark::State &state)
{
    LargeProgram &p = large();
    for (auto _ : state)
        WriteBackup(p.dm->db(), p.archive);
    // Sizes are in megabytes of 10^6 bytes, taken after the last iteration.
    state.counters["database_MB"] = double(QFileInfo(p.dm->databasePath()).size()) / 1e6;
    state.counters["archive_MB"] = double(QFileInfo(p.archive).size()) / 1e6;
}
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->Iterations(3);

// Unpacking, the full integrity check of the copy, the swap and the reopen.
void BM_Restore(benchmark::State &state)
{
    LargeProgram &p = large();
    // Restore needs an archive; when BM_Backup did not run first, one is written here, outside the
    // timed loop.
    if (!QFileInfo::exists(p.archive))
        WriteBackup(p.dm->db(), p.archive);
    for (auto _ : state) {
        DatabaseRestore restore(*p.dm);
        restore.run(p.archive);
    }
    // Each restore swaps the database under p.dm, so the connection is checked after the last one.
    if (!p.dm->connected())
        state.SkipWithError("the connection was not reopened");
}
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks(argc, argv);
}
