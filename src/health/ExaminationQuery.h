#pragma once
// The filter of the examination list, its statement, and the list's columns. The statistics
// count over the same conditions.
#include "children/SqlStatement.h"
#include "data/Database.h"
#include "output/RowsModel.h"

#include <QDate>
#include <QList>
#include <QString>

struct ExaminationFilter {
    int status = 1;  // 1 现在园, 2 已离园
    bool male = true;
    bool female = true;
    QString name;    // trimmed; exact unless the operator types % himself
    QString classChoice = QStringLiteral("全部");
    bool dateRange = false;  // 选择体检日期
    QDate from, to;
};

// " from TGFY a,StudentInfo b where a.编号=b.编号 and b.状态=? and b.性别 like ? and b.班级类别 like ?
// and b.幼儿姓名 like ?" with the examination dates from ... to when the range is used. Stops with
// "初始时间不能大于截止时间！" when the range ends before it starts.
SqlStatement ExaminationConditions(const ExaminationFilter &filter);
// The list's rows (a.id, the child's number, class, name, sex, birth date, the examination's date,
// measurements, grades, z-scores and age key), by child number and date.
SqlStatement BuildExaminationQuery(const ExaminationFilter &filter);
// Runs the list statement; a database failure stops with "查询幼儿信息时出错!".
Rows RunExaminationQuery(Database &db, const ExaminationFilter &filter);

// The list's columns in order: 编号, 班级类别, 幼儿姓名, 体检日期, 体重, 身高, 坐高, 胸围, 头围, 脐脂, 血色素,
// 牙数, 龋齿, 左眼视力, 右眼视力, 身高评价, 体重评价, and the three z-scores.
QList<RowsModel::Column> ExaminationListColumns();
