/*
 * Installs Qt's own Chinese catalogue through a translator that falls back to a small built-in
 * table for the texts the catalogue lacks. The translator is a child of the application object,
 * and a static pointer keeps later calls from loading it again.
 */
#include "QtTranslations.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// Qt's catalogue plus the few texts it lacks (the type column of the file dialogs).
class ChineseQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override
    {
        // Keys are the context and source text joined by '|'. The disambiguation and plural count
        // play no part in the lookup.
        static const QHash<QByteArray, QString> missing = {
            {"QAbstractFileIconProvider|Folder", QStringLiteral("文件夹")},
            {"QAbstractFileIconProvider|Drive", QStringLiteral("驱动器")},
            {"QAbstractFileIconProvider|File", QStringLiteral("文件")},
            {"QAbstractFileIconProvider|Shortcut", QStringLiteral("快捷方式")},
            {"QAbstractFileIconProvider|Unknown", QStringLiteral("未知")},
        };
        const QString text = QTranslator::translate(context, sourceText, disambiguation, n);
        if (!text.isEmpty())
            return text;
        // An unknown key gives an empty string, which Qt treats as untranslated, so the English
        // text is shown.
        return missing.value(QByteArray(context) + '|' + sourceText);
    }
};

}  // namespace

QString QtTranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool InstallQtChineseTranslations(const QString &folder)
{
    // Only a successful install is remembered, so after a failure a later call tries again.
    static QTranslator *installed = nullptr;
    if (installed)
        return true;
    auto *translator = new ChineseQtTexts(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), folder) ||
        !QCoreApplication::installTranslator(translator)) {
        // A translator that failed to load or install is deleted at once rather than left attached
        // to the application.
        delete translator;
        return false;
    }
    installed = translator;
    return true;
}
