/*
 * Owns the program's open database and answers the lookups forms make on it. The last TfrmDM
 * constructed is the one DM() returns until it is destroyed; db() and DM() throw DbError code 21
 * when there is no connection or no TfrmDM. The search and food lookups turn a database failure
 * into a stop box through StopWith, while NextCode lets its errors propagate.
 */
#include "TfrmDM.h"

#include "Messages.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const char *kConnectionFailedText = "数据库连接出错,请检查网络";
const char *kCaroteneLookupFailedText = "数据连接错误，请重新操作";

TfrmDM *g_current = nullptr;

// Field and table names of NextCode are program constants; refuse anything else.
QString identifier(const QString &name)
{
    // A name must start with a letter or underscore and go on with letters, digits or underscores,
    // so 编号 passes and a name with a blank or quote is refused before it is quoted.
    static const QRegularExpression valid(QStringLiteral("^[\\p{L}_][\\p{L}\\p{N}_]*$"));
    if (!valid.match(name).hasMatch())
        throw DbError(1, QStringLiteral("'%1' is not a valid name").arg(name));
    return u'"' + name + u'"';
}

}  // namespace

QString TfrmDM::databasePassword()
{
    return QStringLiteral("林qzt5836");
}

QString TfrmDM::databasePathFor(const QString &programDir)
{
    return QDir(programDir).filePath(QStringLiteral("data1/Nutrition.mdb"));
}

TfrmDM::TfrmDM(const QString &databasePath) : path_(databasePath)
{
    if (!QFileInfo::exists(databasePath))
        throw DbError(14, QStringLiteral("找不到数据库文件 %1").arg(QDir::toNativeSeparators(databasePath)));
    db_ = Database::open(databasePath, databasePassword());
    g_current = this;
}

TfrmDM::TfrmDM(const QString &databasePath, std::unique_ptr<Database> opened)
    : path_(databasePath), db_(std::move(opened))
{
    g_current = this;
}

TfrmDM::~TfrmDM()
{
    // Clears the current pointer only when it still points here, so destroying an older TfrmDM
    // leaves a newer current one in place.
    if (g_current == this)
        g_current = nullptr;
}

Database &TfrmDM::db()
{
    if (!db_)
        throw DbError(21, QStringLiteral("数据库连接已关闭"));
    return *db_;
}

void TfrmDM::close()
{
    db_.reset();
}

void TfrmDM::reopen()
{
    // The old connection is released before the new one opens; if the open throws, db_ stays empty
    // and db() reports the closed connection.
    db_.reset();
    db_ = Database::open(path_, databasePassword());
}

bool TfrmDM::FindChildren(const QString &numberPattern, const QString &classPattern)
{
    // Cleared first, so a failed or stopped search never leaves the rows of an earlier one.
    searchRows_ = Rows();
    if (!db_)
        StopWith(QString::fromUtf8(kConnectionFailedText));
    searchRows_ = ::FindChildren(*db_, numberPattern, classPattern);
    return !searchRows_.empty();
}

bool TfrmDM::FindFoodByName(const QString &name)
{
    Rows rows;
    try {
        rows = db().query(QStringLiteral("select foodid,foodname from FoodNutrition where foodname = ? order by rowid"),
                          {name});
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kConnectionFailedText));
    }
    // When no row matches, CurrentFoodId keeps its previous value.
    if (rows.empty())
        return false;
    CurrentFoodId = rows.values.first().at(0).toString();
    return true;
}

bool TfrmDM::IsCaroteneRich(const QString &foodId)
{
    QVariant carotene;
    try {
        carotene = db().scalar(QStringLiteral("select carotene from FoodNutrition where foodid = ?"), {foodId});
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kCaroteneLookupFailedText));
    }
    // A NULL carotene converts to 0 before the threshold test.
    return IsCaroteneRichValue(carotene.toDouble());
}

QString TfrmDM::NextCode(const QString &field, const QString &table, int width)
{
    return NextCode(QList<std::pair<QString, QString>>{{field, table}}, width);
}

QString TfrmDM::NextCode(const QList<std::pair<QString, QString>> &fieldsAndTables, int width)
{
    return ::NextCode(db(), fieldsAndTables, width);
}

bool TfrmDM::CompactDataFile(const QString &path, const QString &password)
{
    // VACUUM rewrites the file inside a transaction: on any failure the file stays as it was.
    if (!QFileInfo::exists(path))
        return false;
    // Any exception from opening or vacuuming answers false; the connection closes when db leaves
    // scope.
    try {
        auto db = Database::open(path, password);
        db->execScript(QStringLiteral("VACUUM"));
        return true;
    } catch (...) {
        return false;
    }
}

TfrmDM &DM()
{
    if (!g_current)
        throw DbError(21, QStringLiteral("数据库连接已关闭"));
    return *g_current;
}

Rows FindChildren(Database &db, const QString &numberPattern, const QString &classPattern)
{
    try {
        return db.query(QStringLiteral("select * from StudentInfo where 编号 like ? and 班级类别 like ?"),
                        {numberPattern, classPattern});
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kConnectionFailedText));
    }
}

QString NextCode(Database &db, const QList<std::pair<QString, QString>> &fieldsAndTables, int width)
{
    // The largest value as a number: text order would put 999 after 1000.
    qint64 largest = 0;
    // The largest value is taken over every listed pair of field and table together.
    for (const auto &[field, table] : fieldsAndTables) {
        const Rows rows = db.query(QStringLiteral("select distinct %1 from %2 where %1 is not null")
                                       .arg(identifier(field), identifier(table)));
        for (const auto &row : rows.values) {
            const QString text = row.at(0).toString().trimmed();
            if (text.isEmpty())
                continue;
            bool ok = false;
            const qint64 n = text.toLongLong(&ok);
            // A stored value that is not a whole number stops the scan with an exception rather
            // than being skipped.
            if (!ok)
                throw std::runtime_error(QStringLiteral("'%1' 不是有效的整数").arg(text).toStdString());
            largest = std::max(largest, n);
        }
    }
    // Width pads but never cuts: largest 998 with width 4 gives "0999", no values give "0001", and
    // 9999 gives "10000"; negative values never lower the start below 1.
    return QString::number(largest + 1).rightJustified(width, u'0');
}
