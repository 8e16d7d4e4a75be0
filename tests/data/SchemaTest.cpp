/*
 * Tests how Schema::AddMissingLaterFields brings a database up to the current layout, and how
 * Schema::NeedsRegrading judges the fields it added. olderDatabase builds StudentInfo and TGFY
 * without their later columns but with rows in them. The tests check the returned "table.field"
 * list and its order, and that a second call returns nothing. They also check that existing rows
 * survive and get numbered, and that the new id field never reuses a number. Further tests cover
 * which added field sets the cood marker back, and that a missing table makes the call throw
 * DbError.
 */
#include "data/Schema.h"
#include "support/TempDatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// An older database: StudentInfo and TGFY without their later fields, with rows.
std::unique_ptr<Database> olderDatabase(const QString &path)
{
    // The database is opened with the same password the program uses, so the schema code sees an
    // ordinary program database that simply has the early columns only.
    auto db = Database::open(path, TfrmDM::databasePassword());
    // The three TGFY rows are inserted in this order, so once an auto id is added they are
    // numbered 1 to 3. The later delete of id 3 and the expected 4 rely on this.
    db->execScript(QStringLiteral(
        "CREATE TABLE StudentInfo (编号 TEXT, 幼儿姓名 TEXT, 状态 INTEGER);"
        "CREATE TABLE TGFY (编号 TEXT, TJRQ TEXT, TZ REAL);"
        "INSERT INTO StudentInfo VALUES ('0001', '张三', 1), ('0002', '李四', 2);"
        "INSERT INTO TGFY VALUES ('0001', '2020-01-01', 15.5), ('0001', '2020-06-01', 16.0), ('0002', '2020-06-01', 14.0);"));
    // The caller owns the returned database; the test keeps it alive only while the QTemporaryDir
    // holding its file exists.
    return db;
}

}  // namespace

// A fresh TempDatabase is already complete, so the upgrade must add nothing. The loop then checks
// every listed field exists, and a failure prints the table.field that is missing.
TEST(Schema, NewDatabaseHasEveryLaterField)
{
    TempDatabase t;
    EXPECT_TRUE(Schema::AddMissingLaterFields(t.db()).isEmpty());
    for (const auto &f : Schema::LaterFields())
        EXPECT_TRUE(t.db().columnExists(f.table, f.field)) << f.table.toStdString() << "." << f.field.toStdString();
}

TEST(Schema, OlderDatabaseGetsTheFieldsOnceAndKeepsItsRows)
{
    QTemporaryDir dir;
    auto db = olderDatabase(dir.filePath(QStringLiteral("old.mdb")));
    // The exact list is compared, so both which fields are added and the order they are reported
    // in are fixed. TGFY and StudentInfo fields are interleaved, not grouped by table.
    EXPECT_EQ(Schema::AddMissingLaterFields(*db),
              (QStringList{QStringLiteral("TGFY.bz"), QStringLiteral("TGFY.tjdw"), QStringLiteral("TGFY.id"),
                           QStringLiteral("StudentInfo.iuk"), QStringLiteral("StudentInfo.photo"),
                           QStringLiteral("TGFY.ZNLSG"), QStringLiteral("TGFY.ZNLTZ"), QStringLiteral("TGFY.ZSGTZ")}));
    // A second run finds every field present and returns an empty list, so the upgrade can run at
    // each start without adding columns twice.
    EXPECT_TRUE(Schema::AddMissingLaterFields(*db).isEmpty());

    // Ordering by the new iuk field shows how existing rows were numbered: 0001 (张三) gets 1 and
    // 0002 (李四) gets 2, in insertion order.
    const Rows kids = db->query(QStringLiteral("select 编号, 幼儿姓名, 状态, iuk, photo from StudentInfo order by iuk"));
    ASSERT_EQ(kids.size(), 2);
    EXPECT_EQ(kids.at(0, QStringLiteral("幼儿姓名")).toString(), QStringLiteral("张三"));
    EXPECT_EQ(kids.at(1, QStringLiteral("状态")).toInt(), 2);
    EXPECT_EQ(kids.at(0, QStringLiteral("iuk")).toInt(), 1);
    EXPECT_EQ(kids.at(1, QStringLiteral("iuk")).toInt(), 2);
    // The added photo field holds NULL for old rows, not an empty value.
    EXPECT_TRUE(kids.at(0, QStringLiteral("photo")).isNull());

    // The added auto fields number new rows and never reuse a number.
    db->exec(QStringLiteral("delete from TGFY where id = 3"));
    // With ids 1, 2 and 3 and id 3 just deleted, the new row gets 4, not 3. The count of 3 is the
    // two rows left plus the one inserted.
    db->exec(QStringLiteral("insert into TGFY (编号, TZ, bz) values ('0002', 15, '复查')"));
    EXPECT_EQ(db->scalar(QStringLiteral("select id from TGFY where bz = '复查'")).toInt(), 4);
    EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from TGFY")).toInt(), 3);
}

// Each case removes a single column from a complete TGFY, runs the upgrade and checks whether
// re-adding that column counts as regrading.
TEST(Schema, OnlyAddedRegradingFieldsSetTheUpgradeMarkerBack)
{
    // One case per removed column, with whether its return must trigger regrading.
    struct Case {
        const char *dropped;  // the fields an older TGFY lacks
        // Both the expected NeedsRegrading result and whether cood.b must come back as "100"
        // instead of the "200" set below.
        bool regrade;
    };
    // bz is expected not to need regrading; ZSGTZ is.
    for (const Case c : {Case{"bz", false}, Case{"ZSGTZ", true}}) {
        TempDatabase t;
        QStringList fields;
        for (const auto &row : t.db().query(QStringLiteral("PRAGMA table_info(TGFY)")).values)
            if (row.at(1).toString() != QLatin1String(c.dropped))
                fields << row.at(1).toString();
        // TGFY is rebuilt by copying the kept columns into a new table, dropping the old one and
        // renaming the copy. cood.b is set to "200" so the test can see whether the upgrade writes
        // "100" back.
        t.db().execScript(QStringLiteral("create table old as select %1 from TGFY; drop table TGFY;"
                                         "alter table old rename to TGFY; insert into cood (b) values ('200');")
                              .arg(fields.join(u',')));
        // Only the single removed field is missing, so the list holds exactly that one
        // "TGFY.<field>" entry.
        const QStringList added = Schema::AddMissingLaterFields(t.db());
        EXPECT_EQ(added, QStringList{QStringLiteral("TGFY.") + QLatin1String(c.dropped)});
        EXPECT_EQ(Schema::NeedsRegrading(added), c.regrade) << c.dropped;
        // The marker reads "100" only after a regrading field was added; otherwise the "200"
        // written above stays.
        EXPECT_EQ(t.db().scalar(QStringLiteral("select b from cood")).toString(),
                  QLatin1String(c.regrade ? "100" : "200")) << c.dropped;
    }
}

// A database with TGFY but no StudentInfo cannot take the StudentInfo fields, so the call must
// throw rather than return a partial list.
TEST(Schema, AFailingAdditionThrows)
{
    QTemporaryDir dir;
    auto db = Database::open(dir.filePath(QStringLiteral("x.mdb")), TfrmDM::databasePassword());
    db->execScript(QStringLiteral("CREATE TABLE TGFY (编号 TEXT);"));  // no StudentInfo at all
    // DbError is the exception type the database layer uses for failed statements.
    EXPECT_THROW(Schema::AddMissingLaterFields(*db), DbError);
}
