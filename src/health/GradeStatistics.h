#pragma once
// The grade statistics: how many examinations of the list's last query hold each of the seven
// height or weight grades, written into zpj (row k fills only ak) and read back as seven sums.
#include "ExaminationQuery.h"
#include "GrowthMode.h"

#include <array>

using GradeSums = std::array<double, 7>;  // 下等 ... 上等

// Stops with "请先查询出数据" when the list is empty. Empties zpj and inserts the seven counts of
// the grade column (tzpj for weight, sgpj for height) over the filter's examinations, in one
// transaction: emptying fails with "新统计数据库出错！" (weight) or "更新统计数据库出错！" (height),
// counting or inserting with "查询体检表出错!"; a failure leaves zpj as it was.
void RunGradeStatistics(Database &db, const ExaminationFilter &lastQuery, int listRows, GrowthMode mode);

// The seven sums of zpj in the order a1 ... a7; stops with "查询体检表出错!".
GradeSums ReadGradeSums(Database &db);

// The share of one sum in per cent of all (0 when all are 0).
double GradePercent(const GradeSums &sums, int index);
