/*
 * Writes and reads backup zip archives with libzip; each archive holds one database entry named
 * kDatabaseEntry. WriteBackupArchive compresses the database into a sibling temp file, syncs it
 * and renames it onto the archive path, removing the temp file on any failure.
 * ExtractDatabaseEntry scans every entry and refuses the archive for a bad name, or for a database
 * entry that is duplicated, missing, oversized or encrypted. It then streams the entry in chunks
 * to the target and deletes the target on any failure. ArchiveHandle and EntryHandle release the
 * libzip handles on every way out.
 */
#include "BackupArchive.h"

#include "DurableFile.h"
#include "output/ZipEntries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <ctime>
#include <sys/stat.h>
#include <zip.h>

namespace {

constexpr int kDeflateLevel = 6;
// Extraction copies in 256 KiB chunks, which also sets how often progress is reported.
constexpr qint64 kChunk = 256 * 1024;

// writeFailed raises a plain runtime_error for local write problems; refuse raises ArchiveRefused
// for faults in the archive itself.
[[noreturn]] void writeFailed(const QString &path, const QString &reason)
{
    throw std::runtime_error(
        QStringLiteral("无法写入 %1：%2").arg(QDir::toNativeSeparators(path), reason).toStdString());
}

[[noreturn]] void refuse(const QString &archive, const QString &reason)
{
    throw ArchiveRefused(QStringLiteral("%1：%2").arg(QDir::toNativeSeparators(archive), reason).toStdString());
}

void progressCallback(zip_t *, double done, void *state)
{
    // state is the address of the caller's percent function, registered in WriteBackupArchive.
    // done runs from 0.0 to 1.0, so 0.37 reports 37.
    const auto &percent = *static_cast<const std::function<void(int)> *>(state);
    percent(int(done * 100.0));
}

// Closes the archive on every way out.
struct ArchiveHandle {
    zip_t *archive = nullptr;
    ~ArchiveHandle()
    {
        // zip_discard closes the archive without writing it. Only the success path, which calls
        // zip_close and then clears the pointer, saves anything.
        if (archive)
            zip_discard(archive);
    }
};

struct EntryHandle {
    zip_file_t *file = nullptr;
    ~EntryHandle()
    {
        if (file)
            zip_fclose(file);
    }
};

}  // namespace

bool IsUnsafeEntryName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(u'/') || name.contains(u'\\') || name.contains(QChar(0)))
        return true;
    if (name.size() >= 2 && name.at(1) == u':')
        return true;
    for (const QString &part : name.split(u'/'))
        if (part == QLatin1String(".."))
            return true;
    return false;
}

void WriteBackupArchive(const QString &databaseFile, const QString &archivePath,
                        const std::function<void(int)> &percent)
{
    const QString temp = SiblingTempName(archivePath);
    int code = 0;
    ArchiveHandle zip;
    // ZIP_EXCL makes the open fail if the temp file already exists, rather than reusing it.
    zip.archive = zip_open(QFile::encodeName(temp).constData(), ZIP_CREATE | ZIP_EXCL, &code);
    if (!zip.archive)
        writeFailed(archivePath, ZipErrorText(code));
    try {
        // A length of -1 adds the database from offset 0 to its end.
        zip_source_t *source = zip_source_file(zip.archive, QFile::encodeName(databaseFile).constData(), 0, -1);
        if (!source)
            writeFailed(archivePath, QString::fromUtf8(zip_strerror(zip.archive)));
        const zip_int64_t index =
            zip_file_add(zip.archive, kDatabaseEntry.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // The source is freed by hand only when zip_file_add fails; on success the archive
            // owns it.
            zip_source_free(source);
            writeFailed(archivePath, QString::fromUtf8(zip_strerror(zip.archive)));
        }
        const auto entry = zip_uint64_t(index);
        if (zip_set_file_compression(zip.archive, entry, ZIP_CM_DEFLATE, kDeflateLevel) != 0
            || zip_file_set_external_attributes(zip.archive, entry, 0, ZIP_OPSYS_UNIX,
                                                zip_uint32_t(S_IFREG | 0644) << 16) != 0
            || zip_file_set_mtime(zip.archive, entry, std::time(nullptr), 0) != 0)
            writeFailed(archivePath, QString::fromUtf8(zip_strerror(zip.archive)));
        // Progress is reported in steps of at least 1% while zip_close writes the data.
        if (percent)
            zip_register_progress_callback_with_state(zip.archive, 0.01, progressCallback, nullptr,
                                                      const_cast<std::function<void(int)> *>(&percent));
        // libzip reads and compresses the data only during zip_close, so most errors surface here.
        if (zip_close(zip.archive) != 0)
            writeFailed(archivePath, QString::fromUtf8(zip_strerror(zip.archive)));
        // Clearing the pointer stops ArchiveHandle from discarding an archive that zip_close has
        // already freed.
        zip.archive = nullptr;
        // The temp file is synced to disk before RenameInto moves it onto the archive path.
        SyncFile(temp);
        RenameInto(temp, archivePath);
    } catch (...) {
        // Any failure, including one in the sync or the rename, removes the temp file and
        // rethrows.
        QFile::remove(temp);
        throw;
    }
}

