#pragma once
// The saved file of the individual analysis: the child, the days and the consumption list,
//   1 "[SINGLEFOODMAP]", 2 "编号", 3 number, 4 "姓名", 5 name, 6 "性别", 7 sex, 8 "年龄",
//   9 age in years, 10 "天数", 11 days, 12 "食谱信息", then six lines per record,
// in GBK with CR LF, in ~/ysfx/food (ConsumptionFile.h).
#include "ConsumptionFile.h"
#include "IndividualChild.h"

#include <optional>

class QWidget;

inline const char *kIndividualFoodMapMarker = "[SINGLEFOODMAP]";
inline const char *kIndividualFoodMapDamagedText = "选择的个体食谱有错";
inline const char *kGroupFileInIndividualText = "选择的是群体营养分析保存的食谱，不能在个体分析中打开";
inline const char *kReopenListFailedText = "打开食谱库出错!";
inline constexpr int kIndividualFoodMapHeaderLines = 12;
inline constexpr int kMinDays = 1;
inline constexpr int kMaxDays = 31;

// The lines of the file (without line ends).
QStringList IndividualFoodMapLines(const IndividualChild &child, int days, const QList<ConsumptionRecord> &records);

// A parsed file. A file whose first line is not "[SINGLEFOODMAP]" carries no child: its
// second line stands for "食谱信息" and its records begin on the third; without any record
// it is not one of ours.
struct IndividualFoodMap {
    struct Header {
        IndividualChild child;
        int days = kMinDays;
    };
    std::optional<Header> header;
    QList<ConsumptionRecord> records;
};
// Parses the whole file. A group analysis' file, a cut-off or mislabelled header, an age
// that is not a whole number, days outside 1 to 31, a record cut short or an amount that is
// not a number throw FoodMapError.
IndividualFoodMap ParseIndividualFoodMap(const QStringList &lines);
// Whether the lines are a group analysis' file.
bool IsGroupFoodMap(const QStringList &lines);

// Reads and parses a file; stops with "选择的是群体营养分析保存的食谱，不能在个体分析中打开"
// for a group file and "选择的个体食谱有错" for any other fault. Nothing is changed.
IndividualFoodMap ReadIndividualFoodMap(const QString &path);

// "保存": "食谱不能为空" for an empty list; the save dialog in directory proposing the
// child's name followed by "的食谱资料.txt"; "有相同的文件名要覆盖吗" before replacing a
// file; the file written whole or not at all. Answers the path written, empty when nothing
// was saved.
QString SaveIndividualFoodMap(QWidget *parent, Database &db, const IndividualChild &child, int days,
                              const QString &directory);
