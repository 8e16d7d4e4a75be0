/*
 * Writes and reads the group analysis file as a flat list of lines. GroupFoodMapLines and
 * parseSetup must mirror each other position by position; the record part is left to the shared
 * record-line helpers. Opening runs dialog, ApplyGroupFoodMap, parse, checks on a copy of the
 * grid, list replacement, and only then assigns the grid. Every FoodMapError raised while reading
 * becomes the damaged-file stop. Saving loads the list from the database rather than using the
 * records the caller holds.
 */
#include "GroupFoodMap.h"

#include "NumberTexts.h"
#include "data/AppContext.h"
#include "data/Messages.h"
#include "data/NumberText.h"

#include <QRegularExpression>

namespace {

// 7 columns × 42 rows give the 294 grid lines at indices 16–309, so index 310 is the "食谱信息" label.
constexpr int kGridColumns = kAttendanceColumns - kFirstMealColumn;  // columns 2..8
constexpr int kFirstGridLine = 16;                                     // index of line 17

// QDate rejects a day or month out of range, for example a day past the month's end, and returns
// an invalid date; the caller throws on that.
QDate parseDate(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{4})[-/.](\\d{1,2})[-/.](\\d{1,2})$"));
    const auto m = form.match(text.trimmed());
    if (!m.hasMatch())
        return {};
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

// The sign is stripped before ParseWholeNumber and restored afterwards: "-5" gives -5. Any
// magnitude above 1000 throws, naming the 1-based file line.
int wholeNumber(const QString &text, int line)
{
    QString t = text.trimmed();
    const bool negative = t.startsWith(u'-');
    if (negative)
        t.remove(0, 1);
    const auto n = ParseWholeNumber(t);
    if (!n || *n > 1000)
        throw FoodMapError(QStringLiteral("第%1行不是整数：%2").arg(line).arg(text).toStdString());
    return negative ? -int(*n) : int(*n);
}

AttendanceSetup parseSetup(const QStringList &lines)
{
    // The set-up needs indices 0–310, i.e. 311 lines, counting the records label.
    if (lines.size() < kGroupFoodMapSetupLines + 1)
        throw FoodMapError("设置部分不完整");
    AttendanceSetup s;
    s.startDate = parseDate(lines.at(2));
    if (!s.startDate.isValid())
        throw FoodMapError("起始时间无效");
    s.ageFrom = wholeNumber(lines.at(4), 5);
    s.ageTo = wholeNumber(lines.at(6), 7);
    if (s.ageFrom < 0 || s.ageFrom > 6 || s.ageTo < 0 || s.ageTo > 6)
        throw FoodMapError("年龄不在0到6之间");
    int sum = 0;
    for (int m = 0; m < kMeals; ++m) {
        // A negative coefficient counts as 0 before summing: -5, 60, 40 give a sum of 100, which
        // passes; 101 would throw.
        s.coefficients[m] = std::max(0, wholeNumber(lines.at(8 + m), 9 + m));
        sum += s.coefficients[m];
    }
    if (sum > 100)
        throw FoodMapError("配餐系数之和超过100");
    s.remainderText = lines.at(14);
    // The labels at indices 15 and 310 are checked only after the values above them have been
    // read.
    if (lines.at(15).trimmed() != QStringLiteral("人数") ||
        lines.at(kGroupFoodMapSetupLines).trimmed() != QString::fromUtf8(kFoodMapRecordsLabel))
        throw FoodMapError("文件格式不对");
    // Columns are stored one after another: cell (r, c) is line index 16 + c × 42 + r, so column
    // 1, row 0 is index 58. This matches the write loop.
    for (int c = 0; c < kGridColumns; ++c)
        for (int r = 0; r < kAttendanceRows; ++r)
            s.cells[r][c] = lines.at(kFirstGridLine + c * kAttendanceRows + r);
    return s;
}

[[noreturn]] void damaged()
{
    StopWith(QString::fromUtf8(kGroupFoodMapDamagedText));
}

}  // namespace

