// Opens the program's SQLite database file and classifies what it finds before handing out a
// connection. OpenDatabaseFile checks the file on disk, opens it with the key, compares its tables
// with Schema::TableNames and runs an integrity check; on damage it reads every table through to
// name the damaged ones. A missing table or a damaged Operator table refuses the file, while other
// damage still opens it with the damage reported. Last it probes whether saving is possible. The
// other functions turn states and engine codes into the user's messages.
#define SQLITE_HAS_CODEC 1
#include "DatabaseFile.h"

#include "Schema.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace {

int primary(int code)
{
    // Extended result codes keep the primary code in the low byte: SQLITE_IOERR_READ, 266, gives
    // 10, SQLITE_IOERR.
    return code & 0xff;
}

bool isDamage(int code)
{
    return primary(code) == SQLITE_CORRUPT || primary(code) == SQLITE_NOTADB;
}

bool refusesWrites(int code)
{
    switch (primary(code)) {
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_IOERR:
    case SQLITE_AUTH:
        return true;
    default:
        return false;
    }
}

QString quotedName(const QString &name)
{
    QString q = name;
    // Doubling inner quotes keeps the name one identifier: a"b becomes "a""b".
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// Reads every row of the table and walks each of its indexes; a page that cannot be
// read stops the statement with an engine error.
bool readsToTheEnd(Database &db, const QString &table)
{
    try {
        Statement rows = db.prepare(QStringLiteral("select * from %1").arg(quotedName(table)));
        const int columns = rows.columnCount();
        // Reading every column of every row makes the engine read each page of the table; the
        // values themselves are discarded.
        while (rows.step())
            for (int i = 0; i < columns; ++i)
                rows.value(i);
        const Rows indexes = db.query(
            QStringLiteral("select name from sqlite_master where type = 'index' and tbl_name = ? collate nocase"), {table});
        for (const auto &index : indexes.values)
            db.scalar(QStringLiteral("select count(*) from %1 indexed by %2")
                          .arg(quotedName(table), quotedName(index.at(0).toString())));
        return true;
    } catch (const DbError &) {
        return false;
    }
}

QStringList runCheck(Database &db, IntegrityCheck check, bool &damaged)
{
    QStringList lines;
    try {
        const Rows rows = db.query(check == IntegrityCheck::Full ? QStringLiteral("PRAGMA integrity_check")
                                                                 : QStringLiteral("PRAGMA quick_check"));
        for (const auto &row : rows.values)
            lines << row.at(0).toString();
    } catch (const DbError &e) {
        lines << QString::fromUtf8(e.what());
    }
    // Only a single line reading ok counts as healthy; an engine error caught above becomes the
    // one line and so marks damage.
    damaged = !(lines.size() == 1 && lines.first() == QLatin1String("ok"));
    return lines;
}

// Takes the write lock and changes the header's user version to its own value, then
// rolls back: the change never reaches the file, but a folder or file that refuses
// writes refuses it.
bool cannotSave(Database &db)
{
    // A connection already opened read-only needs no probe.
    if (sqlite3_db_readonly(db.handle(), "main") == 1)
        return true;
    bool refused = false;
    try {
        // BEGIN IMMEDIATE takes the write lock at once, so a file that cannot be written fails
        // here instead of at a later save.
        db.execScript(QStringLiteral("BEGIN IMMEDIATE"));
        const qint64 version = db.scalar(QStringLiteral("PRAGMA user_version")).toLongLong();
        db.execScript(QStringLiteral("PRAGMA user_version = %1").arg(version));
    } catch (const DbError &e) {
        // Only write-refusing codes count; a busy or other error leaves refused false and the file
        // opens for saving.
        refused = refusesWrites(e.code());
    }
    try {
        db.execScript(QStringLiteral("ROLLBACK"));
    } catch (const DbError &) {
        // The failed statement may have ended the transaction already.
    }
    return refused;
}

}  // namespace

