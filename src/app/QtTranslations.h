#pragma once
// Qt's own Chinese texts (qtbase_zh_CN from the system's Qt translations), so the standard
// dialogs, buttons and the print preview speak the program's language.
#include <QString>

// The folder searched: Qt's translations folder.
QString QtTranslationsFolder();

// Installs qtbase_zh_CN once for the application's life; false when it is not found.
bool InstallQtChineseTranslations(const QString &folder = QtTranslationsFolder());
