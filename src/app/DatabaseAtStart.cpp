/*
 * Opens the program's database at start-up. It creates a fresh database when the file is absent,
 * then opens it with a quick integrity check and turns the report into messages for the user. An
 * unusable file ends with an error and nullptr, while a damaged but usable file or a read-only
 * file only produces a warning before the handle is passed to TfrmDM. The helpers in the anonymous
 * namespace format table names and the file path for these messages.
 */
#include "DatabaseAtStart.h"

#include "FirstStart.h"
#include "data/DatabaseFile.h"
#include "data/Messages.h"
#include "data/TfrmDM.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace {

const QString kRestoreAdvice = QStringLiteral(
    "如有备份，请将此文件移到别处保存后重新启动程序（程序将建立新的空数据库），"
    "再用“系统 → 数据恢复 → 恢复备份”恢复最近的备份。");

// The tables a user recognises, by what they hold.
QString describedTable(const QString &table)
{
    // Tables missing from this map are shown by their raw name.
    static const QHash<QString, QString> names = {
        {QStringLiteral("StudentInfo"), QStringLiteral("幼儿信息")},
        {QStringLiteral("TGFY"), QStringLiteral("体检记录")},
        {QStringLiteral("FoodNutrition"), QStringLiteral("食物成分")},
        {QStringLiteral("MenuTemplate"), QStringLiteral("食谱模板")},
        {QStringLiteral("YYbz"), QStringLiteral("营养标准")},
        {QStringLiteral("Operator"), QStringLiteral("操作员")},
        {QStringLiteral("renshu"), QStringLiteral("就餐人数")},
        {QStringLiteral("food"), QStringLiteral("消费记录")},
    };
    const QString what = names.value(table);
    // "YYbz" becomes "营养标准(YYbz)", while "cood" stays "cood".
    return what.isEmpty() ? table : QStringLiteral("%1(%2)").arg(what, table);
}

QString tableList(const QStringList &tables)
{
    QStringList described;
    for (const QString &t : tables)
        described << describedTable(t);
    return described.join(QStringLiteral("、"));
}

QString fileLine(const QString &path)
{
    // The path is made absolute and uses native separators, so the user can find the file named in
    // the message.
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

}  // namespace

std::unique_ptr<TfrmDM> OpenDatabaseAtStart(const QString &programDir)
{
    const QString path = TfrmDM::databasePathFor(programDir);
    // The question is only asked when the data folder is missing; an existing folder without the
    // file gets a new database without asking.
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir()
        && !AskYesNo(QStringLiteral("未找到数据库，是否创建新的空数据库？")))
        return nullptr;
    if (!QFileInfo::exists(path)) {
        // Any exception from the creation is shown to the user and ends start-up with nullptr.
        try {
            CreateNewDatabase(path, QDir(programDir).filePath(QStringLiteral("reference")));
        } catch (const std::exception &e) {
            ShowError(QString::fromUtf8(e.what()));
            return nullptr;
        }
    }

    DatabaseFileReport report = OpenDatabaseFile(path, TfrmDM::databasePassword(), IntegrityCheck::Quick);
    // The engine's message goes only to the log, and the user sees the described state, the path
    // and the unreadable tables.
    if (!report.usable()) {
        if (!report.engineMessage.isEmpty())
            qWarning("%s: %s", qPrintable(path), qPrintable(report.engineMessage));
        QString text = DatabaseFileProblem(report.state) + QStringLiteral("：\n") + fileLine(path) + u'\n';
        if (!report.damagedTables.isEmpty())
            text += QStringLiteral("无法读取的表：") + tableList(report.damagedTables) + u'\n';
        text += QStringLiteral("\n该文件未作任何改动，程序将退出。\n") + kRestoreAdvice;
        ShowError(text);
        return nullptr;
    }
    // Damage found by the quick check still lets the program continue, so readable data can be
    // exported.
    if (report.damaged) {
        qWarning("%s: %s", qPrintable(path), qPrintable(report.engineMessage));
        QString text = QStringLiteral("数据库文件已损坏：\n") + fileLine(path) + u'\n';
        if (!report.damagedTables.isEmpty())
            text += QStringLiteral("损坏的表：") + tableList(report.damagedTables) + u'\n';
        text += QStringLiteral("\n请尽快用“系统 → 数据恢复 → 恢复备份”恢复最近的备份。"
                               "在此之前仍可继续使用，把还能读出的数据导出保存。");
        ShowWarning(text);
    }
    if (report.readOnly)
        ShowWarning(QStringLiteral("数据库文件为只读，无法保存修改：\n") + fileLine(path)
                    + QStringLiteral("\n\n可以查看数据，但所做的修改都不能保存。请检查该文件及其所在文件夹的写入权限。"));
    // The open connection is moved out of the report into TfrmDM.
    return std::make_unique<TfrmDM>(path, std::move(report.db));
}
