#pragma once
// Putting a backup archive in the place of the database without ever leaving a half-
// replaced file.
#include "BackupProgress.h"

#include <QString>
#include <functional>

class TfrmDM;

class DatabaseRestore {
public:
    explicit DatabaseRestore(TfrmDM &dm);

    // Stages: Extracting, Checking, Verified, Kept, Replaced, Reopened.
    BackupObserver observer;
    // Opens the data module's connection on the replaced file; tests make it fail.
    std::function<void(TfrmDM &)> reopen;

    // Unpacks "Nutrition.mdb" into a temporary file in the data folder, checks that it
    // opens with the database password, passes the full integrity check and holds the
    // program's tables, and adds the later fields an older database lacks. Only then closes
    // the connection, keeps the current file as Nutrition.mdb.bak, renames the new file
    // into place and reopens the connection. Throws ArchiveRefused for an archive that is
    // not a correct backup and std::exception for any other failure: before the rename the
    // old database stays in place and open; when the reopen fails, the kept file is put
    // back and opened again.
    void run(const QString &archivePath);

    // Nutrition.mdb.bak and the temporary file beside the database.
    static QString keptPath(const QString &databasePath);
    static QString unpackedPath(const QString &databasePath);

private:
    TfrmDM &dm_;
};
