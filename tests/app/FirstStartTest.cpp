/*
 * Checks what happens at first start. CreateNewDatabase builds a complete database from the
 * reference folder's food CSV and who files. A build that fails leaves no file behind. Program
 * creates the database only after the user agrees, and it refuses a file it cannot open.
 * Program::loadPinyin stops when the pinyin table is missing or damaged. The fixture loads the
 * shared PinyinTable before each test, because creation fills the Spell column from food names.
 * FakeContext records every message box, so the tests can compare its text, kind and caption.
 */
#include "app/FirstStart.h"
#include "app/PasswordHash.h"
#include "app/StartUp.h"
#include "data/TfrmDM.h"
#include "food/PinyinTable.h"
#include "support/FakeContext.h"
#include "support/TestDirs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class FirstStartTest : public ::testing::Test {
protected:
    // PinyinTable is one instance for the whole process. Loading the program's table here gives
    // each test the shipped table, whatever an earlier test loaded.
    void SetUp() override { PinyinTable::instance().load(programDir()); }
    QString reference() const { return programDir() + QStringLiteral("/reference"); }
};

TEST_F(FirstStartTest, CreatesEveryTableWithTheShippedData)
{
    QTemporaryDir dir;
    const QString path = TfrmDM::databasePathFor(dir.path());
    // Builds every table from the files under reference(). The row counts below are pinned to
    // those files, so changing any reference file means updating them.
    CreateNewDatabase(path, reference());
    TfrmDM dm(path);
    Database &db = dm.db();
    auto count = [&](const char *table) {
        return db.scalar(QStringLiteral("select count(*) from %1").arg(QString::fromUtf8(table))).toInt();
    };
    EXPECT_EQ(count("FoodNutrition"), 1846 + 17);
    EXPECT_EQ(count("YYbz"), 7);
    for (const char *t : {"WHONLSGN2", "WHONLSGV2", "WHONLTZN2", "WHONLTZV2"})
        EXPECT_EQ(count(t), 96) << t;
    for (const char *t : {"WHOSGTZN1", "WHOSGTZV1"})
        EXPECT_EQ(count(t), 100) << t;
    for (const char *t : {"WHOSGTZN2", "WHOSGTZV2"})
        EXPECT_EQ(count(t), 651) << t;
    EXPECT_EQ(count("MenuTemplate"), 190);
    EXPECT_EQ(db.query(QStringLiteral("select distinct Name from MenuTemplate")).size(), 10);
    // Tables meant for user data start empty. Only the reference and setting tables are filled.
    for (const char *t : {"StudentInfo", "TGFY", "food", "zaocan", "caipu", "zpj", "foodre", "fooddbz", "foodyou"})
        EXPECT_EQ(count(t), 0) << t;

    // cood starts with the single value '200', which the main window tests use to hide the regrade
    // button. renshu gets five age rows with both counts at zero.
    EXPECT_EQ(db.scalar(QStringLiteral("select b from cood")).toString(), QStringLiteral("200"));
    EXPECT_EQ(db.query(QStringLiteral("select nl from renshu where nan = 0 and nv = 0 order by nl")).size(), 5);
    const Rows op = db.query(QStringLiteral("select * from Operator"));
    ASSERT_EQ(op.size(), 1);
    EXPECT_EQ(op.at(0, QStringLiteral("Login")).toString(), QStringLiteral("001"));
    EXPECT_EQ(op.at(0, QStringLiteral("OperatorName")).toString(), QStringLiteral("管理员"));
    EXPECT_EQ(op.at(0, QStringLiteral("Status")).toInt(), 1);
    EXPECT_EQ(op.at(0, QStringLiteral("type")).toInt(), 1);
    // The default operator's empty password is stored as a hash, not as plain text, and an empty
    // entry still verifies against it.
    EXPECT_TRUE(PasswordMatches(QString(), op.at(0, QStringLiteral("PWD")).toString()));
    EXPECT_TRUE(IsPasswordHash(op.at(0, QStringLiteral("PWD")).toString()));

    // Values as the table prints them; empty stays empty; Spell from the name.
    const Rows wheat = db.query(QStringLiteral("select * from FoodNutrition where foodid = '011101'"));
    ASSERT_EQ(wheat.size(), 1);
    EXPECT_EQ(wheat.at(0, QStringLiteral("foodname")).toString(), QStringLiteral("小麦"));
    EXPECT_EQ(wheat.at(0, QStringLiteral("Spell")).toString(), QStringLiteral("xm"));
    EXPECT_DOUBLE_EQ(wheat.at(0, QStringLiteral("energy")).toDouble(), 338);
    EXPECT_DOUBLE_EQ(wheat.at(0, QStringLiteral("se")).toDouble(), 4.05);
    // A blank CSV cell must arrive as NULL, not as zero. Every row must still get a non-empty
    // Spell.
    EXPECT_TRUE(db.scalar(QStringLiteral("select Niacin from FoodNutrition where foodid = '011102'")).isNull());
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from FoodNutrition where Spell is null or Spell = ''")).toInt(), 0);
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("select nlkn from YYbz where nl = 3")).toDouble(), 1250);

    // The grading finds a height written with two decimals.
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from WHOSGTZN2 where sg = ?"), {QString::number(103.5, 'f', 2).toDouble()}).toInt(), 1);
    // Age keys are stored as four-character text such as '0410', so the import must keep the
    // leading zero.
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from WHONLSGV2 where NL = '0410'")).toInt(), 1);
}

