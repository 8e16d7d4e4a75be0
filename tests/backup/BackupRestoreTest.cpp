// Backup and restore through the operations of the window's "开始(&S)" button: the round
// trip, every refused archive, a failed reopen, a failed backup.
#include "BackupFixture.h"
#include "backup/BackupArchive.h"
#include "backup/BackupCommands.h"
#include "backup/BackupPathFile.h"
#include "backup/DatabaseRestore.h"
#include "data/DatabaseFile.h"
#include "data/Messages.h"
#include "data/Schema.h"
#include "support/OrdinaryUser.h"

#include <functional>

namespace {

// Compared exactly, spaces included, against the recorded message text.
const QString kNotABackup = QStringLiteral("      您所选的备份不是准确的备份!          ");
const QString kRestoreFailed = QStringLiteral("恢复备份失败！");

class BackupRestore : public ProgramDir {
protected:
    // One press of "开始" in restore mode after the question was answered yes; answers
    // whether the database was replaced.
    bool restore(const QString &archive, const std::function<void(DatabaseRestore &)> &adjust = {})
    {
        // Queues yes as the answer to the restore question.
        fake.messages->answers = {true};
        try {
            // False means the question was answered no; refusals before the question throw
            // instead.
            if (!ConfirmRestore(archive))
                return false;
            DatabaseRestore r(*dm);
            // Lets a test replace parts of DatabaseRestore, such as reopen and observer, before it
            // runs.
            if (adjust)
                adjust(r);
            RestoreFromArchive(archive, r);
            return true;
        } catch (const StopOperation &) {
            return false;
        }
    }

