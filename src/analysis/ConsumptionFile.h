#pragma once
// The machinery of the saved analysis files ("[GROUPFOODMAP]", "[SINGLEFOODMAP]"):
// plain text in GBK, one value a line, lines ended by CR LF, kept in ~/ysfx/food; the
// six-line consumption records they end with; the dialogs and messages of "保存" and
// "打开". A file is written to a temporary file and renamed into place.
#include "ConsumptionList.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <stdexcept>

class QWidget;

inline const char *kFoodMapRecordsLabel = "食谱信息";
inline const char *kEmptyMenuText = "食谱不能为空";
inline const char *kMakeDirectoryFailedText = "建立目录错误!";
inline const char *kBadPathText = "你输入的路径有误!";
inline const char *kOverwriteText = "有相同的文件名要覆盖吗";
inline const char *kMissingFoodsText = "以下食物在食物库中不存在：";
inline const char *kSaveFilterText = "纯文本文件 (*.txt)";
inline const char *kOpenFilterText = "以前保存的食谱资料 (*.txt)";

// A saved file that cannot be read or does not have the expected layout.
class FoodMapError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ~/ysfx/food.
QString FoodMapDirectory();

// Makes sure the directory and its parent exist. Stops with "建立目录错误!" when one of
// them cannot be made; when opening, a parent that cannot be made stops with
// "你输入的路径有误!".
void EnsureFoodMapDirectory(const QString &directory, bool forOpening);

// GBK bytes with CR LF after every line. A character GBK lacks throws FoodMapError
// naming it.
QByteArray EncodeFoodMapLines(const QStringList &lines);
// The lines of GBK bytes, split at CR LF, CR or LF (a final line break ends the last
// line). Bytes that are not GBK throw FoodMapError.
QStringList DecodeFoodMapLines(const QByteArray &bytes);

// Writes the lines to a temporary file beside path and renames it over path, so a
// failed save leaves an earlier file whole. Throws std::runtime_error.
void WriteFoodMapFile(const QString &path, const QStringList &lines);
// Reads and decodes the whole file. Throws FoodMapError.
QStringList ReadFoodMapFile(const QString &path);

// The six lines of each record: foodid, foodname, sheru, price, Zprice, id (numbers in
// their shortest decimal form).
void AppendRecordLines(QStringList &lines, const QList<ConsumptionRecord> &records);
// Records from line index first on, six lines each, until the line that would hold the
// next foodid is empty or the lines end. A record cut short, an amount or total price
// that is not a number of at least 0 throws FoodMapError.
QList<ConsumptionRecord> ParseRecordLines(const QStringList &lines, qsizetype first);

// Every foodid of FoodNutrition (one query). Throws DbError.
QSet<QString> KnownFoodIds(Database &db);
// Splits off the records whose food is not in the food table; answers their names.
QStringList DropUnknownFoods(QList<ConsumptionRecord> &records, const QSet<QString> &knownIds);
// "以下食物在食物库中不存在：" and the names joined by "、", as information.
void ReportUnknownFoods(const QStringList &names);

// Replaces the list by an opened file's records whose food is in the food table, in one
// transaction; answers the names of the foods left out. A database failure stops with
// damagedText and leaves the list as it was.
QStringList ReplaceWithFileRecords(Database &db, QList<ConsumptionRecord> records, const char *damagedText);

// "保存": the path chosen in a save dialog opened in the directory with the proposed
// name, confirmed with "有相同的文件名要覆盖吗" when the file exists; empty when the user
// cancelled or declined. Makes sure of the directory first.
QString AskFoodMapSavePath(QWidget *parent, const QString &directory, const QString &proposedName);
// "打开": the path chosen in an open dialog with the filter (the group analysis offers
// "以前保存的食谱资料", the individual analysis "纯文本文件"); empty when cancelled. Makes sure
// of the directory first.
QString AskFoodMapOpenPath(QWidget *parent, const QString &directory, const char *filter = kOpenFilterText);
