/*
 * Finds the help page relative to the program directory and checks that it is a readable file
 * before handing it to the context's opener. Every failure stops with the same message carrying
 * the native path.
 */
#include "HelpPage.h"

#include "data/AppContext.h"
#include "data/Messages.h"

#include <QDir>
#include <QFileInfo>

QString HelpPagePath(const QString &programDir)
{
    return QDir(programDir).filePath(QStringLiteral("help/index.html"));
}

namespace {
[[noreturn]] void stopUnavailable(const QString &path)
{
    StopWith(QString::fromUtf8(kHelpUnavailableText).arg(QDir::toNativeSeparators(path)));
}
}  // namespace

void CheckHelpPage(const QString &path)
{
    const QFileInfo page(path);
    if (!page.isFile() || !page.isReadable())
        stopUnavailable(path);
}

void OpenHelpInBrowser(const QString &path)
{
    CheckHelpPage(path);
    try {
        ctx().opener->open(path);
    } catch (const std::exception &) {
        stopUnavailable(path);
    }
}
