#pragma once
// The program's own folders below the user's cache (QStandardPaths::CacheLocation):
// files it hands to other applications and copies it can make again at any time.
#include <QDateTime>
#include <QString>

// <cache>/<name>, created when missing. Throws std::runtime_error when it cannot be made.
QString CacheFolder(const QString &name);

// Where spreadsheet exports are written before the desktop opens them: CacheFolder("导出").
QString ExportsFolder();

// Removes the files of folder last modified more than days before now; sub-folders are
// left alone. Answers how many files were removed. A missing folder removes nothing.
int RemoveFilesOlderThan(const QString &folder, const QDateTime &now, int days);

// The start-up clean-up: exports older than a week go.
inline constexpr int kExportKeepDays = 7;
int RemoveOldExports(const QDateTime &now);
