#pragma once
// Opening a database file and saying what is wrong with it: used at start-up and to
// check a copy before it replaces the database. Nothing here writes to the file.
#include "Database.h"

#include <QString>
#include <QStringList>
#include <memory>

enum class DatabaseFileState {
    Missing,     // no file of that name
    Empty,       // 0 bytes
    Unreadable,  // the system refuses to read it (permissions, a directory, an I/O error)
    Foreign,     // not this program's database, or one with another password
    Damaged,     // opens, but cannot be used (its table list or the operators cannot be read)
    Ok,          // opens and holds the program's tables (damage elsewhere is reported below)
};

enum class IntegrityCheck { Quick, Full };  // PRAGMA quick_check / integrity_check

struct DatabaseFileReport {
    DatabaseFileState state = DatabaseFileState::Missing;
    QString engineMessage;      // the engine's own text of the failure, for the log
    bool damaged = false;       // the check found damage
    QStringList damagedTables;  // tables that cannot be read to the end (also missing ones)
    bool readOnly = false;      // opens, but changes cannot be saved (file or folder)
    std::unique_ptr<Database> db;  // the open connection when state is Ok

    bool usable() const { return state == DatabaseFileState::Ok; }
};

// Opens the file with the key and classifies it. A file that opens is checked with the
// given integrity check; when the check finds damage, every table is read to name the
// damaged ones. The read-only probe takes a write lock and rolls back: the file's bytes
// stay as they were.
DatabaseFileReport OpenDatabaseFile(const QString &path, const QString &key, IntegrityCheck check);

// What is wrong, in the words shown to the user: "数据库文件已损坏", "不是本系统的数据库或密码不符", ...
QString DatabaseFileProblem(DatabaseFileState state);

// The Chinese text shown for a failed statement whose operation has no message of its own
// (the general error box): never the engine's English text.
QString DatabaseErrorText(const DbError &error);
