// Opening and classifying a database file: every kind of unusable file, damage inside a
// file that opens, and a file or folder that refuses writes. The file is never changed.
#include "data/DatabaseFile.h"
#include "data/Guard.h"
#include "support/DatabaseFixtures.h"
#include "support/FakeContext.h"
#include "support/OrdinaryUser.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The password the program opens its own database with; every case opens the file with it.
QString key()
{
    return TfrmDM::databasePassword();
}

// Describes one kind of file: how to make it, the state it must be classified as, and whether
// damage is reported and in which tables.
struct FileCase {
    const char *what;
    std::function<void(const QString &path)> make;
    DatabaseFileState state;
    bool damaged;
    QStringList damagedTables;
};

TEST(DatabaseFile, ClassifiesEachKindOfFileAndLeavesItsBytesAlone)
{
    // State and damage are separate. A missing TGFY table or an unreadable Operator table makes
    // the file Damaged, while an unreadable StudentInfo, including the 4 KiB of random bytes
    // written mid-file, keeps it Ok with damaged set. A file cut in half is Damaged with no table
    // named. Another password, or the right password without the expected tables, counts as
    // Foreign.
    const FileCase cases[] = {
        {"no file", [](const QString &) {}, DatabaseFileState::Missing, false, {}},
        {"0 bytes", [](const QString &p) { WriteBytes(p, {}); }, DatabaseFileState::Empty, false, {}},
        {"random bytes", [](const QString &p) { WriteBytes(p, QByteArray(8192, 'x')); Scribble(p, 0, 8192); },
         DatabaseFileState::Foreign, false, {}},
        {"plain database of another program",
         [](const QString &p) { Database::open(p, QString())->exec(QStringLiteral("create table t (a)")); },
         DatabaseFileState::Foreign, false, {}},
        {"another password", [](const QString &p) { WriteSmallDatabase(p, 10, QStringLiteral("林qzt5837")); },
         DatabaseFileState::Foreign, false, {}},
        {"our password, none of our tables",
         [](const QString &p) { Database::open(p, key())->exec(QStringLiteral("create table Operators (a)")); },
         DatabaseFileState::Foreign, false, {}},
        {"a table missing",
         [](const QString &p) {
             WriteSmallDatabase(p, 10);
             Database::open(p, key())->exec(QStringLiteral("drop table TGFY"));
         },
         DatabaseFileState::Damaged, true, {QStringLiteral("TGFY")}},
        {"operators unreadable",
         [](const QString &p) {
             WriteSmallDatabase(p);
             DamageTable(p, QStringLiteral("Operator"));
         },
         DatabaseFileState::Damaged, true, {QStringLiteral("Operator")}},
        {"children unreadable",
         [](const QString &p) {
             WriteSmallDatabase(p);
             DamageTable(p, QStringLiteral("StudentInfo"));
         },
         DatabaseFileState::Ok, true, {QStringLiteral("StudentInfo")}},
        {"4 KiB of random bytes in the middle",
         [](const QString &p) {
             WriteSmallDatabase(p, 800);
             Scribble(p, QFileInfo(p).size() / 2, 4096);
         },
         DatabaseFileState::Ok, true, {QStringLiteral("StudentInfo")}},
        {"cut to half its size",
         [](const QString &p) {
             WriteSmallDatabase(p);
             QFile::resize(p, QFileInfo(p).size() / 2);
         },
         DatabaseFileState::Damaged, false, {}},
        {"sound", [](const QString &p) { WriteSmallDatabase(p); }, DatabaseFileState::Ok, false, {}},
    };
    for (const FileCase &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        // The file sits in its own data1 folder so that any other file appearing beside it is
        // caught below.
        const QString path = dir.filePath(QStringLiteral("data1/Nutrition.mdb"));
        QDir().mkpath(dir.filePath(QStringLiteral("data1")));
        c.make(path);
        const QByteArray before = FileBytes(path);
        // Quick and full checks must agree for every case.
        for (IntegrityCheck check : {IntegrityCheck::Quick, IntegrityCheck::Full}) {
            DatabaseFileReport report = OpenDatabaseFile(path, key(), check);
            EXPECT_EQ(report.state, c.state);
            EXPECT_EQ(report.damaged, c.damaged);
            EXPECT_EQ(report.damagedTables, c.damagedTables);
            EXPECT_FALSE(report.readOnly);
            // A connection is returned only for an Ok file.
            EXPECT_EQ(report.db != nullptr, c.state == DatabaseFileState::Ok);
        }
        // Classifying must not write, so the bytes are the same afterwards.
        EXPECT_EQ(FileBytes(path), before);
        // Opening a missing file does not create it, and no other file is left in the folder.
        EXPECT_EQ(QDir(dir.filePath(QStringLiteral("data1"))).entryList(QDir::Files),
                  c.state == DatabaseFileState::Missing ? QStringList() : QStringList{QStringLiteral("Nutrition.mdb")});
    }
}

