#pragma once
// The child of the individual analysis: chosen by number from the register, aged in whole
// years by the calendar-year difference between the birth date and today (month and day
// ignored), and judged against the recommended daily intake of that age and sex.
#include "Standards.h"

#include <QDate>
#include <QString>
#include <optional>

class Database;

struct IndividualChild {
    QString number, name, sex;
    std::optional<int> age;  // none when the birth date is missing or unreadable

    bool operator==(const IndividualChild &) const = default;
};

inline const char *kNoSuchChildText = "无此编号!";
inline const char *kChildReadFailedText = "打开数据库出错!";
inline const char *kAgeReadFailedText = "查询体检信息时数据库出错!";
inline const char *kNoChildStandardText = "没有该年龄/性别的推荐摄入量标准";

// year(today) − year(birth); none for an invalid birth date.
std::optional<int> ChildAge(const QDate &birth, const QDate &today);
// The age as the header and the report show it before "岁": "4", "—" when unknown.
QString AgeText(std::optional<int> age);

// "确定(&O)" of "选择编号": the child of the trimmed number, a child who has left
// included. Stops with "无此编号!" when the register has no such number, "打开数据库出错!"
// when the child cannot be read and "查询体检信息时数据库出错!" when the birth date cannot.
IndividualChild ChooseChild(Database &db, const QString &typedNumber, const QDate &today);

// The child's standard: the YYbz row of the age, the boys' or the girls' four
// sex-dependent values by the sex. Nothing when the age is unknown or has no row, or the
// sex is neither "男" nor "女". Stops with "查询数据库出错！" when YYbz cannot be read.
std::optional<NutrientStandards> ChildStandards(Database &db, const IndividualChild &child);
