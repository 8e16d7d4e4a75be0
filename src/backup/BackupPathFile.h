#pragma once
// data1/backuppath.dat: one line, the full path of the last archive written.
#include <QString>

QString BackupPathFile(const QString &programDir);
// The path the file holds; empty when there is none.
QString ReadLastBackupPath(const QString &programDir);
// Replaces the file with the path and a line break. Throws std::runtime_error.
void WriteLastBackupPath(const QString &programDir, const QString &archivePath);