void ExtractDatabaseEntry(const QString &archivePath, const QString &target,
                          const std::function<void(int)> &percent, qint64 sizeLimit)
{
    int code = 0;
    ArchiveHandle zip;
    // ZIP_CHECKCONS asks libzip for extra consistency checks on the archive when it is opened.
    zip.archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!zip.archive)
        refuse(archivePath, ZipErrorText(code));

    const zip_int64_t count = zip_get_num_entries(zip.archive, 0);
    zip_int64_t found = -1;
    zip_stat_t entry;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(zip.archive, zip_uint64_t(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME))
            refuse(archivePath, QString::fromUtf8(zip_strerror(zip.archive)));
        const QString name = QString::fromUtf8(stat.name);
        // Every entry name is checked, not only the database entry's, so one bad name refuses the
        // whole archive.
        if (IsUnsafeEntryName(name))
            refuse(archivePath, QStringLiteral("不安全的文件名 %1").arg(name));
        if (name != kDatabaseEntry)
            continue;
        // A second entry with the database name refuses the archive instead of picking one.
        if (found >= 0)
            refuse(archivePath, QStringLiteral("含有两个 %1").arg(name));
        found = i;
        entry = stat;
    }
    if (found < 0)
        refuse(archivePath, QStringLiteral("没有 %1").arg(kDatabaseEntry));
    // A size missing from the directory is treated as too large.
    if (!(entry.valid & ZIP_STAT_SIZE) || qint64(entry.size) > sizeLimit)
        refuse(archivePath, QStringLiteral("%1 过大").arg(kDatabaseEntry));
    if ((entry.valid & ZIP_STAT_ENCRYPTION_METHOD) && entry.encryption_method != ZIP_EM_NONE)
        refuse(archivePath, QStringLiteral("%1 已加密").arg(kDatabaseEntry));

    const qint64 size = qint64(entry.size);
    const QStorageInfo storage(QFileInfo(target).absolutePath());
    // The free-space check is skipped when the storage is invalid or reports a negative value.
    if (storage.isValid() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < size)
        writeFailed(target, QStringLiteral("磁盘空间不足"));

    EntryHandle in;
    in.file = zip_fopen_index(zip.archive, zip_uint64_t(found), 0);
    if (!in.file)
        refuse(archivePath, QString::fromUtf8(zip_strerror(zip.archive)));
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        writeFailed(target, out.errorString());
    QByteArray buffer(kChunk, Qt::Uninitialized);
    qint64 written = 0;
    try {
        if (percent)
            percent(0);
        for (;;) {
            const zip_int64_t n = zip_fread(in.file, buffer.data(), zip_uint64_t(buffer.size()));
            if (n < 0)  // a damaged entry: data or CRC
                refuse(archivePath, QString::fromUtf8(zip_file_strerror(in.file)));
            if (n == 0)
                break;
            written += n;
            // Written bytes are checked against the directory size on every chunk, which caps the
            // output at that size even if the entry yields more.
            if (written > size)  // more data than the directory declares
                refuse(archivePath, QStringLiteral("%1 的大小与目录不符").arg(kDatabaseEntry));
            if (out.write(buffer.constData(), n) != n)
                writeFailed(target, out.errorString());
            if (percent && size > 0)
                percent(int(written * 100 / size));
        }
        // Fewer bytes than the directory declares also refuses the archive.
        if (written != size)
            refuse(archivePath, QStringLiteral("%1 的大小与目录不符").arg(kDatabaseEntry));
        if (!out.flush())
            writeFailed(target, out.errorString());
        out.close();
        SyncFile(target);
    } catch (...) {
        // On any failure the target is closed and then deleted, so no partly written database
        // remains at that path.
        out.close();
        QFile::remove(target);
        throw;
    }
}
