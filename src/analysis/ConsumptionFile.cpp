/*
 * Reads and writes the saved analysis files and the records they carry. Lines go through
 * EncodeFoodMapLines into GBK bytes. The bytes are written to a temporary file beside the target
 * and moved over it by ReplaceFile; reading runs the other way through DecodeFoodMapLines.
 * AppendRecordLines flattens the records into six lines each, and ParseRecordLines rebuilds them.
 * After opening, ReplaceWithFileRecords drops the foods the food table lacks and replaces the
 * stored list. The two Ask functions make sure the directory exists before their dialog opens.
 */
#include "ConsumptionFile.h"

#include "NumberTexts.h"
#include "data/AppContext.h"
#include "data/GbkText.h"
#include "data/Messages.h"
#include "data/NumberText.h"
#include "output/FileReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

QString FoodMapDirectory()
{
    return QDir(QDir::homePath()).filePath(QStringLiteral("ysfx/food"));
}

void EnsureFoodMapDirectory(const QString &directory, bool forOpening)
{
    // The parent is made first so that a bad path while opening gets its own message; mkpath also
    // succeeds when the directory already exists.
    const QString parent = QFileInfo(QDir::cleanPath(directory)).path();
    if (!QDir().mkpath(parent))
        StopWith(QString::fromUtf8(forOpening ? kBadPathText : kMakeDirectoryFailedText));
    if (!QDir().mkpath(directory))
        StopWith(QString::fromUtf8(kMakeDirectoryFailedText));
}

QByteArray EncodeFoodMapLines(const QStringList &lines)
{
    QByteArray out;
    for (const QString &line : lines) {
        QStringList foreign;
        out += EncodeGbk(line, &foreign);
        // Only the first character GBK lacks is named, together with its line.
        if (!foreign.isEmpty())
            throw FoodMapError(QStringLiteral("“%1”中的字符“%2”无法写入GBK文本文件").arg(line, foreign.first()).toStdString());
        out += "\r\n";
    }
    return out;
}

QStringList DecodeFoodMapLines(const QByteArray &bytes)
{
    qsizetype invalid = -1;
    const QString text = DecodeGbk(bytes, &invalid);
    if (invalid >= 0)
        throw FoodMapError(QStringLiteral("第%1个字节起不是GBK文本").arg(invalid + 1).toStdString());
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines << text.mid(start, i - start);
        // CR LF counts as one break, and a lone CR or LF each ends a line: "a\r\nb\rc\n" gives
        // "a", "b", "c", while "a\n\nb" keeps the empty middle line.
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    // A final break adds no empty last line; text after the last break becomes a line of its own.
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

void WriteFoodMapFile(const QString &path, const QStringList &lines)
{
    const QByteArray bytes = EncodeFoodMapLines(lines);
    const QString temp = SiblingTempPath(path);
    QFile file(temp);
    // Each step runs only if the one before succeeded; fsync puts the bytes on disk before the
    // rename makes them the file.
    bool ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() &&
              ::fsync(file.handle()) == 0;
    // Taken before close so that the reason of the failed step is the one reported.
    const QString reason = file.errorString();
    file.close();
    if (!ok) {
        // The temporary file is removed and the target is left untouched.
        QFile::remove(temp);
        throw std::runtime_error(
            QStringLiteral("无法保存文件 %1：%2").arg(QDir::toNativeSeparators(path), reason).toStdString());
    }
    ReplaceFile(temp, path);
}

QStringList ReadFoodMapFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FoodMapError(file.errorString().toStdString());
    return DecodeFoodMapLines(file.readAll());
}

void AppendRecordLines(QStringList &lines, const QList<ConsumptionRecord> &records)
{
    for (const ConsumptionRecord &r : records)
        lines << r.foodid << r.foodname << ShortestDecimal(r.sheru) << r.price << ShortestDecimal(r.zprice) << r.id;
}

QList<ConsumptionRecord> ParseRecordLines(const QStringList &lines, qsizetype first)
{
    auto amount = [](const QString &text, qsizetype line) {
        const auto v = ParseNumber(text);
        if (!v || *v < 0)
            throw FoodMapError(QStringLiteral("第%1行不是数字：%2").arg(line + 1).arg(text).toStdString());
        return *v;
    };
    QList<ConsumptionRecord> out;
    // Parsing stops at the first empty foodid line. With first 3, records take indexes 3–8 and
    // 9–14; with only 13 lines the second record is cut short, so it throws "第10行起…".
    for (qsizetype i = first; i < lines.size() && !lines.at(i).trimmed().isEmpty(); i += 6) {
        if (i + 6 > lines.size())
            throw FoodMapError(QStringLiteral("第%1行起的食物记录不完整").arg(i + 1).toStdString());
        ConsumptionRecord r;
        r.foodid = lines.value(i);
        r.foodname = lines.value(i + 1);
        r.sheru = amount(lines.value(i + 2), i + 2);
        r.price = lines.value(i + 3);
        r.zprice = amount(lines.value(i + 4), i + 4);
        r.id = lines.value(i + 5);
        out << r;
    }
    return out;
}

QSet<QString> KnownFoodIds(Database &db)
{
    QSet<QString> ids;
    const Rows rows = db.query(QStringLiteral("select foodid from FoodNutrition"));
    ids.reserve(rows.size());
    for (const auto &row : rows.values)
        ids.insert(row.at(0).toString());
    return ids;
}

QStringList DropUnknownFoods(QList<ConsumptionRecord> &records, const QSet<QString> &knownIds)
{
    QStringList names;
    QList<ConsumptionRecord> kept;
    kept.reserve(records.size());
    for (const ConsumptionRecord &r : records) {
        if (knownIds.contains(r.foodid))
            kept << r;
        else if (!names.contains(r.foodname))
            names << r.foodname;
    }
    records = kept;
    return names;
}

void ReportUnknownFoods(const QStringList &names)
{
    if (!names.isEmpty())
        ShowInfo(QString::fromUtf8(kMissingFoodsText) + names.join(QStringLiteral("、")));
}

QStringList ReplaceWithFileRecords(Database &db, QList<ConsumptionRecord> records, const char *damagedText)
{
    try {
        // Both the look-up and the replacement can throw DbError, and both end in damagedText.
        const QStringList missing = DropUnknownFoods(records, KnownFoodIds(db));
        ConsumptionList::Replace(db, records);
        return missing;
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(damagedText));
    }
}

QString AskFoodMapSavePath(QWidget *parent, const QString &directory, const QString &proposedName)
{
    EnsureFoodMapDirectory(directory, false);
    // The question "有相同的文件名要覆盖吗" is asked here, not by the dialog as well.
    QString path = ctx().files->saveFile(parent, QStringLiteral("保存"), QDir(directory).filePath(proposedName),
                                         QString::fromUtf8(kSaveFilterText), OverwriteQuestion::CallerAsks);
    if (path.isEmpty())
        return {};
    // A name without a suffix gets .txt before the existence check, so the overwrite question
    // concerns the file that will actually be written.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".txt");
    if (QFileInfo::exists(path) && !AskYesNo(QString::fromUtf8(kOverwriteText)))
        return {};
    return path;
}

QString AskFoodMapOpenPath(QWidget *parent, const QString &directory, const char *filter)
{
    EnsureFoodMapDirectory(directory, true);
    return ctx().files->openFile(parent, QStringLiteral("打开"), directory, QString::fromUtf8(filter));
}
