#include "DatabaseBackup.h"

#include "BackupArchive.h"
#include "DatabaseCopy.h"
#include "data/TfrmDM.h"

#include <QDir>
#include <QTemporaryFile>
#include <stdexcept>

void WriteBackup(Database &db, const QString &archivePath, const BackupObserver &observer)
{
    QTemporaryFile copy(QDir::tempPath() + QStringLiteral("/nutrition-backup-XXXXXX.mdb"));
    if (!copy.open())
        throw std::runtime_error(QStringLiteral("无法创建临时文件：%1").arg(copy.errorString()).toStdString());
    copy.close();

    Report(observer, BackupStage::Copying, 0);
    CopyDatabase(db, copy.fileName(), TfrmDM::databasePassword(),
                 [&](int percent) { Report(observer, BackupStage::Copying, percent); });
    Report(observer, BackupStage::Zipping, 0);
    WriteBackupArchive(copy.fileName(), archivePath,
                       [&](int percent) { Report(observer, BackupStage::Zipping, percent); });
    Report(observer, BackupStage::Placed, 100);
}
