// The database at start-up: what the user is told about a file that cannot be used, about
// damage inside a file that opens and about a file that cannot be saved; the file itself
// is never changed.
#include "app/Operators.h"
#include "app/StartUp.h"
#include "app/TUserlogyfForm1.h"
#include "data/Messages.h"
#include "data/TfrmDM.h"
#include "food/PinyinTable.h"
#include "support/DatabaseFixtures.h"
#include "support/FakeContext.h"
#include "support/OrdinaryUser.h"
#include "support/TestDirs.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Each test gets its own temporary program directory; path() is the database file inside its data1
// folder.
class DatabaseAtStart : public ::testing::Test {
protected:
    QString path() const { return TfrmDM::databasePathFor(dir.path()); }
    QString folder() const { return dir.filePath(QStringLiteral("data1")); }

    FakeContext fake;
    QTemporaryDir dir;
};

// Closing advice shared by every message about a file that cannot be used.
const QString kAdvice = QStringLiteral(
    "该文件未作任何改动，程序将退出。\n"
    "如有备份，请将此文件移到别处保存后重新启动程序（程序将建立新的空数据库），"
    "再用“系统 → 数据恢复 → 恢复备份”恢复最近的备份。");

TEST_F(DatabaseAtStart, AFileThatCannotBeUsedIsExplainedOnceAndLeftAlone)
{
    struct Case {
        const char *what;
        std::function<void(const QString &)> make;
        QString problem;  // the lines between the file and the advice
        // Extra lines naming unreadable tables, empty when none are named.
        QString detail;
    };
    const Case cases[] = {
        {"0 bytes", [](const QString &p) { WriteBytes(p, {}); }, QStringLiteral("数据库文件为空"), QString()},
        {"not a database", [](const QString &p) { WriteBytes(p, QByteArray(4096, '\x5a')); },
         QStringLiteral("不是本系统的数据库或密码不符"), QString()},
        {"another password", [](const QString &p) { WriteSmallDatabase(p, 5, QStringLiteral("other")); },
         QStringLiteral("不是本系统的数据库或密码不符"), QString()},
        {"no table of the program",
         [](const QString &p) { Database::open(p, TfrmDM::databasePassword())->exec(QStringLiteral("create table x (a)")); },
         QStringLiteral("不是本系统的数据库或密码不符"), QString()},
        {"operators unreadable",
         [](const QString &p) {
             WriteSmallDatabase(p);
             // The file still opens, but its Operator table can no longer be read.
             DamageTable(p, QStringLiteral("Operator"));
         },
         QStringLiteral("数据库文件已损坏"), QStringLiteral("无法读取的表：操作员(Operator)\n")},
        {"cut short",
         [](const QString &p) {
             WriteSmallDatabase(p);
             // Halving a valid file cuts off part of the database.
             QFile::resize(p, QFileInfo(p).size() / 2);
         },
         QStringLiteral("数据库文件已损坏"), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case's file is removed so each case starts from only what make() writes.
        QFile::remove(path());
        c.make(path());
        // Bytes kept to prove that the failed open leaves the file untouched.
        const QByteArray before = FileBytes(path());
        fake.messages->clear();

        Program program(dir.path());
        EXPECT_FALSE(program.openDatabase());
        EXPECT_EQ(program.dataModule(), nullptr);
        // Exactly one error box: no question and no second message.
        ASSERT_EQ(fake.messages->boxes.size(), 1);
        EXPECT_EQ(fake.messages->boxes[0].kind, BoxKind::Error);
        EXPECT_EQ(fake.messages->boxes[0].caption, QStringLiteral("儿童营养分析"));
        // Layout: problem, full-width colon, path, the detail lines, a blank line and the advice;
        // with an empty detail the path is followed directly by two line breaks.
        EXPECT_EQ(fake.messages->last(),
                  c.problem + QStringLiteral("：\n") + path() + u'\n' + c.detail + u'\n' + kAdvice);
        EXPECT_EQ(FileBytes(path()), before);
        // Nothing is left beside Nutrition.mdb, neither a copy nor any other file.
        EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{QStringLiteral("Nutrition.mdb")});
    }
}

