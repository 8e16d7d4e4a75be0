/*
 * Tests saving and opening a group food map, a GBK text file that holds the attendance grid's
 * set-up and cells followed by the consumption list. The FoodMap fixture fills a grid and stores a
 * list. Its save and open helpers queue one path in the fake file dialog before calling
 * SaveGroupFoodMap or OpenGroupFoodMap, so each call takes that path. The tests cover the layout
 * line by line, a byte-identical save after reopening, an older layout, damaged files that change
 * nothing, files without the marker that replace only the list, overwrite prompts and folders that
 * cannot be made.
 */
#include "GroupFixture.h"

#include "analysis/ConsumptionFile.h"
#include "analysis/GroupFoodMap.h"
#include "support/DatabaseFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class FoodMap : public GroupDatabase {
protected:
    // Sets ages 3 to 5, sets the coefficient of meal 3 to 5 and types five cells, then stores the
    // fixture week without its last record, so every saved record has a food in the food table.
    void SetUp() override
    {
        GroupDatabase::SetUp();
        // The food map folder lies inside the temporary home, so the saved files go to a directory
        // the test owns.
        dir = home.filePath(QStringLiteral("ysfx/food"));
        grid.reset(fake.clock->today());
        grid.setAgeFrom(3);
        grid.setAgeTo(5);
        grid.setCoefficient(3, 5);
        // Each tuple is row, column and text. Column 2 carries a 20 % coefficient and column 4 a
        // 30 % one, which gives the total of 15.6 checked later (30 × 0.2 + 32 × 0.3).
        for (auto [r, c, text] : QList<std::tuple<int, int, const char *>>{
                 {18, 2, "30"}, {18, 4, "32"}, {19, 3, "5"}, {24, 6, "25"}, {31, 5, "20"}})
            grid.editCell(r, c, QString::fromUtf8(text));
        QList<ConsumptionRecord> week = FixtureWeek();
        week.removeLast();  // only foods of the food table
        ConsumptionList::Replace(db(), week);
    }

    // Saves the set-up and list to name in dir; answers the path.
    QString save(const QString &name = QStringLiteral("week.txt"))
    {
        // The single queued path acts as the dialog's answer. The helper returns the written path,
        // or an empty string when the save is refused or cancelled.
        fake.files->savePaths = {QDir(dir).filePath(name)};
        return SaveGroupFoodMap(nullptr, db(), grid, dir);
    }

    bool open(const QString &path)
    {
        // Queues the path for the open dialog and returns whether the file was applied.
        fake.files->openPaths = {path};
        return OpenGroupFoodMap(nullptr, db(), grid, dir);
    }

    // QTemporaryDir deletes its folder when the fixture is destroyed.
    QTemporaryDir home;
    QString dir;
    AttendanceGrid grid;
};

TEST_F(FoodMap, SavedFileHasTheLayoutLineByLine)
{
    const QString path = save();
    ASSERT_EQ(path, QDir(dir).filePath("week.txt"));
    const QByteArray bytes = FileBytes(path);
    // There are 311 lines before the records: 16 head lines, 7 saved columns of 42 rows (294) and
    // the records label. The 16 stored records then add 6 lines each.
    EXPECT_EQ(bytes.count("\r\n"), 311 + 6 * 16);
    // Every line feed belongs to a CRLF pair, so the file contains no bare LF line endings.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // The encoding is pinned on the raw bytes: the marker is ASCII and the labels after it are
    // compared in their encoded form.
    EXPECT_TRUE(bytes.startsWith("[GROUPFOODMAP]\r\n\xC6\xF0\xCA\xBC\xCA\xB1\xBC\xE4\r\n2026-03-02\r\n"));
    EXPECT_TRUE(bytes.contains("\r\n\xCA\xB3\xC6\xD7\xD0\xC5\xCF\xA2\r\n011201\r\n\xD0\xA1\xC2\xF3\xB7\xDB\r\n8000\r\n"));

    const QStringList lines = DecodeFoodMapLines(bytes);
    // The head holds the marker, the start label and date, two age labels with their values, and
    // the coefficient label. The six meal coefficients and the remainder to 100 follow (100 − 85 =
    // 15), then the persons label.
    const QStringList head = lines.mid(0, 16);
    EXPECT_EQ(head, QStringList({"[GROUPFOODMAP]", "起始时间", "2026-03-02", "起始年龄", "3", "截至年龄", "5",
                                 "配餐系数(%)", "20", "0", "30", "5", "30", "0", "15", "人数"}));
    // Columns 2 to 8 are written column by column, 42 rows each, so cell (r, c) sits at index 16 +
    // (c − 2) × 42 + r. Column 1 is not stored because its dates follow the start date.
    for (int c = 2; c <= 8; ++c)
        for (int r = 0; r < 42; ++r)
            ASSERT_EQ(lines.at(16 + (c - 2) * 42 + r), grid.cell(r, c)) << r << "," << c;
    EXPECT_EQ(lines.at(16 + 0 * 42 + 18), "30");
    EXPECT_EQ(lines.at(16 + 6 * 42 + 18), "15.6");  // 30 at 20 % and 32 at 30 %
    EXPECT_EQ(lines.at(16 + 6 * 42 + 23), "15.6");
    // Index 310 ends the set-up. From index 311 each record takes six lines: id, name, amount,
    // unit price, total and a four-digit code. The first and the sixteenth records are checked.
    EXPECT_EQ(lines.at(310), "食谱信息");
    EXPECT_EQ(lines.mid(311, 6), QStringList({"011201", "小麦粉", "8000", "2元/公斤", "16", "0001"}));
    EXPECT_EQ(lines.mid(311 + 6 * 15, 6), QStringList({"131001", "婴儿米粉", "300", "2元/公斤", "0.6", "0016"}));
}

