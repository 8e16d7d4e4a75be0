#include "BackupPathFile.h"

#include "DurableFile.h"

#include <QDir>
#include <QFile>

QString BackupPathFile(const QString &programDir)
{
    return QDir(programDir).filePath(QStringLiteral("data1/backuppath.dat"));
}

QString ReadLastBackupPath(const QString &programDir)
{
    QFile file(BackupPathFile(programDir));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // The path in the file system's own encoding, so that any file name comes back unchanged.
    const QByteArray line = file.readLine(64 * 1024);
    return QFile::decodeName(line).trimmed();
}

void WriteLastBackupPath(const QString &programDir, const QString &archivePath)
{
    WriteFileDurably(BackupPathFile(programDir), QFile::encodeName(archivePath) + '\n');
}