TEST_F(DatabaseAtStart, TheProgramEndsWithoutSplashOrLogin)
{
    // Copies the program's Resource files into the temporary directory so run() has them there.
    QDir().mkpath(dir.filePath(QStringLiteral("Resource")));
    for (const QString &f : QDir(programDir() + QStringLiteral("/Resource")).entryList(QDir::Files))
        QFile::copy(programDir() + QStringLiteral("/Resource/") + f, dir.filePath(QStringLiteral("Resource/") + f));
    WriteBytes(path(), {});
    Program program(dir.path());
    program.splashMilliseconds = 0;
    // The empty file makes run() return 1 after its single box, before any login or main window is
    // made.
    EXPECT_EQ(program.run(), 1);
    EXPECT_EQ(program.loginWindow(), nullptr);
    EXPECT_EQ(program.mainWindow(), nullptr);
    EXPECT_EQ(fake.messages->boxes.size(), 1);
    EXPECT_EQ(QFileInfo(path()).size(), 0);
    // Reloads the process-wide PinyinTable from the program's folder so later tests start from it,
    // whatever run() loaded.
    PinyinTable::instance().load(programDir());
}

TEST_F(DatabaseAtStart, DamageInsideIsWarnedAboutAndTheProgramGoesOn)
{
    WriteSmallDatabase(path());
    // Only StudentInfo is damaged; the file still opens, with a warning instead of an error.
    DamageTable(path(), QStringLiteral("StudentInfo"));
    const QByteArray before = FileBytes(path());
    Program program(dir.path());
    ASSERT_TRUE(program.openDatabase());
    ASSERT_EQ(fake.messages->boxes.size(), 1);
    EXPECT_EQ(fake.messages->boxes[0].kind, BoxKind::Warning);
    EXPECT_EQ(fake.messages->last(),
              QStringLiteral("数据库文件已损坏：\n") + path()
                  + QStringLiteral("\n损坏的表：幼儿信息(StudentInfo)\n\n"
                                   "请尽快用“系统 → 数据恢复 → 恢复备份”恢复最近的备份。"
                                   "在此之前仍可继续使用，把还能读出的数据导出保存。"));
    // What can be read is there: the login finds its operator.
    EXPECT_EQ(OperatorAccounts(DM().db()), QStringList{QStringLiteral("001")});
    // The warning path also leaves the file byte for byte as it was.
    EXPECT_EQ(FileBytes(path()), before);
}

TEST_F(DatabaseAtStart, AMissingDataFolderIsAskedAboutAFirstStartIsNot)
{
    // Declining the question leaves no data folder behind.
    Program declined(dir.path());
    EXPECT_FALSE(declined.openDatabase());
    EXPECT_EQ(fake.messages->texts(), QStringList{QStringLiteral("未找到数据库，是否创建新的空数据库？")});
    EXPECT_FALSE(QFileInfo::exists(folder()));

    // The folder is there and only the file is missing: a first start, no question (here
    // the reference data are missing, so the creation fails with its message).
    fake.messages->clear();
    QDir().mkpath(folder());
    Program first(dir.path());
    EXPECT_FALSE(first.openDatabase());
    ASSERT_EQ(fake.messages->boxes.size(), 1);
    EXPECT_EQ(fake.messages->boxes[0].kind, BoxKind::Error);
    // The failed creation leaves no database file behind.
    EXPECT_FALSE(QFileInfo::exists(path()));
}

TEST_F(DatabaseAtStart, AFolderThatRefusesWritesIsSaidAtStartAndSavesKeepTheirMessages)
{
    WriteSmallDatabase(path());
    // The top directory and the file stay writable; only the data1 folder loses write permission,
    // which is enough for the file to be reported as unsavable.
    ASSERT_TRUE(SetMode(dir.path(), 0755));
    ASSERT_TRUE(SetMode(path(), 0666));
    ASSERT_TRUE(SetMode(folder(), 0555));
    const QByteArray before = FileBytes(path());
    {
        OrdinaryUser user;
        Program program(dir.path());
        ASSERT_TRUE(program.openDatabase());
        ASSERT_EQ(fake.messages->boxes.size(), 1);
        EXPECT_EQ(fake.messages->boxes[0].kind, BoxKind::Warning);
        EXPECT_EQ(fake.messages->last(),
                  QStringLiteral("数据库文件为只读，无法保存修改：\n") + path()
                      + QStringLiteral("\n\n可以查看数据，但所做的修改都不能保存。请检查该文件及其所在文件夹的写入权限。"));

        // A save later on answers with the operation's own message.
        CurrentOperator() = LoggedInOperator{QStringLiteral("001"), QString(), QStringLiteral("管理员"), 1};
        fake.messages->clear();
        // The later save fails with StopOperation and the operation's own message, not the
        // start-up warning again.
        EXPECT_THROW(ChangeOwnPassword(DM().db(), QString(), QStringLiteral("abc"), QStringLiteral("abc")), StopOperation);
        EXPECT_EQ(fake.messages->texts(), QStringList{QStringLiteral("修改密码时数据库服务出错!")});
    }
    // Write permission is given back so the temporary directory can be removed.
    SetMode(folder(), 0755);
    EXPECT_EQ(FileBytes(path()), before);
}

}  // namespace
