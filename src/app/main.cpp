/*
 * Starts the application: creates the Qt application, installs Chinese translations, CJK fonts and
 * the default UI font, installs the real context for the program directory, removes old exports
 * and runs Program.
 */
#include "QtTranslations.h"
#include "RealContext.h"
#include "StartUp.h"
#include "data/AppContext.h"
#include "output/CacheFolders.h"
#include "output/SearchableFonts.h"

#include <QApplication>
#include <QFont>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("儿童营养分析"));
    InstallQtChineseTranslations();
    try {
        InstallSearchableCjkFonts(CacheFolder(QStringLiteral("fonts")));
    } catch (const std::exception &) {
        // Without a cache folder the system faces print as they are.
    }
    QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 9));
    const QString programDir = QApplication::applicationDirPath();
    InstallRealContext(programDir);
    // Old exports are judged by the context clock, which InstallRealContext sets up just before.
    RemoveOldExports(ctx().clock->now());
    Program program(programDir);
    return program.run();
}
