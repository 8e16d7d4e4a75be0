#pragma once
// The "开始(&S)" button of the backup window in its two modes, with every message.
// Refusals are stops (StopWith); the window calls these through the guard.
#include "BackupProgress.h"

#include <QString>

class DatabaseRestore;

// The archive's full path: the directory, "/" unless it ends with one, the file name.
QString ArchivePathFor(const QString &destination, const QString &fileName);

// Backup mode: checks the destination and the name, asks "备份数据到 %s?", writes the
// archive, then data1/backuppath.dat, beeps and confirms. Answers whether an archive was
// written (false: the operator answered no).
bool StartBackup(const QString &destination, const QString &fileName, const BackupObserver &observer = {});

// Restore mode, before any work: the archive must be named and exist, and the operator
// must confirm. Answers false when he answers no.
bool ConfirmRestore(const QString &archive);

// Restore mode, the work: a refused archive shows "      您所选的备份不是准确的备份!          "
// and then, like every other failure, stops with "恢复备份失败！". Returns when the database
// has been replaced and reopened.
void RestoreFromArchive(const QString &archive, DatabaseRestore &restore);