QStringList GroupFoodMapLines(const AttendanceSetup &setup, const QList<ConsumptionRecord> &records)
{
    QStringList lines;
    // Reserves the set-up, the label and six lines per record.
    lines.reserve(kGroupFoodMapSetupLines + 1 + 6 * records.size());
    lines << QString::fromUtf8(kGroupFoodMapMarker) << QStringLiteral("起始时间")
          << setup.startDate.toString(QStringLiteral("yyyy-MM-dd")) << QStringLiteral("起始年龄")
          << QString::number(setup.ageFrom) << QStringLiteral("截至年龄") << QString::number(setup.ageTo)
          << QStringLiteral("配餐系数(%)");
    for (const int c : setup.coefficients)
        lines << QString::number(c);
    lines << setup.remainderText << QStringLiteral("人数");
    for (int c = 0; c < kGridColumns; ++c)
        for (int r = 0; r < kAttendanceRows; ++r)
            lines << setup.cells[r][c];
    lines << QString::fromUtf8(kFoodMapRecordsLabel);
    AppendRecordLines(lines, records);
    return lines;
}

GroupFoodMap ParseGroupFoodMap(const QStringList &lines)
{
    if (lines.isEmpty())
        throw FoodMapError("文件是空的");
    GroupFoodMap map;
    // The marker is compared trimmed, so trailing spaces or a carriage return still match.
    if (lines.first().trimmed() == QString::fromUtf8(kGroupFoodMapMarker)) {
        map.setup = parseSetup(lines);
        map.records = ParseRecordLines(lines, kGroupFoodMapSetupLines + 1);
    } else {
        map.records = ParseRecordLines(lines, 2);
        // Without the marker only records can make it a file of ours.
        if (map.records.isEmpty())
            throw FoodMapError("不是保存的群体食谱");
    }
    return map;
}

QStringList ApplyGroupFoodMap(Database &db, AttendanceGrid &grid, const QString &path)
{
    GroupFoodMap map;
    try {
        map = ParseGroupFoodMap(ReadFoodMapFile(path));
    } catch (const FoodMapError &) {
        damaged();
    }
    // Changes go to a copy, so the caller's grid stays untouched unless every step succeeds.
    AttendanceGrid opened = grid;
    if (map.setup) {
        opened.applySetup(*map.setup);
        // The totals "下一步" reads must be numbers; a bad one stops here, before anything
        // is changed, instead of after the list was replaced.
        bool totalsReadable = true;
        for (int age = 0; age < kAgeBlocks; ++age) {
            const QString text = opened.cell(TotalRow(age), kEquivalentColumn).trimmed();
            // An empty total is accepted; a non-empty one must parse as a number that is not
            // negative.
            if (!text.isEmpty() && (!ParseNumber(text) || *ParseNumber(text) < 0))
                totalsReadable = false;
        }
        if (!totalsReadable)
            damaged();
    }
    // The grid is assigned only after the list has been replaced, so a stop inside
    // ReplaceWithFileRecords leaves the grid unchanged too.
    const QStringList missing = ReplaceWithFileRecords(db, map.records, kGroupFoodMapDamagedText);
    grid = opened;
    return missing;
}

QString SaveGroupFoodMap(QWidget *parent, Database &db, const AttendanceGrid &grid, const QString &directory)
{
    const QList<ConsumptionRecord> records = ConsumptionList::Load(db);
    if (records.isEmpty())
        StopWith(QString::fromUtf8(kEmptyMenuText));
    const QString proposed = ctx().clock->today().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("的食谱资料.txt");
    const QString path = AskFoodMapSavePath(parent, directory, proposed);
    // An empty path means the dialog was cancelled; nothing is written and the answer is empty.
    if (path.isEmpty())
        return {};
    try {
        WriteFoodMapFile(path, GroupFoodMapLines(grid.setup(), records));
    } catch (const FoodMapError &e) {
        // The writer's own message is shown as it is, for example naming text the encoding cannot
        // hold.
        StopWith(QString::fromUtf8(e.what()));
    }
    return path;
}

bool OpenGroupFoodMap(QWidget *parent, Database &db, AttendanceGrid &grid, const QString &directory)
{
    const QString path = AskFoodMapOpenPath(parent, directory);
    if (path.isEmpty())
        return false;
    // Answers true even when some foods were left out; those names are only reported.
    ReportUnknownFoods(ApplyGroupFoodMap(db, grid, path));
    return true;
}
