/*
 * Keeps the whole creation script of a new database in one string, from which TableNames also
 * reads the table names. Older files are upgraded field by field in the order LaterFields gives.
 * Each field is checked with columnExists first, so running the upgrade on a current file adds
 * nothing and answers an empty list. Fields typed AUTO go through a table rebuild, the others
 * through ALTER TABLE, each in its own transaction.
 */
#include "Schema.h"

#include "Database.h"

#include <QRegularExpression>

namespace {

// Each CREATE TABLE must keep a blank between the table name and its column list, because
// TableNames takes the name as the text up to the next blank.
const char *kCreate = R"SQL(
CREATE TABLE StudentInfo (
  编号 TEXT, 幼儿姓名 TEXT, 班级类别 TEXT, 性别 TEXT, 父亲姓名 TEXT, 母亲姓名 TEXT,
  父亲工作单位 TEXT, 母亲工作单位 TEXT, 家庭住址 TEXT, 籍贯 TEXT, 联系电话 TEXT,
  状态 INTEGER, 备注 TEXT, 出生年月 TEXT, 入园日期 TEXT, 离园日期 TEXT,
  photo BLOB, iuk INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE INDEX StudentInfo_编号 ON StudentInfo(编号);

CREATE TABLE TGFY (
  编号 TEXT, TJRQ TEXT, TZ REAL, SG REAL, ZG REAL, XW REAL, TW REAL, QZ REAL,
  XSS INTEGER, YS INTEGER, QC INTEGER, ZYSL REAL, YYSL REAL,
  MS TEXT, PF TEXT, MF TEXT, SM TEXT, YY TEXT, SY TEXT, TL TEXT, QX TEXT, EYE TEXT, ER TEXT,
  BI TEXT, YAN TEXT, XIN TEXT, FEI TEXT, GAN TEXT, PI TEXT, LBJ TEXT, WSZQ TEXT, GLB TEXT, JKXJ TEXT,
  SGPJ TEXT, TZPJ TEXT, NLSG TEXT, NLTZ TEXT, SGTZ TEXT, XSZPJ TEXT, age TEXT,
  bz TEXT, tjdw TEXT, id INTEGER PRIMARY KEY AUTOINCREMENT, ZNLSG REAL, ZNLTZ REAL, ZSGTZ REAL);
CREATE INDEX TGFY_编号 ON TGFY(编号);

CREATE TABLE zpj (a1 REAL, a2 REAL, a3 REAL, a4 REAL, a5 REAL, a6 REAL, a7 REAL);

CREATE TABLE WHONLSGN2 (NL TEXT, XS REAL, XSF1 REAL, B10 REAL, B97 REAL);
CREATE TABLE WHONLSGV2 (NL TEXT, XS REAL, XSF1 REAL, B10 REAL, B97 REAL);
CREATE TABLE WHONLTZN2 (NL TEXT, XS REAL, XSF1 REAL, B10 REAL, B97 REAL);
CREATE TABLE WHONLTZV2 (NL TEXT, XS REAL, XSF1 REAL, B10 REAL, B97 REAL);
CREATE TABLE WHOSGTZN1 (sg REAL, XS REAL, XSF1 REAL, B10 REAL, B97 REAL);
CREATE TABLE WHOSGTZN2 (sg REAL, XS REAL, XSF1 REAL, B10 REAL, B97 REAL);
CREATE TABLE WHOSGTZV1 (sg REAL, XS REAL, XSF1 REAL, B10 REAL, B97 REAL);
CREATE TABLE WHOSGTZV2 (sg REAL, XS REAL, XSF1 REAL, B10 REAL, B97 REAL);
CREATE INDEX WHONLSGN2_NL ON WHONLSGN2(NL);
CREATE INDEX WHONLSGV2_NL ON WHONLSGV2(NL);
CREATE INDEX WHONLTZN2_NL ON WHONLTZN2(NL);
CREATE INDEX WHONLTZV2_NL ON WHONLTZV2(NL);
CREATE INDEX WHOSGTZN1_sg ON WHOSGTZN1(sg);
CREATE INDEX WHOSGTZN2_sg ON WHOSGTZN2(sg);
CREATE INDEX WHOSGTZV1_sg ON WHOSGTZV1(sg);
CREATE INDEX WHOSGTZV2_sg ON WHOSGTZV2(sg);

CREATE TABLE FoodNutrition (
  foodid TEXT, foodname TEXT, Spell TEXT,
  foodish REAL, water REAL, energy REAL, Energy_kJ REAL, protein REAL, fat REAL, carbohydra REAL,
  fiber REAL, Cholesterol REAL, Ash REAL, vita REAL, carotene REAL, Retinol REAL, Thiamin REAL,
  Riboflavin REAL, Niacin REAL, VitC REAL, vite REAL, a_Vit_E REAL, ca REAL, p REAL, k REAL,
  na REAL, mg REAL, fe REAL, zn REAL, se REAL, cu REAL, mn REAL, Remark TEXT);
CREATE UNIQUE INDEX FoodNutrition_foodid ON FoodNutrition(foodid);
CREATE INDEX FoodNutrition_foodname ON FoodNutrition(foodname);

CREATE TABLE MenuTemplate (foodid TEXT, foodName TEXT, Name TEXT, foodgross REAL);

CREATE TABLE zaocan  (nl TEXT, riqi TEXT, caiming TEXT, pei TEXT, zhi REAL, id TEXT);
CREATE TABLE zaodian (nl TEXT, riqi TEXT, caiming TEXT, pei TEXT, zhi REAL, id TEXT);
CREATE TABLE wucan   (nl TEXT, riqi TEXT, caiming TEXT, pei TEXT, zhi REAL, id TEXT);
CREATE TABLE wudian  (nl TEXT, riqi TEXT, caiming TEXT, pei TEXT, zhi REAL, id TEXT);
CREATE TABLE wancan  (nl TEXT, riqi TEXT, caiming TEXT, pei TEXT, zhi REAL, id TEXT);
CREATE TABLE wandian (nl TEXT, riqi TEXT, caiming TEXT, pei TEXT, zhi REAL, id TEXT);
CREATE TABLE caipu   (nl TEXT, riqi TEXT, caiming TEXT, pei TEXT, zhi REAL, id TEXT);

CREATE TABLE renshu (nl TEXT, nan INTEGER, nv INTEGER);

CREATE TABLE YYbz (
  nl REAL, nlkn REAL, nlkv REAL, dbzn REAL, dbzv REAL, zfn REAL, zfv REAL, tshhwn REAL, tshhwv REAL,
  ca REAL, fe REAL, zn REAL, se INTEGER, va INTEGER, ve REAL, vb1 REAL, vb2 REAL, vpp REAL, vc REAL,
  tzn REAL, tzv REAL, si REAL, i REAL, shcdl REAL, vd REAL);

CREATE TABLE food (foodid TEXT, foodname TEXT, price TEXT, sheru REAL, Zprice REAL, id TEXT);
CREATE TABLE foodre (gu REAL, shu REAL, dou REAL, tizhi REAL, dongwu REAL, reneng REAL);
CREATE TABLE fooddbz (dbz REAL, zf REAL, tsh REAL);
CREATE TABLE foodyou (you REAL, fei REAL);

CREATE TABLE Operator (OperatorName TEXT, Login TEXT, PWD TEXT, Status INTEGER, type INTEGER);
CREATE UNIQUE INDEX Operator_Login ON Operator(Login);

CREATE TABLE cood (b TEXT);
)SQL";

// Wraps a name in double quotes, doubling any quote inside, e.g. a"b becomes "a""b", so Chinese or
// unusual names pass as one identifier.
QString quoted(const QString &identifier)
{
    QString q = identifier;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// SQLite cannot add an auto field to an existing table: the table is rebuilt with the
// field as its row key, the existing rows keeping their order and values.
void addAutoField(Database &db, const QString &table, const QString &field)
{
    // table_info gives one row per column, with the name in column 1 and the declared type in
    // column 2, in table order, so the rebuilt table keeps the old column order.
    const Rows info = db.query(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table)));
    QStringList defs, names;
    for (const auto &row : info.values) {
        const QString name = row.at(1).toString();
        const QString type = row.at(2).toString();
        defs << quoted(name) + (type.isEmpty() ? QString() : u' ' + type);
        names << quoted(name);
    }
    // The new table is built beside the old one under the name table_rebuild and takes the old
    // name only at the end; an existing table of that name makes the CREATE fail.
    const QString rebuilt = quoted(table + QStringLiteral("_rebuild"));
    Transaction tx(db);
    // The auto field is added as the last column and left out of the copy's column list below, so
    // SQLite numbers the copied rows itself.
    db.execScript(QStringLiteral("CREATE TABLE %1 (%2, %3 INTEGER PRIMARY KEY AUTOINCREMENT)")
                      .arg(rebuilt, defs.join(QStringLiteral(", ")), quoted(field)));
    // Copying in rowid order makes the new numbers follow the old row order, e.g. rows with rowid
    // 5, 9 and 12 become 1, 2 and 3.
    db.execScript(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY rowid")
                      .arg(rebuilt, names.join(QStringLiteral(", ")), quoted(table)));
    // Dropping the table also drops its indexes, so the 编号 index is made again after the rename;
    // both tables that get an auto field have a 编号 column.
    db.execScript(QStringLiteral("DROP TABLE %1").arg(quoted(table)));
    db.execScript(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(rebuilt, quoted(table)));
    db.execScript(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2(编号)")
                      .arg(quoted(table + QStringLiteral("_编号")), quoted(table)));
    // Nothing is committed unless every statement above succeeded.
    tx.commit();
}

}  // namespace

