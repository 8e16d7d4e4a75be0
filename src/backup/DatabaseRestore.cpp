/*
 * Replaces the database with the archive's entry in three phases: unpack and check a copy beside
 * the database, swap the files while the connection is closed, then reopen. Each phase undoes its
 * own work on failure. The reopen member defaults to TfrmDM::reopen and can be replaced so that
 * the last phase fails.
 */
#include "DatabaseRestore.h"

#include "BackupArchive.h"
#include "DurableFile.h"
#include "data/DatabaseFile.h"
#include "data/Schema.h"
#include "data/TfrmDM.h"

#include <QFile>
#include <QtGlobal>

namespace {

void removeWithJournal(const QString &path)
{
    // Missing files are simply not removed. The "-journal" file is the one the engine can leave
    // beside a database file it had open.
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

}  // namespace

// The default reopen calls the data module's own reopen.
DatabaseRestore::DatabaseRestore(TfrmDM &dm) : reopen([](TfrmDM &d) { d.reopen(); }), dm_(dm) {}

QString DatabaseRestore::keptPath(const QString &databasePath)
{
    return databasePath + QStringLiteral(".bak");
}

QString DatabaseRestore::unpackedPath(const QString &databasePath)
{
    return databasePath + QStringLiteral(".restore");
}

void DatabaseRestore::run(const QString &archivePath)
{
    const QString database = dm_.databasePath();
    // Both derived names sit in the database's own folder, so the later rename stays on one file
    // system.
    const QString unpacked = unpackedPath(database);
    const QString kept = keptPath(database);

    // A file left by an earlier restore that was cut short is of no use.
    removeWithJournal(unpacked);
    ReportStage(observer, BackupStage::Extracting, 0);
    ExtractDatabaseEntry(archivePath, unpacked,
                         [&](int percent) { ReportStage(observer, BackupStage::Extracting, percent); });
    ReportStage(observer, BackupStage::Checking, 0);
    try {
        DatabaseFileReport report = OpenDatabaseFile(unpacked, TfrmDM::databasePassword(), IntegrityCheck::Full);
        // A copy that cannot be used or is damaged is refused as ArchiveRefused. The message names
        // the entry, the reason and the engine's message.
        if (!report.usable() || report.damaged) {
            const QString what = report.usable() ? QStringLiteral("数据库文件已损坏") : DatabaseFileProblem(report.state);
            throw ArchiveRefused(QStringLiteral("%1：%2 (%3)").arg(kDatabaseEntry, what, report.engineMessage).toStdString());
        }
        // Missing fields are added to the copy before the swap, so the file put in place already
        // has them.
        Schema::AddMissingLaterFields(*report.db);
    } catch (...) {
        removeWithJournal(unpacked);
        throw;
    }
    ReportStage(observer, BackupStage::Verified, 100);

    dm_.close();
    try {
        // KeepAs only adds a second name to the current file. If it or the rename fails, the
        // original is still at database and reopening it restores the earlier state.
        KeepAs(database, kept);
        ReportStage(observer, BackupStage::Kept, 100);
        RenameInto(unpacked, database);
    } catch (...) {
        removeWithJournal(unpacked);
        dm_.reopen();
        throw;
    }
    ReportStage(observer, BackupStage::Replaced, 100);

    try {
        reopen(dm_);
    } catch (const std::exception &e) {
        qWarning("reopening the restored database failed: %s", e.what());
        dm_.close();
        // The renamed-back .bak takes the place of the restored file, and the connection opens on
        // it again.
        RenameInto(kept, database);
        dm_.reopen();
        throw;
    }
    ReportStage(observer, BackupStage::Reopened, 100);
}
