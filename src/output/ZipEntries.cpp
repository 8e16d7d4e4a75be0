/*
 * Moves whole zip archives between disk and memory through libzip. Reading opens the archive
 * read-only, copies each entry's name and bytes in index order, and discards the handle. Writing
 * builds a new archive at a sibling temp path, adds each buffer deflated, closes it to write it
 * out, and then replaces the target. Each failure discards the handle and throws through fail.
 */
#include "ZipEntries.h"

#include "FileReplace.h"

#include <QDir>
#include <QFile>
#include <stdexcept>
#include <zip.h>

namespace {
[[noreturn]] void fail(const QString &what, const QString &path, const QString &reason)
{
    // The message is the action and the native path, then libzip's reason after a full-width
    // colon.
    throw std::runtime_error(
        QStringLiteral("%1 %2：%3").arg(what, QDir::toNativeSeparators(path), reason).toStdString());
}

}  // namespace

QList<ZipEntry> ReadZipEntries(const QString &path)
{
    int code = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!archive)
        fail(QStringLiteral("无法打开"), path, ZipErrorText(code));
    QList<ZipEntry> entries;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        // An entry whose stat or name cannot be read fails the whole read. The reason is taken
        // before zip_discard frees the archive.
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)) {
            const QString reason = QString::fromUtf8(zip_strerror(archive));
            zip_discard(archive);
            fail(QStringLiteral("无法读取"), path, reason);
        }
        ZipEntry entry;
        entry.name = QString::fromUtf8(stat.name);
        // Empty entries keep empty data and are never opened.
        if (stat.size > 0) {
            zip_file_t *file = zip_fopen_index(archive, zip_uint64_t(i), 0);
            entry.data.resize(qsizetype(stat.size));
            const zip_int64_t read = file ? zip_fread(file, entry.data.data(), stat.size) : -1;
            if (file)
                zip_fclose(file);
            // A short read counts as failure, as does an entry that cannot be opened (read -1).
            if (read != zip_int64_t(stat.size)) {
                const QString reason = QString::fromUtf8(zip_strerror(archive));
                zip_discard(archive);
                fail(QStringLiteral("无法读取"), path, reason);
            }
        }
        entries << entry;
    }
    zip_discard(archive);
    return entries;
}

void WriteZipEntries(const QString &path, const QList<ZipEntry> &entries)
{
    const QString temp = SiblingTempPath(path);
    int code = 0;
    // ZIP_EXCL makes creation fail if the temp path already exists.
    zip_t *archive = zip_open(QFile::encodeName(temp).constData(), ZIP_CREATE | ZIP_EXCL, &code);
    if (!archive)
        fail(QStringLiteral("无法创建"), path, ZipErrorText(code));
    for (const ZipEntry &entry : entries) {
        // The entries outlive zip_close, so libzip may read the buffers in place.
        zip_source_t *source = zip_source_buffer(archive, entry.data.constData(), zip_uint64_t(entry.data.size()), 0);
        const zip_int64_t index =
            source ? zip_file_add(archive, entry.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            const QString reason = QString::fromUtf8(zip_strerror(archive));
            // A source the archive did not accept still belongs to the caller, so it is freed
            // here.
            if (source)
                zip_source_free(source);
            zip_discard(archive);
            QFile::remove(temp);
            fail(QStringLiteral("无法写入"), path, reason);
        }
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 0);
    }
    // zip_close does the actual writing. On failure the archive stays open, hence zip_discard.
    if (zip_close(archive) != 0) {
        const QString reason = QString::fromUtf8(zip_strerror(archive));
        zip_discard(archive);
        QFile::remove(temp);
        fail(QStringLiteral("无法写入"), path, reason);
    }
    ReplaceFile(temp, path);
}

QString ZipErrorText(int code)
{
    zip_error_t error;
    // Turns zip_open's error code into text; zip_error_fini releases what init set up.
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}
