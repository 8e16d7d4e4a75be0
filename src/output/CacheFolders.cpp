/*
 * Finds the program's folders under the user's cache location, creates them when asked, and prunes
 * old export files. The cache root comes from QStandardPaths. When the platform gives none, a
 * folder in the temp directory stands in.
 */
#include "CacheFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <stdexcept>

namespace {

QString cacheRoot()
{
    QString root = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // With no cache location the root becomes "<temp>/<application name>-cache".
    if (root.isEmpty())
        root = QDir(QDir::tempPath()).filePath(QCoreApplication::applicationName() + QStringLiteral("-cache"));
    return root;
}

}  // namespace

QString CacheFolder(const QString &name)
{
    const QString folder = QDir(cacheRoot()).filePath(name);
    // mkpath also succeeds when the folder already exists; only a failure to create it throws.
    if (!QDir().mkpath(folder))
        throw std::runtime_error(
            QStringLiteral("无法创建文件夹 %1").arg(QDir::toNativeSeparators(folder)).toStdString());
    return folder;
}

QString ExportsFolder()
{
    return CacheFolder(QStringLiteral("导出"));
}

int RemoveFilesOlderThan(const QString &folder, const QDateTime &now, int days)
{
    const QDateTime limit = now.addDays(-days);
    int removed = 0;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &file : files)
        if (file.lastModified() < limit && QFile::remove(file.absoluteFilePath()))
            ++removed;
    return removed;
}

int RemoveOldExports(const QDateTime &now)
{
    // Builds the path without CacheFolder, so the start-up clean-up neither creates a missing
    // exports folder nor throws.
    const QString folder = QDir(cacheRoot()).filePath(QStringLiteral("导出"));
    return RemoveFilesOlderThan(folder, now, kExportKeepDays);
}
