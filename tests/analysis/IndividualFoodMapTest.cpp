/*
 * Saves and opens individual food map files through IndividualAnalysis. The fixture starts an
 * analysis of child 0007 over the three fixture days and sends every save and open through the
 * fake file dialogs inside a temporary home. The tests pin the exact saved bytes (GBK text, CRLF
 * endings), a round trip that restores the child, days, standard and list byte for byte, and files
 * without the marker. A table of damaged and foreign files must each leave the current child,
 * days, stored list and intake untouched.
 */
#include "IndividualFixture.h"

#include "analysis/IndividualAnalysis.h"
#include "analysis/IndividualFoodMap.h"
#include "support/DatabaseFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The girl's three days, saved and opened in ~/ysfx/food of a temporary home.
class SingleFoodMap : public IndividualDatabase {
protected:
    void SetUp() override
    {
        IndividualDatabase::SetUp();
        dir = home.filePath(QStringLiteral("ysfx/food"));
        // The order matters: the child first, then the stored list, then the days, and listChanged
        // last, so the intake is computed once from the full state.
        analysis.start(child("0007"));
        ConsumptionList::Replace(db(), FixtureThreeDays());
        analysis.setDays(3);
        analysis.listChanged();
    }

    QString save(const QString &name)
    {
        // The fake dialog answers with this path; save returns the path it actually wrote.
        fake.files->savePaths = {QDir(dir).filePath(name)};
        return analysis.save(nullptr, dir);
    }

    bool open(const QString &path)
    {
        // An empty path stands for a cancelled dialog; open then returns false.
        fake.files->openPaths = {path};
        return analysis.open(nullptr, dir);
    }

    QTemporaryDir home;
    QString dir;
    IndividualAnalysis analysis;
};

TEST_F(SingleFoodMap, SavedFileHasTheLayoutInGbkWithCrLf)
{
    const QString path = save("林小雨的食谱资料.txt");
    ASSERT_EQ(path, QDir(dir).filePath("林小雨的食谱资料.txt"));
    // The dialog is offered the child's name followed by 的食谱资料.txt inside the food directory.
    EXPECT_EQ(fake.files->proposedPaths, QStringList({QDir(dir).filePath("林小雨的食谱资料.txt")}));
    const QByteArray bytes = FileBytes(path);
    // 编号 B1E0 BAC5, 姓名 D0D5 C3FB, 林小雨 C1D6 D0A1 D3EA, 性别 D0D4 B1F0, 女 C5AE, 年龄 C4EA C1E4,
    // 天数 CCEC CAFD, 食谱信息 CAB3 C6D7 D0C5 CFA2, 小麦粉 D0A1 C2F3 B7DB.
    EXPECT_TRUE(bytes.startsWith("[SINGLEFOODMAP]\r\n\xB1\xE0\xBA\xC5\r\n0007\r\n\xD0\xD5\xC3\xFB\r\n\xC1\xD6\xD0\xA1\xD3\xEA\r\n"
                                 "\xD0\xD4\xB1\xF0\r\n\xC5\xAE\r\n\xC4\xEA\xC1\xE4\r\n4\r\n\xCC\xEC\xCA\xFD\r\n3\r\n"
                                 "\xCA\xB3\xC6\xD7\xD0\xC5\xCF\xA2\r\n011201\r\n\xD0\xA1\xC2\xF3\xB7\xDB\r\n450\r\n4\xD4\xAA/"
                                 "\xB9\xAB\xBD\xEF\r\n1.8\r\n0001\r\n"));
    // 12 header lines plus 6 lines for each of the 8 records gives 60 line ends.
    EXPECT_EQ(bytes.count("\r\n"), 12 + 6 * 8);
    // Every "\n" is part of a "\r\n", so no bare line feed is written.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    const QStringList lines = DecodeFoodMapLines(bytes);
    EXPECT_EQ(lines.mid(12 + 6 * 7), QStringList({"131001", "婴儿米粉", "30", "60元/公斤", "1.8", "0008"}));
}

TEST_F(SingleFoodMap, OpeningRestoresChildDaysStandardAndListByteForByte)
{
    const QString first = save("first.txt");
    const QStringList savedList = recordTexts(analysis.records());

    // Another child, other days and another list in between.
    analysis.start(child("0008"));
    ConsumptionList::Replace(db(), FixtureThreeDays().mid(2, 2));
    analysis.setDays(5);
    analysis.listChanged();
    // The boy's energy standard is 1300, so the 1250 after opening proves the standard follows the
    // child in the file.
    ASSERT_DOUBLE_EQ(*analysis.intake().evaluation[kEnergy].standard, 1300);

    fake.messages->clear();
    ASSERT_TRUE(open(first));
    EXPECT_TRUE(fake.messages->boxes.isEmpty()) << fake.messages->last().toStdString();
    EXPECT_EQ(analysis.child(), (IndividualChild{"0007", "林小雨", "女", 4}));
    EXPECT_EQ(analysis.days(), 3);
    EXPECT_EQ(recordTexts(analysis.records()), savedList);
    EXPECT_DOUBLE_EQ(*analysis.intake().evaluation[kEnergy].standard, 1250);  // the girl's
    EXPECT_NEAR(analysis.intake().evaluation[kProtein].content, 54.762, 1e-9);

    const QString second = save("second.txt");
    // Saving the restored state again gives the same bytes as the first file.
    EXPECT_EQ(FileBytes(second), FileBytes(first));

    // Cancelling the dialog changes nothing.
    EXPECT_FALSE(open(QString()));
    EXPECT_EQ(analysis.days(), 3);
}