DatabaseFileReport OpenDatabaseFile(const QString &path, const QString &key, IntegrityCheck check)
{
    DatabaseFileReport report;
    const QFileInfo info(path);
    // Existence, kind and size are checked before the engine opens anything, because SQLite would
    // open a zero-length file as a new, empty database.
    if (!info.exists()) {
        report.state = DatabaseFileState::Missing;
        return report;
    }
    if (!info.isFile()) {
        report.state = DatabaseFileState::Unreadable;
        return report;
    }
    if (info.size() == 0) {
        report.state = DatabaseFileState::Empty;
        return report;
    }

    std::unique_ptr<Database> db;
    try {
        db = Database::open(path, key);
    } catch (const DbError &e) {
        report.engineMessage = QString::fromUtf8(e.what());
        // NOTADB on opening is reported as Foreign, whose message covers both another program's
        // file and a wrong key.
        if (primary(e.code()) == SQLITE_NOTADB)
            report.state = DatabaseFileState::Foreign;
        else if (primary(e.code()) == SQLITE_CORRUPT)
            report.state = DatabaseFileState::Damaged;
        else
            report.state = DatabaseFileState::Unreadable;
        return report;
    }

    QStringList present;
    try {
        const Rows rows = db->query(QStringLiteral("select name from sqlite_master where type = 'table'"));
        for (const auto &row : rows.values)
            present << row.at(0).toString();
    } catch (const DbError &e) {
        report.engineMessage = QString::fromUtf8(e.what());
        // The same split as on opening: corruption codes mean Damaged, any other failure
        // Unreadable.
        report.state = isDamage(e.code()) ? DatabaseFileState::Damaged : DatabaseFileState::Unreadable;
        return report;
    }
    QStringList missing;
    for (const QString &table : Schema::TableNames())
        if (!present.contains(table, Qt::CaseInsensitive))
            missing << table;
    // A file holding none of the program's tables is Foreign rather than Damaged.
    if (missing.size() == Schema::TableNames().size()) {
        report.state = DatabaseFileState::Foreign;
        report.engineMessage = QStringLiteral("no table of the program");
        return report;
    }

    // runCheck sets report.damaged from the check; a missing table then forces it true as well.
    const QStringList lines = runCheck(*db, check, report.damaged);
    if (!missing.isEmpty())
        report.damaged = true;
    if (report.damaged) {
        // At most the first eight lines of the check go into the message.
        report.engineMessage = lines.mid(0, 8).join(u'\n');
        report.damagedTables = missing;
        // damagedTables starts with the missing tables, then gains each present table that cannot
        // be read to the end.
        for (const QString &table : Schema::TableNames())
            if (!missing.contains(table) && !readsToTheEnd(*db, table))
                report.damagedTables << table;
        // Without its operators nobody can log in; without a table the windows fail.
        if (!missing.isEmpty() || report.damagedTables.contains(QStringLiteral("Operator"))) {
            report.state = DatabaseFileState::Damaged;
            return report;
        }
    }

    // The write probe runs only on a file that will be handed out, damaged or not.
    report.readOnly = cannotSave(*db);
    report.state = DatabaseFileState::Ok;
    report.db = std::move(db);
    return report;
}

QString DatabaseFileProblem(DatabaseFileState state)
{
    switch (state) {
    case DatabaseFileState::Missing:
        return QStringLiteral("数据库文件不存在");
    case DatabaseFileState::Empty:
        return QStringLiteral("数据库文件为空");
    case DatabaseFileState::Unreadable:
        return QStringLiteral("无法读取数据库文件");
    case DatabaseFileState::Foreign:
        return QStringLiteral("不是本系统的数据库或密码不符");
    case DatabaseFileState::Damaged:
        return QStringLiteral("数据库文件已损坏");
    case DatabaseFileState::Ok:
        break;
    }
    // Ok has no problem text and gives an empty string.
    return QString();
}

QString DatabaseErrorText(const DbError &error)
{
    switch (primary(error.code())) {
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:  // with an open connection: the journal beside the file cannot be made
    case SQLITE_PERM:
        return QStringLiteral("数据库文件为只读，无法保存修改");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("数据库文件已损坏，请从备份恢复");
    case SQLITE_FULL:
        return QStringLiteral("磁盘已满，无法保存修改");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("数据库正被其他程序使用，请稍后再试");
    case SQLITE_IOERR:
        return QStringLiteral("读写数据库文件时出错");
    case SQLITE_MISUSE:
        return QStringLiteral("数据库连接已关闭");
    default:
        // Any other primary code gets the general database error text.
        return QStringLiteral("数据库操作出错");
    }
}
