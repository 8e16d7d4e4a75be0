/*
 * Makes a backup in two steps. First the engine copies the open database into a temporary file in
 * the system temp folder. Then that copy is zipped into the archive, which is written into place.
 * The observer receives the stages Copying, Zipping and finally Placed at 100.
 */
#include "DatabaseBackup.h"

#include "BackupArchive.h"
#include "DatabaseCopy.h"
#include "data/TfrmDM.h"

#include <QDir>
#include <QTemporaryFile>
#include <stdexcept>

void WriteBackup(Database &db, const QString &archivePath, const BackupObserver &observer)
{
    // QTemporaryFile deletes the copy when this function is left, whether it returns or throws.
    // The file is closed right away so that CopyDatabase can open it by name.
    QTemporaryFile copy(QDir::tempPath() + QStringLiteral("/nutrition-backup-XXXXXX.mdb"));
    if (!copy.open())
        throw std::runtime_error(QStringLiteral("无法创建临时文件：%1").arg(copy.errorString()).toStdString());
    copy.close();

    ReportStage(observer, BackupStage::Copying, 0);
    CopyDatabase(db, copy.fileName(), TfrmDM::databasePassword(),
                 [&](int percent) { ReportStage(observer, BackupStage::Copying, percent); });
    ReportStage(observer, BackupStage::Zipping, 0);
    WriteBackupArchive(copy.fileName(), archivePath,
                       [&](int percent) { ReportStage(observer, BackupStage::Zipping, percent); });
    ReportStage(observer, BackupStage::Placed, 100);
}
