/*
 * Checks what the operator typed for a backup or a restore, asks for confirmation, and passes the
 * work to WriteBackup or DatabaseRestore::run. Any exception from that work becomes a logged
 * reason plus a stop with a fixed message. ConfirmRestore must come before RestoreFromArchive: the
 * first only checks and asks, the second replaces the database. In StartBackup the archive path is
 * recorded in backuppath.dat only after the archive has been written.
 */
#include "BackupCommands.h"

#include "BackupArchive.h"
#include "BackupPathFile.h"
#include "DatabaseBackup.h"
#include "DatabaseRestore.h"
#include "data/AppContext.h"
#include "data/Messages.h"
#include "data/TfrmDM.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

namespace {

// An archive of that name in the data folder would replace the database or a file beside it.
bool NamesAProgramFile(const QString &directory, const QString &fileName)
{
    // The data folder is the directory of the computed database path. Both sides are compared
    // canonically, so links and "."/".." spellings still match. canonicalFilePath is empty for a
    // folder that does not exist yet, and such a folder cannot hold program files.
    const QString data = QFileInfo(TfrmDM::databasePathFor(ctx().programDir)).absolutePath();
    const QString canonical = QFileInfo(directory).canonicalFilePath();
    if (canonical.isEmpty() || canonical != QFileInfo(data).canonicalFilePath())
        return false;
    // The prefix test also catches "Nutrition.mdb.bak", "Nutrition.mdb.restore" and
    // "Nutrition.mdb-journal" in any letter case; these are the names that restore and the engine
    // use beside the database.
    return fileName.startsWith(QStringLiteral("Nutrition.mdb"), Qt::CaseInsensitive)
           || fileName.compare(QStringLiteral("backuppath.dat"), Qt::CaseInsensitive) == 0;
}

}  // namespace

// For example, "/home/a" and "b.zip" give "/home/a/b.zip", and "/" and "b.zip" give "/b.zip".
QString ArchivePathFor(const QString &destination, const QString &fileName)
{
    QString path = destination;
    if (!path.endsWith(u'/'))
        path += u'/';
    return path + fileName;
}

bool StartBackup(const QString &destinationText, const QString &fileNameText, const BackupObserver &observer)
{
    // Surrounding spaces are dropped before any check, so a field holding only spaces counts as
    // empty.
    const QString destination = destinationText.trimmed();
    const QString fileName = fileNameText.trimmed();
    if (destination.isEmpty())
        StopWith(QStringLiteral("备份目的路径不能为空！"));
    if (fileName.isEmpty())
        StopWith(QStringLiteral("备份文件名不能为空！"));
    // A name with a "/" would put the archive into another folder.
    if (fileName.contains(u'/') || fileName == QLatin1String("..") || fileName == QLatin1String("."))
        StopWith(QStringLiteral("备份文件名不能包含“/”"));

    // An absolute directory that exists, or can be made one level below an existing one.
    QString typed = destination;
    // Only "~" on its own or a leading "~/" is expanded. "~user" stays as typed and then fails the
    // absolute-path test.
    if (typed == QLatin1String("~") || typed.startsWith(QLatin1String("~/")))
        typed.replace(0, 1, QDir::homePath());
    // cleanPath removes doubled separators and "."/".." parts; for example, "/a/b/../c/" becomes
    // "/a/c".
    const QString directory = QDir::cleanPath(typed);
    const QFileInfo dir(directory);
    // A path naming an existing regular file is refused. For "/a/b/c" where only "/a" exists, the
    // parent "/a/b" is not a directory, so the path is refused.
    const bool usable = QDir::isAbsolutePath(directory)
                        && (dir.exists() ? dir.isDir() : QFileInfo(dir.absolutePath()).isDir());
    if (!usable)
        StopWith(QStringLiteral("你输入的路径有误!"));

    // Built from the typed path rather than the cleaned one, so the question shows the operator's
    // own spelling with "~" expanded.
    const QString archive = ArchivePathFor(typed, fileName);
    if (NamesAProgramFile(directory, fileName))
        StopWith(QStringLiteral("备份文件不能与数据库文件同名，请换一个文件名"));
    // Asked after every check but before mkdir, so answering no leaves the file system untouched.
    if (!AskYesNoFmt(QStringLiteral("备份数据到 %s?"), {archive}))
        return false;
    // mkdir creates exactly one level, which matches what the usable test allowed.
    if (!dir.exists() && !QDir().mkdir(directory))
        StopWith(QStringLiteral("你输入的路径有误!"));
    if (QFileInfo(archive).isDir())
        StopWith(QStringLiteral("备份失败！"));

    try {
        WriteBackup(DM().db(), archive, observer);
    } catch (const std::exception &e) {
        qWarning("backup to %s failed: %s", qPrintable(archive), e.what());
        StopWith(QStringLiteral("备份失败！"));
    }
    // Reached only after WriteBackup succeeded, so the restore window is never offered a path
    // whose backup failed.
    try {
        WriteLastBackupPath(ctx().programDir, archive);
    } catch (const std::exception &e) {
        // The archive is complete; only the proposal of the next restore is missing.
        qWarning("%s", e.what());
    }
    QApplication::beep();
    ShowInfo(QStringLiteral("已经备份成功，请妥善保存"));
    return true;
}

bool ConfirmRestore(const QString &archiveText)
{
    const QString archive = archiveText.trimmed();
    if (archive.isEmpty())
        StopWith(QStringLiteral("请选择原来备份的数据库！"));
    if (!QFileInfo(archive).isFile())
        StopWith(QStringLiteral("此备份文件不存在！"));
    return AskYesNo(QStringLiteral("您确定要恢复备份吗? 备份数据将覆盖原数据！"));
}

void RestoreFromArchive(const QString &archiveText, DatabaseRestore &restore)
{
    const QString archive = archiveText.trimmed();
    try {
        restore.run(archive);
    } catch (const ArchiveRefused &e) {
        qWarning("%s", e.what());
        ShowInfo(QStringLiteral("      您所选的备份不是准确的备份!          "));
        StopWith(QStringLiteral("恢复备份失败！"));
    } catch (const std::exception &e) {
        qWarning("restore from %s failed: %s", qPrintable(archive), e.what());
        StopWith(QStringLiteral("恢复备份失败！"));
    }
}