TEST_F(FoodMap, SaveThenOpenRestoresSetupListAndBytes)
{
    // Everything is captured before the save and changed afterwards, so only the open can bring
    // the old values back.
    const AttendanceSetup saved = grid.setup();
    const QStringList savedList = recordTexts(stored());
    const QString first = save();

    // Another set-up and list in between.
    grid.reset(QDate(2026, 5, 1));
    grid.setAgeFrom(0);
    grid.setMealIncluded(5, true);
    grid.setCoefficient(5, 5);
    grid.editCell(0, 7, "12");
    ConsumptionList::Replace(db(), FixtureWeek().mid(3, 2));

    ASSERT_TRUE(open(first));
    // A clean open shows no message box. The last message is printed only to explain a failure.
    EXPECT_TRUE(fake.messages->boxes.isEmpty()) << fake.messages->last().toStdString();
    EXPECT_EQ(grid.setup(), saved);
    EXPECT_EQ(recordTexts(stored()), savedList);
    EXPECT_EQ(grid.cell(18, 1), "2026-03-02");  // dates follow the saved start date
    EXPECT_EQ(grid.cell(40, 1), "2026-03-06");
    EXPECT_TRUE(grid.perDay());
    EXPECT_TRUE(grid.perMeal());
    // The setMealIncluded(5, true) made in between is undone by the open.
    EXPECT_FALSE(grid.mealIncluded(5));

    const QString second = save(QStringLiteral("again.txt"));
    // Identical bytes show that opening and saving again loses nothing the file holds.
    EXPECT_EQ(FileBytes(second), FileBytes(first));
}

TEST_F(FoodMap, FileOfTheOriginalLayoutOpensWithoutFoodsNoLongerKnown)
{
    // The message names the one food missing from the food table. Its record is dropped, which
    // leaves three records.
    ASSERT_TRUE(open(sourceDir() + "/tests/analysis/fixtures/group_original_layout.txt"));
    EXPECT_EQ(fake.messages->texts(), QStringList({"以下食物在食物库中不存在：豆肝菜"}));

    EXPECT_EQ(grid.startDate(), QDate(2008, 3, 10));
    EXPECT_EQ(grid.cell(0, 1), "2008-03-10");
    EXPECT_EQ(grid.cell(4, 1), "2008-03-14");
    EXPECT_EQ(grid.ageFrom(), 3);
    EXPECT_EQ(grid.ageTo(), 4);
    EXPECT_EQ(grid.remainderText(), "10");
    EXPECT_FALSE(grid.mealIncluded(1));
    EXPECT_EQ(grid.coefficient(3), 10);
    EXPECT_EQ(grid.cell(19, 3), "5");
    // Rows 23 and 29 of column 8 hold the persons of the two ages. Their sum gives the total 109.5
    // + 112.5 = 222 checked below.
    EXPECT_EQ(grid.cell(23, 8), "109.5");
    EXPECT_EQ(grid.cell(29, 8), "112.5");
    const EquivalentPersons n = grid.equivalentPersons();
    EXPECT_DOUBLE_EQ(n.total, 222);

    EXPECT_EQ(recordTexts(stored()), QStringList({"011201|小麦粉|8000|2.4元/公斤|19.2|0001",
                                                  "101101|牛奶|12000|3元/公斤|36|0002",
                                                  "081501|猪肝|600|1元/两|12|0004"}));
    // Typing goes on as before: the grid recomputes the same totals.
    grid.editCell(22, 2, "");
    EXPECT_EQ(grid.cell(23, 8), "109.5");
}

