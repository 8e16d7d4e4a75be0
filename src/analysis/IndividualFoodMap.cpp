/*
 * Writes and reads the individual analysis' saved file as lines: a twelve-line header of
 * alternating labels and values, then the record lines written by AppendRecordLines and read by
 * ParseRecordLines. Parsing first checks every label, then takes the values at indexes 2, 4, 6, 8
 * and 10. A file without the marker is accepted only when records begin on its third line.
 * ReadIndividualFoodMap turns every FoodMapError into a stop with a single message.
 * SaveIndividualFoodMap reads the list from the database before asking for a path.
 */
#include "IndividualFoodMap.h"

#include "GroupFoodMap.h"
#include "data/Messages.h"
#include "data/NumberText.h"

namespace {

const QStringList &HeaderLabels()
{
    static const QStringList labels{QStringLiteral("编号"), QStringLiteral("姓名"), QStringLiteral("性别"),
                                    QStringLiteral("年龄"), QStringLiteral("天数")};
    return labels;
}

// An age line: a whole number, possibly negative (a birth date after today), or empty for
// an unknown age.
std::optional<int> parseAge(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const bool negative = t.startsWith(u'-');
    const auto n = ParseWholeNumber(negative ? t.mid(1) : t);
    // Only the text after a leading minus goes to ParseWholeNumber, and its magnitude is capped at
    // 200: "-3" gives −3, "250" is refused.
    if (!n || *n > 200)
        throw FoodMapError(QStringLiteral("年龄不是整数：%1").arg(text).toStdString());
    return negative ? -int(*n) : int(*n);
}

int parseDays(const QString &text)
{
    const auto n = ParseWholeNumber(text);
    if (!n || *n < kMinDays || *n > kMaxDays)
        throw FoodMapError(QStringLiteral("天数不在1到31之间：%1").arg(text).toStdString());
    return int(*n);
}

IndividualFoodMap::Header parseHeader(const QStringList &lines)
{
    if (lines.size() < kIndividualFoodMapHeaderLines)
        throw FoodMapError("文件头不完整");
    for (int i = 0; i < HeaderLabels().size(); ++i)
        if (lines.at(1 + 2 * i).trimmed() != HeaderLabels().at(i))
            throw FoodMapError(QStringLiteral("第%1行应为“%2”").arg(2 + 2 * i).arg(HeaderLabels().at(i)).toStdString());
    if (lines.at(kIndividualFoodMapHeaderLines - 1).trimmed() != QString::fromUtf8(kFoodMapRecordsLabel))
        throw FoodMapError("第12行应为“食谱信息”");
    IndividualFoodMap::Header h;
    // Number and name are taken as written; only the sex is trimmed, matching ChooseChild.
    h.child.number = lines.at(2);
    h.child.name = lines.at(4);
    h.child.sex = lines.at(6).trimmed();
    h.child.age = parseAge(lines.at(8));
    h.days = parseDays(lines.at(10));
    return h;
}

}  // namespace

QStringList IndividualFoodMapLines(const IndividualChild &child, int days, const QList<ConsumptionRecord> &records)
{
    QStringList lines;
    // The size is twelve header lines plus six lines per record.
    lines.reserve(kIndividualFoodMapHeaderLines + 6 * records.size());
    lines << QString::fromUtf8(kIndividualFoodMapMarker) << HeaderLabels().at(0) << child.number << HeaderLabels().at(1)
          << child.name << HeaderLabels().at(2) << child.sex << HeaderLabels().at(3)
          << (child.age ? QString::number(*child.age) : QString()) << HeaderLabels().at(4) << QString::number(days)
          << QString::fromUtf8(kFoodMapRecordsLabel);
    AppendRecordLines(lines, records);
    return lines;
}

bool IsGroupFoodMap(const QStringList &lines)
{
    return !lines.isEmpty() && lines.first().trimmed() == QString::fromUtf8(kGroupFoodMapMarker);
}

IndividualFoodMap ParseIndividualFoodMap(const QStringList &lines)
{
    if (lines.isEmpty())
        throw FoodMapError("文件是空的");
    if (IsGroupFoodMap(lines))
        throw FoodMapError("这是群体食谱");
    IndividualFoodMap map;
    if (lines.first().trimmed() == QString::fromUtf8(kIndividualFoodMapMarker)) {
        map.header = parseHeader(lines);
        map.records = ParseRecordLines(lines, kIndividualFoodMapHeaderLines);
    } else {
        // Records start at index 2, after the first line and the line that stands for "食谱信息".
        map.records = ParseRecordLines(lines, 2);
        // Without the marker only records can make it a file of ours.
        if (map.records.isEmpty())
            throw FoodMapError("不是保存的个体食谱");
    }
    return map;
}

IndividualFoodMap ReadIndividualFoodMap(const QString &path)
{
    QStringList lines;
    try {
        lines = ReadFoodMapFile(path);
        // The group check comes before parsing so that a group file gets its own message;
        // otherwise ParseIndividualFoodMap's FoodMapError would turn it into the damaged-file
        // message.
        if (IsGroupFoodMap(lines))
            StopWith(QString::fromUtf8(kGroupFileInIndividualText));
        return ParseIndividualFoodMap(lines);
    } catch (const FoodMapError &) {
        StopWith(QString::fromUtf8(kIndividualFoodMapDamagedText));
    }
}

QString SaveIndividualFoodMap(QWidget *parent, Database &db, const IndividualChild &child, int days,
                              const QString &directory)
{
    // The list is read from the database at save time, so an empty list stops before any dialog
    // opens.
    const QList<ConsumptionRecord> records = ConsumptionList::Load(db);
    if (records.isEmpty())
        StopWith(QString::fromUtf8(kEmptyMenuText));
    // A name is a file name here; a path separator in it would point elsewhere.
    QString name = child.name.trimmed();
    // For example, a name "a/b" proposes "a_b的食谱资料.txt".
    name.replace(u'/', u'_').replace(u'\\', u'_');
    const QString path = AskFoodMapSavePath(parent, directory, name + QStringLiteral("的食谱资料.txt"));
    if (path.isEmpty())
        return {};
    try {
        WriteFoodMapFile(path, IndividualFoodMapLines(child, days, records));
    } catch (const FoodMapError &e) {
        // A write failure stops with the error's own text, which is shown as is.
        StopWith(QString::fromUtf8(e.what()));
    }
    return path;
}
