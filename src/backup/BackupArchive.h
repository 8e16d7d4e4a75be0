#pragma once
// The backup archive: a standard zip file (deflate, level 6) holding one entry,
// "Nutrition.mdb", without a directory part.
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

inline const QString kDatabaseEntry = QStringLiteral("Nutrition.mdb");

// Largest database entry a restore accepts (a guard against archives that inflate
// without end).
inline constexpr qint64 kMaxDatabaseEntryBytes = qint64(4) << 30;

// The archive is not a correct backup: not a readable zip, no entry "Nutrition.mdb",
// an entry naming a place outside the data folder, an entry larger than the limit, or
// a database entry that is not this program's intact database.
class ArchiveRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Packs the file databaseFile as the entry "Nutrition.mdb" into a new archive at
// archivePath. The archive is written beside its destination, flushed, then renamed
// into place: an existing archive of that name is only ever replaced by a complete one.
// Throws std::runtime_error with libzip's or the system's reason.
void WriteBackupArchive(const QString &databaseFile, const QString &archivePath,
                        const std::function<void(int percent)> &percent = {});

// Checks every entry of the archive and unpacks "Nutrition.mdb" into target (created or
// replaced, flushed to disk); an entry larger than sizeLimit is refused. Throws ArchiveRefused for an archive that is not a correct
// backup, std::runtime_error when target cannot be written.
void ExtractDatabaseEntry(const QString &archivePath, const QString &target,
                          const std::function<void(int percent)> &percent = {},
                          qint64 sizeLimit = kMaxDatabaseEntryBytes);

// Names of archive entries that could land outside the folder they are unpacked into:
// absolute paths, drive letters, backslashes, ".." parts.
bool IsUnsafeEntryName(const QString &name);