TEST_F(SingleFoodMap, ASavedChildWithoutStandardIsToldSo)
{
    // An older file for a child of 10, who has no standard row.
    QStringList lines{"[SINGLEFOODMAP]", "编号", "0010", "姓名", "孙十岁", "性别", "男", "年龄", "10", "天数", "2", "食谱信息"};
    AppendRecordLines(lines, FixtureThreeDays().mid(0, 1));
    const QString path = QDir(home.path()).filePath("old.txt");
    WriteFoodMapFile(path, lines);
    // The file still opens; only the standard is missing, so the verdicts show "—".
    ASSERT_TRUE(open(path));
    EXPECT_EQ(fake.messages->texts(), QStringList({"没有该年龄/性别的推荐摄入量标准"}));
    EXPECT_EQ(analysis.child().age, 10);
    EXPECT_FALSE(analysis.hasStandard());
    EXPECT_EQ(VerdictOf(kProtein, analysis.intake().evaluation[kProtein]).shownText, "—");
}

TEST_F(SingleFoodMap, FileWithoutTheMarkerKeepsTheChildAndTheDays)
{
    QStringList lines{"记事本", "食谱信息"};
    AppendRecordLines(lines, FixtureThreeDays().mid(0, 2));
    // Reading stops at the first empty line, so the trailing text is never parsed.
    lines << "" << "ignored after the empty line";
    const QString path = QDir(home.path()).filePath("plain.txt");
    WriteFoodMapFile(path, lines);
    analysis.setDays(7);
    ASSERT_TRUE(open(path));
    EXPECT_EQ(analysis.child().number, "0007");
    // A file without the marker brings only records, so the current child and the 7 days stay.
    EXPECT_EQ(analysis.days(), 7);
    EXPECT_EQ(recordTexts(analysis.records()), recordTexts(FixtureThreeDays().mid(0, 2)));
}

TEST_F(SingleFoodMap, DamagedFilesAndGroupFilesChangeNothing)
{
    const QByteArray good = FileBytes(save("good.txt"));
    const QStringList lines = DecodeFoodMapLines(good);
    // Replaces one decoded line of the good file and encodes it again, to damage exactly one
    // field.
    auto withLine = [&](int index, const QString &text) {
        QStringList changed = lines;
        changed[index] = text;
        return EncodeFoodMapLines(changed);
    };
    const QString damaged = "选择的个体食谱有错";
    // Line indices: 8 holds the age, 9 the days label, 10 the days, 11 the records label, and 12 +
    // 2 the amount of the first record.
    const QList<std::tuple<const char *, QByteArray, QString>> cases{
        {"group analysis file", QByteArray("[GROUPFOODMAP]\r\n\xC6\xF0\xCA\xBC\xCA\xB1\xBC\xE4\r\n2026-03-02\r\n"),
         "选择的是群体营养分析保存的食谱，不能在个体分析中打开"},
        {"header cut off", EncodeFoodMapLines(lines.mid(0, 7)), damaged},
        {"label of the days", withLine(9, "日期"), damaged},
        {"records label missing", withLine(11, "食物"), damaged},
        {"age not a number", withLine(8, "四"), damaged},
        {"no days", withLine(10, "0"), damaged},
        {"days above 31", withLine(10, "32"), damaged},
        {"cut inside a record", good.left(good.size() - 10), damaged},
        {"amount not a number", withLine(12 + 2, "abc"), damaged},
        {"bytes that are not GBK", good + "\xFF\xFF\r\n", damaged},
        {"empty file", QByteArray(), damaged},
        {"a letter, not a saved file", QByteArray("Dear parents,\r\nthe menu of next week\r\n"), damaged},
    };
    // A different child, list and day count, so that any partial load would show up below.
    analysis.start(child("0008"));
    ConsumptionList::Replace(db(), FixtureThreeDays().mid(4, 3));
    analysis.setDays(2);
    analysis.listChanged();
    const QStringList list = recordTexts(ConsumptionList::Load(db()));
    const IntakeResult before = analysis.intake();
    const QString path = QDir(dir).filePath("damaged.txt");
    for (const auto &[name, bytes, message] : cases) {
        SCOPED_TRACE(name);
        WriteBytes(path, bytes);
        // StopText returns the message that stopped the open; every check after it guards against
        // a half-applied file.
        EXPECT_EQ(StopText(fake, [&] { open(path); }), message);
        EXPECT_EQ(analysis.child().number, "0008");
        EXPECT_EQ(analysis.days(), 2);
        EXPECT_EQ(recordTexts(ConsumptionList::Load(db())), list);
        EXPECT_EQ(recordTexts(analysis.records()), list);
        EXPECT_DOUBLE_EQ(analysis.intake().evaluation[kProtein].content, before.evaluation[kProtein].content);
    }
}

TEST_F(SingleFoodMap, SavingAnEmptyListIsRefused)
{
    // With nothing stored the save stops at 食谱不能为空 before any file is created.
    ConsumptionList::Clear(db());
    EXPECT_EQ(StopText(fake, [&] { save("empty.txt"); }), "食谱不能为空");
    EXPECT_FALSE(QFile::exists(QDir(dir).filePath("empty.txt")));
}

}  // namespace
