#pragma once
// The child's latest examination beside the intake of the individual analysis: the age
// key, height and weight, the growth grades and the haemoglobin judgement, as labelled
// lines for the window's panel and the report. A worrying value (a low band, a grade below
// the middle, a high weight-for-height, abnormal haemoglobin) is marked.
#include "health/Examination.h"

#include <QList>
#include <QString>
#include <optional>

class Database;

inline const char *kLatestExaminationFailedText = "体检信息显示出错！";
inline const char *kNoExaminationText = "暂无体检记录";

// The examination of the child with the latest date (the last stored among equal dates);
// nothing when the child has none. Stops with "体检信息显示出错！" when TGFY cannot be read.
std::optional<ExaminationRecord> LatestExamination(Database &db, const QString &childNumber);

struct ExaminationLine {
    QString label;  // "身高别体重"
    QString value;  // "中", "105.2 cm", "118 g/L 正常"; empty when not recorded
    bool worrying = false;
};
// 体检日期, 年龄 (with the age key), 身高, 体重, 身高评价, 体重评价, 年龄别身高, 年龄别体重,
// 身高别体重, 血色素; empty without an examination.
QList<ExaminationLine> ExaminationLines(const std::optional<ExaminationRecord> &examination);
// The lines on one line of text for the report ("体检日期 2026-02-10；年龄 4岁2个月 …"), or
// "暂无体检记录".
QString ExaminationSummary(const std::optional<ExaminationRecord> &examination);
