#pragma once
// What a running backup or restore reports: the stage it is in and how far it got.
#include <QString>
#include <functional>

// Called with a stage name and a percentage: stages that take time report from 0 up to
// 100, the others once with 100 when they are done.
using BackupObserver = std::function<void(const QString &stage, int percent)>;

namespace BackupStage {
// Backup: the keyed copy of the open database, the zip archive, the archive in place.
inline const QString Copying = QStringLiteral("copying");
inline const QString Zipping = QStringLiteral("zipping");
inline const QString Placed = QStringLiteral("placed");
// Restore: the entry unpacked beside the database, the copy being checked, found sound,
// the current file kept as .bak, the copy renamed into place, the connection open again.
inline const QString Extracting = QStringLiteral("extracting");
inline const QString Checking = QStringLiteral("checking");
inline const QString Verified = QStringLiteral("verified");
inline const QString Kept = QStringLiteral("kept");
inline const QString Replaced = QStringLiteral("replaced");
inline const QString Reopened = QStringLiteral("reopened");
}  // namespace BackupStage

inline void ReportStage(const BackupObserver &observer, const QString &stage, int percent)
{
    if (observer)
        observer(stage, percent);
}
