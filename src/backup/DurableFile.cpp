/*
 * Replaces files so that a crash leaves either the old or the new content. New bytes go to a
 * random sibling ".part" name, are fsync'd and renamed over the target, and then the target's
 * directory is fsync'd so the new name itself is on disk. KeepAs and WriteFileDurably build on
 * SiblingTempName, SyncFile and RenameInto, removing their sibling file on failure. Errors throw
 * std::runtime_error with the path and the strerror text.
 */
#include "DurableFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace {

[[noreturn]] void fail(const QString &what, const QString &path, int error)
{
    // The message reads as the action, the native path, then the system's reason.
    throw std::runtime_error(QStringLiteral("%1 %2：%3")
                                 .arg(what, QDir::toNativeSeparators(path), QString::fromLocal8Bit(std::strerror(error)))
                                 .toStdString());
}

void syncPath(const QString &path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        fail(QStringLiteral("无法打开"), path, errno);
    const int rc = ::fsync(fd);
    // errno is saved before close, which may overwrite it.
    const int error = errno;
    ::close(fd);
    if (rc != 0 && error != EINVAL)  // some file systems cannot sync a directory
        fail(QStringLiteral("无法写入"), path, error);
}

}  // namespace

QString SiblingTempName(const QString &dest)
{
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    // Tries random names until one is not taken: 8 characters from 36 letters and digits, giving
    // "<dest>.<8 chars>.part".
    for (;;) {
        QString tag;
        for (int i = 0; i < 8; ++i)
            tag += QChar::fromLatin1(alphabet[QRandomGenerator::global()->bounded(36)]);
        const QString candidate = dest + u'.' + tag + QStringLiteral(".part");
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

void SyncFile(const QString &path)
{
    syncPath(path, O_RDONLY);
}

void SyncDirectory(const QString &dir)
{
    syncPath(dir, O_RDONLY | O_DIRECTORY);
}

void RenameInto(const QString &from, const QString &to)
{
    // On POSIX, rename replaces an existing destination in one step.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        fail(QStringLiteral("无法替换文件"), to, errno);
    // Without the directory flush, the rename itself could be lost in a crash.
    SyncDirectory(QFileInfo(to).absolutePath());
}

void KeepAs(const QString &path, const QString &keep)
{
    const QByteArray target = QFile::encodeName(keep);
    // link refuses an existing target, so an older keep is removed first; a keep that is already
    // absent is fine.
    if (::unlink(target.constData()) != 0 && errno != ENOENT)
        fail(QStringLiteral("无法删除"), keep, errno);
    // With a hard link both names share one file. A later rename of a new file over path leaves
    // keep holding the old content.
    if (::link(QFile::encodeName(path).constData(), target.constData()) == 0) {
        SyncDirectory(QFileInfo(keep).absolutePath());
        return;
    }
    // The fallback when a link cannot be made: a flushed copy placed under keep through a sibling
    // name.
    const QString temp = SiblingTempName(keep);
    if (!QFile::copy(path, temp)) {
        QFile::remove(temp);
        throw std::runtime_error(
            QStringLiteral("无法复制 %1 到 %2").arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(keep)).toStdString());
    }
    try {
        SyncFile(temp);
        RenameInto(temp, keep);
    } catch (...) {
        QFile::remove(temp);
        throw;
    }
}

void WriteFileDurably(const QString &path, const QByteArray &bytes)
{
    const QString temp = SiblingTempName(path);
    QFile file(temp);
    // A short write counts as a failure, just as a failed open or flush does.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.close();
        QFile::remove(temp);
        throw std::runtime_error(
            QStringLiteral("无法写入 %1：%2").arg(QDir::toNativeSeparators(path), reason).toStdString());
    }
    file.close();
    try {
        SyncFile(temp);
        RenameInto(temp, path);
    } catch (...) {
        QFile::remove(temp);
        throw;
    }
}
