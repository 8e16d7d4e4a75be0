#pragma once
// The saved file of the group analysis: the set-up of the attendance page and the
// consumption list, in the layout the program has always written:
//   1 "[GROUPFOODMAP]", 2 "起始时间", 3 start date, 4 "起始年龄", 5 age from,
//   6 "截至年龄", 7 age to, 8 "配餐系数(%)", 9–14 the six coefficients (0 for a meal
//   not included), 15 the remainder text, 16 "人数", 17–310 the grid's columns 2 to 8,
//   each column's 42 rows in turn, 311 "食谱信息", then six lines per record.
#include "AttendanceGrid.h"
#include "ConsumptionFile.h"

#include <optional>

class QWidget;

inline const char *kGroupFoodMapMarker = "[GROUPFOODMAP]";
inline const char *kGroupFoodMapDamagedText = "选择的群体食谱有错";
inline constexpr int kGroupFoodMapSetupLines = 310;

// The lines of the file (without line ends).
QStringList GroupFoodMapLines(const AttendanceSetup &setup, const QList<ConsumptionRecord> &records);

// A parsed file. A file whose first line is not "[GROUPFOODMAP]" carries no set-up: its
// second line stands for "食谱信息" and its records begin on the third; without any
// record it is not one of ours.
struct GroupFoodMap {
    std::optional<AttendanceSetup> setup;
    QList<ConsumptionRecord> records;
};
// Parses the whole file; any fault (a cut-off set-up, a date, age or coefficient that is
// not readable, coefficients above 100 in sum, a record cut short, an amount that is not
// a number) throws FoodMapError. The date is read as YYYY-MM-DD, YYYY/M/D or YYYY.M.D.
GroupFoodMap ParseGroupFoodMap(const QStringList &lines);

// Applies a file to the set-up and the list, all or nothing: the file is parsed and
// checked completely first (also the 折合 totals "下一步" will read); foods missing from
// the food table are left out and answered by name; then the list is replaced in one
// transaction and the set-up applied. Stops with "选择的群体食谱有错" on any fault, with
// the set-up and the list unchanged.
QStringList ApplyGroupFoodMap(Database &db, AttendanceGrid &grid, const QString &path);

// "保存": "食谱不能为空" for an empty list; the save dialog in directory proposing
// "YYYY-MM-DD的食谱资料.txt" (today); the file written whole or not at all (a text GBK
// cannot hold stops the save, naming it). Answers the path written, empty when nothing
// was saved.
QString SaveGroupFoodMap(QWidget *parent, Database &db, const AttendanceGrid &grid, const QString &directory);

// "打开": the open dialog in directory, then ApplyGroupFoodMap; the names of foods left
// out are reported ("以下食物在食物库中不存在：…"). Answers whether a file was opened;
// the window then runs the processing of "下一步".
bool OpenGroupFoodMap(QWidget *parent, Database &db, AttendanceGrid &grid, const QString &directory);