namespace Schema {

void CreateAll(Database &db)
{
    db.execScript(QString::fromUtf8(kCreate));
}

QStringList TableNames()
{
    // Parsed once on the first call and cached; the expression matches only CREATE TABLE, so the
    // index statements are skipped.
    static const QStringList names = [] {
        QStringList list;
        static const QRegularExpression create(QStringLiteral("CREATE TABLE\\s+(\\S+)"));
        auto it = create.globalMatch(QString::fromUtf8(kCreate));
        while (it.hasNext())
            list << it.next().captured(1);
        return list;
    }();
    return names;
}

// caipu is created like the meal tables but is not one of them; this list and MealNames match by
// position, zaocan with 早餐 and so on.
QStringList MealTables()
{
    return {QStringLiteral("zaocan"), QStringLiteral("zaodian"), QStringLiteral("wucan"),
            QStringLiteral("wudian"), QStringLiteral("wancan"), QStringLiteral("wandian")};
}

QStringList MealNames()
{
    return {QStringLiteral("早餐"), QStringLiteral("早点"), QStringLiteral("午餐"),
            QStringLiteral("午点"), QStringLiteral("晚餐"), QStringLiteral("晚点")};
}

QStringList GrowthAgeTables()
{
    return {QStringLiteral("WHONLSGN2"), QStringLiteral("WHONLSGV2"), QStringLiteral("WHONLTZN2"),
            QStringLiteral("WHONLTZV2")};
}

QStringList GrowthHeightTables()
{
    return {QStringLiteral("WHOSGTZN1"), QStringLiteral("WHOSGTZN2"), QStringLiteral("WHOSGTZV1"),
            QStringLiteral("WHOSGTZV2")};
}

// The order counts: TGFY's text fields come before its id, so the rebuild for id copies them too,
// and StudentInfo's iuk rebuild runs before photo is added.
QList<LaterField> LaterFields()
{
    return {{QStringLiteral("TGFY"), QStringLiteral("bz"), QStringLiteral("TEXT")},
            {QStringLiteral("TGFY"), QStringLiteral("tjdw"), QStringLiteral("TEXT")},
            {QStringLiteral("TGFY"), QStringLiteral("id"), QStringLiteral("AUTO")},
            {QStringLiteral("StudentInfo"), QStringLiteral("iuk"), QStringLiteral("AUTO")},
            {QStringLiteral("StudentInfo"), QStringLiteral("photo"), QStringLiteral("BLOB")},
            // WHO z-scores of an examination: height-for-age, weight-for-age, weight-for-height.
            {QStringLiteral("TGFY"), QStringLiteral("ZNLSG"), QStringLiteral("REAL"), true},
            {QStringLiteral("TGFY"), QStringLiteral("ZNLTZ"), QStringLiteral("REAL"), true},
            {QStringLiteral("TGFY"), QStringLiteral("ZSGTZ"), QStringLiteral("REAL"), true}};
}

QStringList AddMissingLaterFields(Database &db)
{
    QStringList added;
    for (const LaterField &f : LaterFields()) {
        if (db.columnExists(f.table, f.field))
            continue;
        // AUTO is not an SQLite type, only the marker that selects the rebuild.
        if (f.type == QLatin1String("AUTO")) {
            addAutoField(db, f.table, f.field);
        } else {
            // The column and the marker update share one transaction, so the field is never added
            // without the marker being reset; without a cood table only the column is added.
            Transaction tx(db);
            db.execScript(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(quoted(f.table), quoted(f.field), f.type));
            // The stored examinations have nothing in the new field until they are graded again.
            if (f.filledByRegrading && db.tableExists(QStringLiteral("cood")))
                db.exec(QStringLiteral("update cood set b=?"), {QString::fromLatin1(kRegradeNeededMarker)});
            tx.commit();
        }
        // Names are answered as table.field, the form NeedsRegrading looks up.
        added << f.table + u'.' + f.field;
    }
    return added;
}

// E.g. {"TGFY.bz"} answers false, {"TGFY.bz", "TGFY.ZNLTZ"} answers true, and an empty list
// answers false.
bool NeedsRegrading(const QStringList &addedFields)
{
    for (const LaterField &f : LaterFields())
        if (f.filledByRegrading && addedFields.contains(f.table + u'.' + f.field))
            return true;
    return false;
}

}  // namespace Schema