TEST_F(FoodMap, DamagedFilesChangeNothing)
{
    const QByteArray good = FileBytes(save());
    const QStringList lines = DecodeFoodMapLines(good);
    // Swaps a single decoded line and encodes the lines again, so each case damages only the field
    // it names.
    auto withLine = [&](int index, const QString &text) {
        QStringList changed = lines;
        changed[index] = text;
        return EncodeFoodMapLines(changed);
    };
    const QList<std::pair<const char *, QByteArray>> cases{
        {"cut inside a record", good.left(good.size() - 20)},
        {"last line missing", good.left(good.size() - 6)},
        {"cut inside the set-up", EncodeFoodMapLines(lines.mid(0, 200))},
        {"amount not a number", withLine(311 + 2, "abc")},
        {"negative amount", withLine(311 + 6 + 2, "-5")},
        {"total price not a number", withLine(311 + 4, "1,5")},
        {"start date", withLine(2, "2026-13-45")},
        {"age", withLine(4, "7")},
        {"coefficient", withLine(8, "二十")},
        {"coefficients above 100", withLine(9, "50")},
        {"total row 折合 not a number", withLine(16 + 6 * 42 + 23, "x")},
        {"records label missing", withLine(310, "食物")},
        {"bytes that are not GBK", good + "\xFF\xFF\r\n"},
        {"empty file", QByteArray()},
        {"a letter, not a saved file", QByteArray("Dear parents,\r\nthe menu of next week\r\n")},
    };
    fake.messages->clear();
    const AttendanceSetup before = grid.setup();
    const QStringList list = recordTexts(stored());
    const QString path = QDir(dir).filePath("damaged.txt");
    for (const auto &[name, bytes] : cases) {
        SCOPED_TRACE(name);
        WriteBytes(path, bytes);
        // Each damaged file must give the same message and leave both the set-up and the stored
        // list as they were, even when the fault is in the last line.
        EXPECT_EQ(StopText(fake, [&] { open(path); }), "选择的群体食谱有错");
        EXPECT_EQ(grid.setup(), before);
        EXPECT_EQ(recordTexts(stored()), list);
    }
}

TEST_F(FoodMap, FileWithoutTheMarkerReplacesOnlyTheList)
{
    const AttendanceSetup before = grid.setup();
    // This file has no marker: the first line is arbitrary text, the records follow the label, and
    // an empty line ends reading.
    QStringList lines{"记事本", "食谱信息"};
    AppendRecordLines(lines, FixtureWeek().mid(0, 2));
    lines << "" << "ignored after the empty line";
    const QString path = QDir(home.path()).filePath("plain.txt");
    WriteFoodMapFile(path, lines);
    ASSERT_TRUE(open(path));
    // Without the marker the grid keeps its set-up. Only the list is replaced by the two records.
    EXPECT_EQ(grid.setup(), before);
    EXPECT_EQ(recordTexts(stored()), recordTexts(FixtureWeek().mid(0, 2)));
}

TEST_F(FoodMap, SavingAsksAndNeverDamagesAnEarlierFile)
{
    const QString path = save();
    const QByteArray earlier = FileBytes(path);
    ConsumptionList::Replace(db(), FixtureWeek().mid(0, 1));

    // Answering no to the overwrite prompt makes save return an empty string and leaves the
    // earlier file's bytes untouched.
    fake.messages->answers = {false};
    EXPECT_EQ(save(), QString());
    EXPECT_EQ(fake.messages->last(), "有相同的文件名要覆盖吗");
    EXPECT_EQ(FileBytes(path), earlier);

    fake.files->savePaths.clear();  // the dialog cancelled
    EXPECT_EQ(SaveGroupFoodMap(nullptr, db(), grid, dir), QString());

    // A name GBK cannot write: the save fails and the earlier file stays whole.
    QList<ConsumptionRecord> odd = FixtureWeek().mid(0, 1);
    odd[0].foodname = QStringLiteral("小麦粉😀");
    ConsumptionList::Replace(db(), odd);
    fake.messages->answers = {true};
    fake.files->savePaths = {path};
    EXPECT_EQ(StopText(fake, [&] { SaveGroupFoodMap(nullptr, db(), grid, dir); }),
              "“小麦粉😀”中的字符“😀”无法写入GBK文本文件");
    EXPECT_EQ(FileBytes(path), earlier);
    // The failed write leaves no extra file in the folder, only the earlier week.txt.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList({"week.txt"}));

    ConsumptionList::Clear(db());
    // An empty list stops the save with its own message.
    EXPECT_EQ(StopText(fake, [&] { save(); }), "食谱不能为空");
}

TEST_F(FoodMap, DirectoryThatCannotBeMadeIsReported)
{
    // Two folders cannot be made here. In the first, a file sits where the parent folder should
    // be. In the second, a file sits at the food folder's own path.
    WriteBytes(home.filePath("ysfx-file"), "x");
    const QString parentIsFile = home.filePath("ysfx-file/food");
    QDir(home.path()).mkpath("ysfx2");
    WriteBytes(home.filePath("ysfx2/food"), "x");
    const QString folderIsFile = home.filePath("ysfx2/food");
    EXPECT_EQ(StopText(fake, [&] { SaveGroupFoodMap(nullptr, db(), grid, parentIsFile); }), "建立目录错误!");
    // Open reports a path through a file as a wrong path. A file at the folder itself gives the
    // same message as save.
    EXPECT_EQ(StopText(fake, [&] { OpenGroupFoodMap(nullptr, db(), grid, parentIsFile); }), "你输入的路径有误!");
    EXPECT_EQ(StopText(fake, [&] { SaveGroupFoodMap(nullptr, db(), grid, folderIsFile); }), "建立目录错误!");
    EXPECT_EQ(StopText(fake, [&] { OpenGroupFoodMap(nullptr, db(), grid, folderIsFile); }), "建立目录错误!");
    // Without an argument, the folder is ysfx/food under the user's home.
    EXPECT_EQ(FoodMapDirectory(), QDir::homePath() + "/ysfx/food");
}

}  // namespace
