#pragma once
// The help page shipped below the program's directory, and the two ways it is shown:
// in the program's own help window, or in the desktop's browser.
#include <QString>

// "无法打开帮助文件：%1", %1 the page's path.
inline const char *kHelpUnavailableText = "无法打开帮助文件：%1";

// <programDir>/help/index.html
QString HelpPagePath(const QString &programDir);

// Stops with kHelpUnavailableText unless the page is a readable file.
void CheckHelpPage(const QString &path);

// Opens the page through ctx().opener; when no application takes it, stops with
// kHelpUnavailableText instead of the opener's own output.
void OpenHelpInBrowser(const QString &path);
