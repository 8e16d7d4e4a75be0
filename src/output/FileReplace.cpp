/*
 * Helps write files safely. SiblingTempPath and ReplaceFile let a caller write a complete copy
 * beside the destination and rename it over the destination. NewTempFile creates a fresh, uniquely
 * named file in the exports folder for handing to other applications.
 */
#include "FileReplace.h"

#include "CacheFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {
QString randomTag()
{
    // There are 36 characters, so bounded(36) yields indexes 0 to 35 and never reaches the
    // string's terminating NUL.
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString tag;
    for (int i = 0; i < 8; ++i)
        tag += QChar::fromLatin1(alphabet[QRandomGenerator::global()->bounded(36)]);
    return tag;
}
}  // namespace

QString SiblingTempPath(const QString &dest)
{
    // Draws new eight-character tags until a name is free. With 36^8 possible tags a clash is
    // rare.
    for (;;) {
        const QString candidate = dest + QLatin1Char('.') + randomTag() + QStringLiteral(".part");
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

void ReplaceFile(const QString &temp, const QString &dest)
{
    const QByteArray from = QFile::encodeName(temp);
    const QByteArray to = QFile::encodeName(dest);
    if (std::rename(from.constData(), to.constData()) != 0) {
        // The message is read before QFile::remove runs, because the removal could change errno.
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(temp);
        throw std::runtime_error(
            QStringLiteral("无法保存文件 %1：%2").arg(QDir::toNativeSeparators(dest), reason).toStdString());
    }
}

QString NewTempFile(const QString &base, const QString &suffix)
{
    QString name = base.trimmed();
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    // Path separators, reserved characters and control characters become '_'. For example, " a/b:c
    // " trims and becomes "a_b_c".
    for (QChar &c : name)
        if (forbidden.contains(c) || c.unicode() < 32)
            c = u'_';
    if (name.isEmpty())
        name = QStringLiteral("导出");
    // QTemporaryFile replaces XXXXXX with unique characters, so repeated exports of one base never
    // collide.
    QTemporaryFile file(ExportsFolder() + QLatin1Char('/') + name + QStringLiteral("-XXXXXX") + suffix);
    // Keeps the file after the QTemporaryFile object goes out of scope, so the returned name stays
    // valid.
    file.setAutoRemove(false);
    if (!file.open())
        throw std::runtime_error(
            QStringLiteral("无法创建临时文件：%1").arg(file.errorString()).toStdString());
    return file.fileName();
}
