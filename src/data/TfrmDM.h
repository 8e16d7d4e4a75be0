#pragma once
// The data module: the one connection to data1/Nutrition.mdb and the shared look-up helpers.
#include "Database.h"

#include <QString>
#include <memory>
#include <utility>

class TfrmDM {
public:
    // The database password; it keys the file and every copy of it the program makes.
    static QString databasePassword();
    // data1/Nutrition.mdb below the program's directory.
    static QString databasePathFor(const QString &programDir);

    // Opens the database file at path (it must exist); throws DbError with the engine's
    // message when it cannot be opened. The newest TfrmDM becomes the current one (DM()).
    explicit TfrmDM(const QString &databasePath);
    // Takes over a connection already opened on databasePath (OpenDatabaseFile).
    TfrmDM(const QString &databasePath, std::unique_ptr<Database> opened);
    ~TfrmDM();
    TfrmDM(const TfrmDM &) = delete;
    TfrmDM &operator=(const TfrmDM &) = delete;

    bool connected() const { return db_ != nullptr; }
    Database &db();
    QString databasePath() const { return path_; }
    // Closes the connection (before compaction or a restore).
    void close();
    // Opens the file again after close(); throws DbError when it cannot be opened.
    void reopen();

    // select * from StudentInfo where 编号 like ? and 班级类别 like ?; rows stay in SearchRows().
    bool FindChildren(const QString &numberPattern, const QString &classPattern);
    const Rows &SearchRows() const { return searchRows_; }

    // Exact name; sets CurrentFoodId to the first match's foodid.
    bool FindFoodByName(const QString &name);
    QString CurrentFoodId;

    // carotene strictly greater than 850.
    bool IsCaroteneRich(const QString &foodId);
    // The same rule on a carotene value already read (NULL counts as 0).
    static bool IsCaroteneRichValue(double carotene) { return carotene > 850.0; }

    // Largest whole number in field over the tables, plus one, padded with "0" to width.
    // An empty field everywhere gives 1. A value that is not a whole number throws.
    QString NextCode(const QString &field, const QString &table, int width);
    QString NextCode(const QList<std::pair<QString, QString>> &fieldsAndTables, int width);

    // Compacts the (closed) database file; never reports, answers whether it succeeded.
    // The file is only replaced by a complete, verified copy.
    static bool CompactDataFile(const QString &path, const QString &password);

private:
    QString path_;
    std::unique_ptr<Database> db_;
    Rows searchRows_;
};

// The current data module; throws when none exists. Windows take the database from it
// and pass it to their logic, which takes `Database &`.
TfrmDM &DM();

// The look-up helpers on a given database; the data module's methods call these.
// The children whose number and class match the LIKE patterns; a database failure
// stops with "数据库连接出错,请检查网络".
Rows FindChildren(Database &db, const QString &numberPattern, const QString &classPattern);
// Largest whole number in field over the tables, plus one, padded with "0" to width.
QString NextCode(Database &db, const QList<std::pair<QString, QString>> &fieldsAndTables, int width);
