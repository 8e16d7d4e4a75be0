#pragma once
// The day view: every ingredient of the ticked meals of a weekday and age group in one
// list, ordered by meal (and within a meal in the order entered).
#include "Meals.h"
#include "data/Database.h"
#include "output/RowsModel.h"
#include "output/TExcelObject.h"

#include <array>

// Columns aa (the meal's order key), bb (the meal's name), nl, riqi, caiming, pei, zhi, id.
// A row of the never-written table caipu comes first, labelled 早餐. An ingredient whose
// food is gone from the food table shows "(食物已删除)" after its name. Stops with
// "打开早餐表出错，请再查" when the view cannot be read.
Rows LoadDayView(Database &db, const std::array<bool, kMealCount> &ticked, const QString &weekday,
                 const QString &ageGroup);

// The fields the day view offers, titled: 餐次, 年龄, 日期, 菜名, 配料, 克数, 食物编号.
QList<RowsModel::Column> DayViewColumns();
QList<ExcelField> DayViewExportFields();

inline const char *kMenuExportTitle = "菜谱";

// "保存为Excel": the day view's rows under the title "菜谱", opened with the desktop's
// spreadsheet application. Stops with "没有可导出的数据！" when the day has no rows.
QString ExportDayView(const Rows &dayView);