TEST_F(FirstStartTest, AFailedCreationLeavesNoFile)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("ref/who")));
    QFile::copy(reference() + QStringLiteral("/food_composition.csv"), dir.filePath(QStringLiteral("ref/food_composition.csv")));
    const QString path = TfrmDM::databasePathFor(dir.path());
    // Only the food CSV is copied and who stays empty, so creation is expected to throw. Neither
    // the target path nor the same path with '.new' may remain after that.
    EXPECT_THROW(CreateNewDatabase(path, dir.filePath(QStringLiteral("ref"))), std::exception);
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".new")));
}

TEST_F(FirstStartTest, ProgramCreatesTheDatabaseOnceAndRefusesADamagedOne)
{
    FakeContext fake;
    QTemporaryDir dir;
    // Copies reference and reference/who into a fresh program folder, so Program finds its data
    // while no database exists yet.
    QDir(dir.path()).mkpath(QStringLiteral("reference"));
    for (const QString &f : QDir(reference()).entryList(QDir::Files))
        QFile::copy(reference() + u'/' + f, dir.filePath(QStringLiteral("reference/") + f));
    QDir(dir.path()).mkpath(QStringLiteral("reference/who"));
    for (const QString &f : QDir(reference() + QStringLiteral("/who")).entryList(QDir::Files))
        QFile::copy(reference() + QStringLiteral("/who/") + f, dir.filePath(QStringLiteral("reference/who/") + f));

    const QString path = TfrmDM::databasePathFor(dir.path());
    // Without its data folder the program asks before it makes a new database.
    fake.messages->answers = {true};
    {
        // The single queued true answers the creation prompt. The student inserted here proves
        // that the second Program reopens the same file instead of building a new one.
        Program p(dir.path());
        ASSERT_TRUE(p.openDatabase());
        p.dataModule()->db().exec(QStringLiteral("insert into StudentInfo (编号) values ('0001')"));
        p.end();
    }
    {
        Program p(dir.path());
        ASSERT_TRUE(p.openDatabase());
        EXPECT_EQ(p.dataModule()->db().scalar(QStringLiteral("select count(*) from StudentInfo")).toInt(), 1);
    }
    // Only one prompt appears across both starts, so the second start did not ask again.
    EXPECT_EQ(fake.messages->texts(), QStringList{QStringLiteral("未找到数据库，是否创建新的空数据库？")});
    fake.messages->clear();

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Replaces the database with 4096 bytes that are not a database. The refusal must leave the
    // file as it is, which the unchanged size at the end checks.
    f.write(QByteArray(4096, '\x5a'));
    f.close();
    Program damaged(dir.path());
    EXPECT_FALSE(damaged.openDatabase());
    // After the refusal no data module is kept.
    EXPECT_EQ(damaged.dataModule(), nullptr);
    ASSERT_EQ(fake.messages->boxes.size(), 1);
    EXPECT_EQ(fake.messages->boxes[0].kind, BoxKind::Error);
    EXPECT_EQ(fake.messages->boxes[0].caption, QStringLiteral("儿童营养分析"));
    EXPECT_TRUE(fake.messages->last().startsWith(QStringLiteral("不是本系统的数据库或密码不符"))) << fake.messages->last().toStdString();
    EXPECT_EQ(QFileInfo(path).size(), 4096);
}

TEST(StartUp, AMissingOrDamagedPinyinTableStopsTheStartWithItsMessage)
{
    FakeContext fake;
    QTemporaryDir dir;
    // With no Resource folder at all, loading fails.
    EXPECT_FALSE(Program(dir.path()).loadPinyin());
    QDir(dir.path()).mkpath(QStringLiteral("Resource"));
    auto write = [&](const char *name, const QByteArray &bytes) {
        QFile f(dir.filePath(QStringLiteral("Resource/") + QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // HZDAT.txt gets two CRLF-ended lines and PYDAT.txt gets one, so the two files do not line up.
    write("HZDAT.txt", QByteArray("\xb0\xd7\r\n\xb2\xcb\r\n"));
    write("PYDAT.txt", QByteArray("b\r\n"));
    EXPECT_FALSE(Program(dir.path()).loadPinyin());
    // The first message comes from the call with no folder and the second from the mismatched
    // files. Both use the program's caption.
    EXPECT_EQ(fake.messages->texts(), (QStringList{QStringLiteral("无法装载Resource/HZDAT.txt，请检查系统的完整!"),
                                                   QStringLiteral("数据文件已经损坏,请检查!")}));
    EXPECT_EQ(fake.messages->boxes.first().caption, QStringLiteral("儿童营养分析"));
    // The program's own table loads again for the other tests.
    PinyinTable::instance().load(programDir());
}

}  // namespace
