/*
 * Builds a new database from CSV reference files: the schema, food rows from two composition
 * files, menu templates, nutrient standards, growth tables and a set of start rows. Everything is
 * written in one transaction into a ".new" file beside the target. That file takes the real name
 * only after the commit and is removed on any exception, so a half-built database never takes the
 * real file name. Bad reference data raises std::runtime_error naming the file and the column.
 */
#include "FirstStart.h"

#include "PasswordHash.h"
#include "data/Csv.h"
#include "data/Database.h"
#include "data/Schema.h"
#include "data/TfrmDM.h"
#include "food/MenuTemplates.h"
#include "food/PinyinTable.h"
#include "health/GrowthReference.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace {

// A blank cell becomes SQL NULL; any other text that is not a number throws and aborts the whole
// creation.
QVariant numberOrNull(const QString &text, const QString &file, const QString &column)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QVariant();
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        throw std::runtime_error(QStringLiteral("%1: %2 的值 '%3' 不是数字").arg(file, column, t).toStdString());
    return v;
}

const QStringList &foodNumberColumns()
{
    static const QStringList columns = {
        QStringLiteral("foodish"), QStringLiteral("water"), QStringLiteral("energy"), QStringLiteral("Energy_kJ"),
        QStringLiteral("protein"), QStringLiteral("fat"), QStringLiteral("carbohydra"), QStringLiteral("fiber"),
        QStringLiteral("Cholesterol"), QStringLiteral("Ash"), QStringLiteral("vita"), QStringLiteral("carotene"),
        QStringLiteral("Retinol"), QStringLiteral("Thiamin"), QStringLiteral("Riboflavin"), QStringLiteral("Niacin"),
        QStringLiteral("VitC"), QStringLiteral("vite"), QStringLiteral("a_Vit_E"), QStringLiteral("ca"),
        QStringLiteral("p"), QStringLiteral("k"), QStringLiteral("na"), QStringLiteral("mg"), QStringLiteral("fe"),
        QStringLiteral("zn"), QStringLiteral("se"), QStringLiteral("cu"), QStringLiteral("mn")};
    return columns;
}

// Columns are found by their header name; a result below 0 means the column is absent, which
// throws.
int requiredColumn(const CsvTable &t, const QString &name, const QString &file)
{
    const int c = t.column(name);
    if (c < 0)
        throw std::runtime_error(QStringLiteral("%1 缺少列 %2").arg(file, name).toStdString());
    return c;
}

void loadFoods(Database &db, const QString &path)
{
    const CsvTable t = ReadCsvFile(path);
    const QString file = QFileInfo(path).fileName();
    const int idCol = requiredColumn(t, QStringLiteral("foodid"), file);
    const int nameCol = requiredColumn(t, QStringLiteral("foodname"), file);
    const int remarkCol = requiredColumn(t, QStringLiteral("Remark"), file);
    QList<int> numberCols;
    for (const QString &c : foodNumberColumns())
        numberCols << requiredColumn(t, c, file);

    // One placeholder each for foodid, foodname and Spell, one per number column, and one for
    // Remark: with 29 number columns that makes 33, matching the column list of the insert.
    QStringList placeholders(3 + foodNumberColumns().size() + 1, QStringLiteral("?"));
    Statement insert = db.prepare(QStringLiteral("insert into FoodNutrition (foodid, foodname, Spell, %1, Remark) values (%2)")
                                      .arg(foodNumberColumns().join(QStringLiteral(", ")),
                                           placeholders.join(QStringLiteral(", "))));
    const PinyinTable &pinyin = PinyinTable::instance();
    for (const QStringList &row : t.rows) {
        const QString name = row.at(nameCol).trimmed();
        // Spell is derived from the trimmed name through the pinyin table.
        QVariantList values{row.at(idCol).trimmed(), name, pinyin.convert(name, 30)};
        for (int i = 0; i < numberCols.size(); ++i)
            values << numberOrNull(row.at(numberCols.at(i)), file, foodNumberColumns().at(i));
        const QString remark = row.at(remarkCol).trimmed();
        // An empty remark is stored as NULL rather than as an empty string.
        values << (remark.isEmpty() ? QVariant() : QVariant(remark));
        // One prepared statement is reused, reset before each row is bound.
        insert.reset();
        insert.bindAll(values);
        insert.run();
    }
}

void loadStandards(Database &db, const QString &path)
{
    const CsvTable t = ReadCsvFile(path);
    const QString file = QFileInfo(path).fileName();
    // The YYbz columns come from the CSV header as written, so the header names must match the
    // table's columns, and every cell is read as a number.
    QStringList placeholders(t.header.size(), QStringLiteral("?"));
    Statement insert = db.prepare(QStringLiteral("insert into YYbz (%1) values (%2)")
                                      .arg(t.header.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", "))));
    for (const QStringList &row : t.rows) {
        QVariantList values;
        for (int i = 0; i < row.size(); ++i)
            values << numberOrNull(row.at(i), file, t.header.at(i));
        insert.reset();
        insert.bindAll(values);
        insert.run();
    }
}

void loadStartRows(Database &db)
{
    // Five renshu rows, one for each age from 2 to 6, with both counts 0.
    for (int age = 2; age <= 6; ++age)
        db.exec(QStringLiteral("insert into renshu (nl, nan, nv) values (?, 0, 0)"), {QString::number(age)});
    // A new database has no examinations to re-grade.
    db.exec(QStringLiteral("insert into cood (b) values ('200')"));
    // The start account "001" is an enabled administrator (Status 1, type 1) with an empty
    // password stored as a hash; it is the one that keepOneAdministrator in Operators protects.
    db.exec(QStringLiteral("insert into Operator (OperatorName, Login, PWD, Status, type) values (?, ?, ?, 1, 1)"),
            {QStringLiteral("管理员"), QStringLiteral("001"), HashPassword(QString())});
}

}  // namespace

void CreateNewDatabase(const QString &dbPath, const QString &referenceDir)
{
    const QFileInfo target(dbPath);
    // mkpath also creates missing parent folders and succeeds when the folder already exists.
    if (!QDir().mkpath(target.absolutePath()))
        throw std::runtime_error(QStringLiteral("无法创建目录 %1").arg(target.absolutePath()).toStdString());
    const QString partial = dbPath + QStringLiteral(".new");
    // A leftover partial file is removed so the build starts from an empty file.
    QFile::remove(partial);
    try {
        {
            auto db = Database::open(partial, TfrmDM::databasePassword());
            Transaction tx(*db);
            Schema::CreateAll(*db);
            const QDir ref(referenceDir);
            loadFoods(*db, ref.filePath(QStringLiteral("food_composition.csv")));
            loadFoods(*db, ref.filePath(QStringLiteral("food_supplement.csv")));
            LoadMenuTemplates(*db, ref.filePath(QStringLiteral("menu_template.csv")));
            loadStandards(*db, ref.filePath(QStringLiteral("yybz.csv")));
            StoreGrowthTables(*db, BuildGrowthTables(ref.filePath(QStringLiteral("who"))));
            loadStartRows(*db);
            tx.commit();
        }
        // QFile::rename does not overwrite, so it fails if dbPath already exists.
        if (!QFile::rename(partial, dbPath))
            throw std::runtime_error(QStringLiteral("无法创建数据库文件 %1").arg(dbPath).toStdString());
    } catch (...) {
        // The partial file is removed and the same exception is passed on to the caller.
        QFile::remove(partial);
        throw;
    }
}
