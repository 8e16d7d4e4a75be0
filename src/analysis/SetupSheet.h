#pragma once
// "word打印": the set-up of the group analysis written into the word-processor sheet
// 打印模板/word.docx (the period, the age range, the meal coefficients and the whole
// attendance grid), saved as 打印模板/1.docx and opened with the desktop's application.
#include "AttendanceGrid.h"

class DocxSheet;

inline const char *kSetupSheetTemplateMissingText = "未加载打印模板";
inline const char *kNoWordProcessorText = "您没安装word";

// The eleven placeholders ("#date1#" … "#剩余#") and the grid into the second table,
// grid row r and column c into table row r and cell c (hidden rows and columns too).
// Throws std::runtime_error when the second table lacks a cell.
void FillSetupSheet(DocxSheet &sheet, const AttendanceGrid &grid);

// Loads the template below ctx().programDir, fills it, saves 1.docx beside it and opens
// it. Stops with "未加载打印模板" when the template cannot be read, and with "您没安装word"
// when no application opens the saved document. Answers the path of 1.docx.
QString PrintSetupSheet(const AttendanceGrid &grid);