TEST(DatabaseFile, TheOpenConnectionReadsTheRowsThatAreIntact)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Nutrition.mdb"));
    WriteSmallDatabase(path);
    DamageTable(path, QStringLiteral("StudentInfo"));
    // A quick check still leaves a usable connection: the intact Operator rows are read, while
    // touching StudentInfo throws DbError.
    DatabaseFileReport report = OpenDatabaseFile(path, key(), IntegrityCheck::Quick);
    ASSERT_TRUE(report.usable());
    EXPECT_EQ(report.db->scalar(QStringLiteral("select Login from Operator")).toString(), QStringLiteral("001"));
    EXPECT_THROW(report.db->query(QStringLiteral("select * from StudentInfo")), DbError);
}

TEST(DatabaseFile, AFileOrFolderThatRefusesWritesIsReportedAndWritesSayWhyInChinese)
{
    struct Case {
        const char *what;
        mode_t fileMode;
        mode_t folderMode;
    };
    // Either the file (0444 in an open folder) or its folder (0555 around a 0666 file) refuses
    // writes.
    for (const Case c : {Case{"read-only file", 0444, 0777}, Case{"read-only folder", 0666, 0555}}) {
        SCOPED_TRACE(c.what);
        FakeContext fake;
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("data1"));
        const QString path = folder + QStringLiteral("/Nutrition.mdb");
        WriteSmallDatabase(path);
        // The parent folder is set to 0755 so that data1 can be reached.
        ASSERT_TRUE(SetMode(dir.path(), 0755));
        ASSERT_TRUE(SetMode(path, c.fileMode));
        ASSERT_TRUE(SetMode(folder, c.folderMode));
        const QByteArray before = FileBytes(path);
        {
            OrdinaryUser user;
            DatabaseFileReport report = OpenDatabaseFile(path, key(), IntegrityCheck::Quick);
            ASSERT_EQ(report.state, DatabaseFileState::Ok);
            EXPECT_TRUE(report.readOnly);
            EXPECT_FALSE(report.damaged);
            // Reading still works, and all 200 children are counted.
            EXPECT_EQ(report.db->scalar(QStringLiteral("select count(*) from StudentInfo")).toInt(), 200);
            // A write nobody guards with its own message reaches the general error box.
            RunGuarded([&] { report.db->exec(QStringLiteral("delete from StudentInfo")); });
        }
        // The guarded write produced exactly one box, with the read-only message and the program's
        // caption.
        EXPECT_EQ(fake.messages->texts(), QStringList{QStringLiteral("数据库文件为只读，无法保存修改")});
        EXPECT_EQ(fake.messages->boxes.first().caption, QStringLiteral("儿童营养分析"));
        EXPECT_EQ(FileBytes(path), before);
        // Makes the folder writable again so the temporary directory can be removed.
        SetMode(folder, 0755);
    }

    // A file the user may not read at all.
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Nutrition.mdb"));
        WriteSmallDatabase(path, 1);
        ASSERT_TRUE(SetMode(dir.path(), 0777));
        // With mode 0 nothing can be read, and the file is classified as Unreadable rather than
        // Foreign or Damaged.
        ASSERT_TRUE(SetMode(path, 0));
        OrdinaryUser user;
        EXPECT_EQ(OpenDatabaseFile(path, key(), IntegrityCheck::Quick).state, DatabaseFileState::Unreadable);
    }

    // The same file with write access is not reported.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Nutrition.mdb"));
    WriteSmallDatabase(path);
    // A writable file in a writable folder is not flagged as read-only.
    EXPECT_FALSE(OpenDatabaseFile(path, key(), IntegrityCheck::Quick).readOnly);
}

}  // namespace
