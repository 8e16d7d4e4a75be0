#pragma once
// A backup of the open database into a zip archive.
#include "BackupProgress.h"

#include <QString>

class Database;

// Copies the open database into a keyed temporary file (online backup: the connection
// stays open and the copy is consistent), packs it into the archive at archivePath and
// renames the archive into place. Stages: Copying, Zipping, Placed. Throws on failure;
// an archive already at archivePath is then left as it was.
void WriteBackup(Database &db, const QString &archivePath, const BackupObserver &observer = {});