    bool backup(const QString &destination, const QString &name)
    {
        // Queues yes as the answer to the backup question.
        fake.messages->answers = {true};
        try {
            return StartBackup(destination, name);
        } catch (const StopOperation &) {
            return false;
        }
    }
};

TEST_F(BackupRestore, RoundTripPutsBackTheRowsOfTheBackup)
{
    QTemporaryDir target;
    ASSERT_TRUE(backup(target.path(), QStringLiteral("b1")));
    const QString archive = target.filePath(QStringLiteral("b1"));
    EXPECT_EQ(fake.messages->texts(),
              (QStringList{QStringLiteral("备份数据到 %1?").arg(archive), QStringLiteral("已经备份成功，请妥善保存")}));
    // The last-backup file holds the archive path in file-name encoding, followed by a newline.
    EXPECT_EQ(FileBytes(BackupPathFile(dir.path())), QFile::encodeName(archive) + '\n');
    EXPECT_EQ(ReadLastBackupPath(dir.path()), archive);

    // Five rows are added after the backup so the restore can show they are gone: 25 before, 20
    // after.
    addChildren(5);
    EXPECT_EQ(children(), 25);
    fake.messages->clear();
    ASSERT_TRUE(restore(archive));
    EXPECT_EQ(fake.messages->texts(), QStringList{QStringLiteral("您确定要恢复备份吗? 备份数据将覆盖原数据！")});
    ASSERT_TRUE(dm->connected());
    EXPECT_EQ(children(), 20);
    EXPECT_EQ(dm->db().scalar(QStringLiteral("select 幼儿姓名 from StudentInfo where 编号 = '0007'")).toString(),
              QStringLiteral("幼儿7"));
    // The replaced database is kept beside it, still encrypted.
    EXPECT_EQ(data1Files(), (QStringList{QStringLiteral("Nutrition.mdb"), QStringLiteral("Nutrition.mdb.bak"),
                                         QStringLiteral("backuppath.dat")}));
    // The kept copy opens with the program's password and still holds the 25 rows of the replaced
    // database.
    EXPECT_EQ(Database::open(data1(QStringLiteral("Nutrition.mdb.bak")), TfrmDM::databasePassword())
                  ->scalar(QStringLiteral("select count(*) from StudentInfo")).toInt(),
              25);
    // The restored file is written encrypted, without the plain SQLite header.
    EXPECT_FALSE(FileBytes(databasePath()).contains("SQLite format 3"));
}

TEST_F(BackupRestore, BackupNamesAndDestinations)
{
    QTemporaryDir target;
    // A trailing "/" is not doubled; a missing folder one level down is made.
    ASSERT_TRUE(backup(target.path() + QStringLiteral("/new/"), QStringLiteral("b1")));
    EXPECT_EQ(ReadLastBackupPath(dir.path()), target.path() + QStringLiteral("/new/b1"));
    EXPECT_TRUE(QFileInfo(target.filePath(QStringLiteral("new/b1"))).isFile());

    // A second backup of the same name replaces the first after the question.
    addChildren(3);
    const QByteArray first = FileBytes(target.filePath(QStringLiteral("new/b1")));
    ASSERT_TRUE(backup(target.path() + QStringLiteral("/new"), QStringLiteral("b1")));
    EXPECT_NE(FileBytes(target.filePath(QStringLiteral("new/b1"))), first);
    // Only b1 remains, so the replacement leaves no other file behind.
    EXPECT_EQ(QDir(target.filePath(QStringLiteral("new"))).entryList(QDir::Files), QStringList{QStringLiteral("b1")});

    // Answering no writes nothing, not even the last-backup file.
    fake.messages->answers = {false};
    // Called directly because backup() would queue yes.
    EXPECT_FALSE(StartBackup(target.path(), QStringLiteral("b2")));
    EXPECT_FALSE(QFileInfo::exists(target.filePath(QStringLiteral("b2"))));
    EXPECT_EQ(ReadLastBackupPath(dir.path()), target.path() + QStringLiteral("/new/b1"));

    struct Refusal {
        QString destination, name, message;
    };
    // Each row breaks one rule: blank destination, blank name, a missing folder two levels deep, a
    // destination that is a file, a relative path, a name containing "/", and two names already
    // used in data1, one of them reached through "..".
    const Refusal refusals[] = {
        {QStringLiteral("  "), QStringLiteral("b1"), QStringLiteral("备份目的路径不能为空！")},
        {target.path(), QStringLiteral(" "), QStringLiteral("备份文件名不能为空！")},
        {target.path() + QStringLiteral("/a/b"), QStringLiteral("b1"), QStringLiteral("你输入的路径有误!")},
        {target.filePath(QStringLiteral("new/b1")), QStringLiteral("b1"), QStringLiteral("你输入的路径有误!")},
        {QStringLiteral("relative"), QStringLiteral("b1"), QStringLiteral("你输入的路径有误!")},
        {target.path(), QStringLiteral("../b1"), QStringLiteral("备份文件名不能包含“/”")},
        {data1(), QStringLiteral("Nutrition.mdb"), QStringLiteral("备份文件不能与数据库文件同名，请换一个文件名")},
        {data1() + QStringLiteral("/../data1"), QStringLiteral("backuppath.dat"),
         QStringLiteral("备份文件不能与数据库文件同名，请换一个文件名")},
    };
    for (const Refusal &r : refusals) {
        fake.messages->clear();
        EXPECT_FALSE(backup(r.destination, r.name)) << r.destination.toStdString();
        EXPECT_EQ(fake.messages->texts(), QStringList{r.message}) << r.destination.toStdString();
    }
    // The refused two-level destination creates no folder.
    EXPECT_FALSE(QFileInfo::exists(target.filePath(QStringLiteral("a"))));
    EXPECT_EQ(children(), 23);
    // 20 plus 3 children, and the database still passes a quick integrity check after all the
    // backups.
    EXPECT_EQ(OpenDatabaseFile(databasePath(), TfrmDM::databasePassword(), IntegrityCheck::Quick).state,
              DatabaseFileState::Ok);
}

TEST_F(BackupRestore, AFailedBackupLeavesTheLastBackupFileAndAnOlderArchiveAlone)
{
    QTemporaryDir target;
    ASSERT_TRUE(backup(target.path(), QStringLiteral("b1")));
    const QByteArray lastBackup = FileBytes(BackupPathFile(dir.path()));
    const QByteArray older = FileBytes(target.filePath(QStringLiteral("b1")));
    // The target is made read-only, and the write is then attempted inside an OrdinaryUser scope.
    ASSERT_TRUE(SetMode(target.path(), 0555));
    fake.messages->clear();
    {
        OrdinaryUser user;
        EXPECT_FALSE(backup(target.path(), QStringLiteral("b1")));
    }
    // Write permission is restored so the temporary folder can be removed.
    SetMode(target.path(), 0755);
    EXPECT_EQ(fake.messages->texts(), (QStringList{QStringLiteral("备份数据到 %1/b1?").arg(target.path()),
                                                   QStringLiteral("备份失败！")}));
    // Neither the last-backup file nor the older b1 changes, and no partial file is left behind.
    EXPECT_EQ(FileBytes(BackupPathFile(dir.path())), lastBackup);
    EXPECT_EQ(FileBytes(target.filePath(QStringLiteral("b1"))), older);
    EXPECT_EQ(QDir(target.path()).entryList(QDir::Files), QStringList{QStringLiteral("b1")});
}

TEST_F(BackupRestore, AnArchiveThatIsNotACorrectBackupIsRefusedWithTheDatabaseUntouchedAndOpen)
{
    QTemporaryDir source;
    const QString sound = source.filePath(QStringLiteral("sound.mdb"));
    WriteSmallDatabase(sound, 3);
    const QByteArray database = FileBytes(sound);

    struct Case {
        const char *what;
        std::function<void(const QString &archive)> make;
    };
    // Each case breaks the archive in one way. The lower-case and in-folder cases show that only a
    // top-level entry named exactly Nutrition.mdb is taken. The zip-slip case is refused even
    // though a sound entry is present.
    const Case cases[] = {
        {"zip-slip entry beside a sound one",
         [&](const QString &a) {
             WriteZip(a, {{QStringLiteral("../Nutrition.mdb"), database}, {QStringLiteral("Nutrition.mdb"), database}});
         }},
        {"absolute entry", [&](const QString &a) {
             WriteZip(a, {{QStringLiteral("Nutrition.mdb"), database}, {QStringLiteral("/tmp/x"), QByteArray("x")}});
         }},
        {"entry in lower case only", [&](const QString &a) { WriteZip(a, {{QStringLiteral("nutrition.mdb"), database}}); }},
        {"entry inside a folder", [&](const QString &a) { WriteZip(a, {{QStringLiteral("data1/Nutrition.mdb"), database}}); }},
        {"empty archive", [](const QString &a) { WriteBytes(a, QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0')); }},
        {"not a zip", [](const QString &a) { WriteBytes(a, QByteArray(4096, 'z')); }},
        {"damaged zip data",
         [&](const QString &a) {
             WriteZip(a, {{QStringLiteral("Nutrition.mdb"), database}});
             Scribble(a, 2000, 512);
         }},
        {"zip cut short",
         [&](const QString &a) {
             WriteZip(a, {{QStringLiteral("Nutrition.mdb"), database}});
             // Halving the file cuts off the directory stored at the archive's end.
             QFile::resize(a, QFileInfo(a).size() / 2);
         }},
        {"entry that is not a database",
         [](const QString &a) { WriteZip(a, {{QStringLiteral("Nutrition.mdb"), QByteArray(8192, 'n')}}); }},
        {"entry of 0 bytes", [](const QString &a) { WriteZip(a, {{QStringLiteral("Nutrition.mdb"), QByteArray()}}); }},
        {"entry with another key",
         [&](const QString &a) {
             const QString other = source.filePath(QStringLiteral("other.mdb"));
             // The same kind of database written with a different key, so the program's key cannot
             // open it.
             WriteSmallDatabase(other, 3, QStringLiteral("林qzt5837"));
             WriteZip(a, {{QStringLiteral("Nutrition.mdb"), FileBytes(other)}});
         }},
        {"entry with damage inside",
         [&](const QString &a) {
             const QString damaged = source.filePath(QStringLiteral("damaged.mdb"));
             WriteSmallDatabase(damaged);
             DamageTable(damaged, QStringLiteral("StudentInfo"));
             WriteZip(a, {{QStringLiteral("Nutrition.mdb"), FileBytes(damaged)}});
         }},
    };
    addChildren(2);
    // Every refused case must leave these exact bytes, the 22 children and no kept copy.
    const QByteArray before = FileBytes(databasePath());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString archive = source.filePath(QStringLiteral("archive"));
        // Each case starts with no archive left over from the one before.
        QFile::remove(archive);
        c.make(archive);
        fake.messages->clear();
        EXPECT_FALSE(restore(archive));
        EXPECT_EQ(fake.messages->texts(), (QStringList{QStringLiteral("您确定要恢复备份吗? 备份数据将覆盖原数据！"),
                                                       kNotABackup, kRestoreFailed}));
        ASSERT_TRUE(dm->connected());
        EXPECT_EQ(children(), 22);
        EXPECT_EQ(FileBytes(databasePath()), before);
        EXPECT_EQ(data1Files(), QStringList{QStringLiteral("Nutrition.mdb")});
    }
}

TEST_F(BackupRestore, RequestsThatNeverReachTheArchive)
{
    QTemporaryDir source;
    struct Case {
        QString archive;
        QStringList messages;
    };
    const Case cases[] = {
        {QStringLiteral("   "), {QStringLiteral("请选择原来备份的数据库！")}},
        {source.filePath(QStringLiteral("missing")), {QStringLiteral("此备份文件不存在！")}},
        {source.path(), {QStringLiteral("此备份文件不存在！")}},
    };
    for (const Case &c : cases) {
        fake.messages->clear();
        // These throw before any question is asked, for a blank path, a missing file and a folder.
        EXPECT_THROW(ConfirmRestore(c.archive), StopOperation);
        EXPECT_EQ(fake.messages->texts(), c.messages);
    }
    // Answering no does nothing.
    const QString archive = source.filePath(QStringLiteral("b"));
    WriteBytes(archive, "x");
    fake.messages->clear();
    fake.messages->answers = {false};
    // Answering no returns false without throwing.
    EXPECT_FALSE(ConfirmRestore(archive));
}

TEST_F(BackupRestore, AFailedReopenPutsTheKeptDatabaseBack)
{
    QTemporaryDir target;
    ASSERT_TRUE(backup(target.path(), QStringLiteral("b1")));
    addChildren(4);
    // Closing lets the file be read at rest for the comparison at the end; reopening gives the
    // restore an open database.
    dm->close();
    const QByteArray before = FileBytes(databasePath());
    dm->reopen();
    fake.messages->clear();

    QStringList stages;
    EXPECT_FALSE(restore(target.filePath(QStringLiteral("b1")), [&](DatabaseRestore &r) {
        // The replacement reopen always throws, so the restore fails after the file has been
        // replaced.
        r.reopen = [](TfrmDM &) { throw DbError(14, QStringLiteral("unable to open database file")); };
        r.observer = [&](const QString &stage, int percent) {
            // Records only stages reported at 100 percent, plus the Checking stage.
            if (percent == 100 || stage == BackupStage::Checking)
                stages << stage;
        };
    }));
    EXPECT_EQ(fake.messages->texts(),
              (QStringList{QStringLiteral("您确定要恢复备份吗? 备份数据将覆盖原数据！"), kRestoreFailed}));
    // The restore got as far as replacing the file; the failed reopen then puts the kept database
    // back.
    EXPECT_EQ(stages, (QStringList{BackupStage::Extracting, BackupStage::Checking, BackupStage::Verified,
                                   BackupStage::Kept, BackupStage::Replaced}));
    ASSERT_TRUE(dm->connected());
    // The 24 rows of the kept database are back. After closing, its bytes match those from before
    // the restore, and no .bak remains.
    EXPECT_EQ(children(), 24);
    dm->close();
    EXPECT_EQ(FileBytes(databasePath()), before);
    EXPECT_EQ(data1Files(), (QStringList{QStringLiteral("Nutrition.mdb"), QStringLiteral("backuppath.dat")}));
}

TEST_F(BackupRestore, AnOlderDatabaseGetsItsLaterFieldsWhenRestored)
{
    QTemporaryDir source;
    const QString older = source.filePath(QStringLiteral("Nutrition.mdb"));
    WriteSmallDatabase(older, 4);
    {
        auto db = Database::open(older, TfrmDM::databasePassword());
        // TGFY is recreated with only four fields, as in an older database.
        db->execScript(QStringLiteral("drop table TGFY; create table TGFY (编号 TEXT, TJRQ TEXT, TZ REAL, SG REAL);"
                                      "insert into TGFY values ('0001', '2024-05-01', 16.5, 103.5);"));
    }
    const QString archive = source.filePath(QStringLiteral("older"));
    WriteBackupArchive(older, archive);
    ASSERT_TRUE(restore(archive));
    // Each later field is added on restore, and the old row keeps its value.
    for (const Schema::LaterField &f : Schema::LaterFields())
        EXPECT_TRUE(dm->db().columnExists(f.table, f.field)) << f.field.toStdString();
    EXPECT_EQ(dm->db().scalar(QStringLiteral("select SG from TGFY where 编号 = '0001'")).toDouble(), 103.5);
    EXPECT_EQ(children(), 4);
}

TEST(BackupArchiveEntries, NamesThatLeaveTheFolderAndEntriesAboveTheLimit)
{
    // Unsafe names are those that climb out with "..", absolute paths, drive letters in either
    // form, backslash separators and the empty name.
    for (const char *name : {"../x", "a/../../x", "/etc/passwd", "C:\\x", "C:x", "a\\..\\x", ""})
        EXPECT_TRUE(IsUnsafeEntryName(QString::fromUtf8(name))) << name;
    // "..x" and "x.." are not parent steps, and this check allows a subfolder path.
    for (const char *name : {"Nutrition.mdb", "a/b.txt", "..x", "x..", "数据/库.mdb"})
        EXPECT_FALSE(IsUnsafeEntryName(QString::fromUtf8(name))) << name;

    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("a.zip"));
    WriteZip(archive, {{QStringLiteral("Nutrition.mdb"), QByteArray(64 * 1024, '\0')}});
    const QString target = dir.filePath(QStringLiteral("out"));
    // The entry is 65536 bytes. A limit of 65535 refuses it without creating the target, and a
    // limit equal to its size extracts it.
    EXPECT_THROW(ExtractDatabaseEntry(archive, target, {}, 64 * 1024 - 1), ArchiveRefused);
    EXPECT_FALSE(QFileInfo::exists(target));
    ExtractDatabaseEntry(archive, target, {}, 64 * 1024);
    EXPECT_EQ(QFileInfo(target).size(), 64 * 1024);
}

}  // namespace
