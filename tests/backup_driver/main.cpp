// Drives backup and restore for tests/backup_kill.sh, which kills it at chosen stages.
//
//   backup_driver init    DIR CHILDREN       a database with CHILDREN children, five examinations each
//   backup_driver add     DIR CHILDREN       more children, committed
//   backup_driver backup  DIR ARCHIVE [STAGE] the backup of the window's "开始" (answer: yes)
//   backup_driver restore DIR ARCHIVE [STAGE] the restore of the window's "开始" (answer: yes)
//   backup_driver check   DIR                prints "<state> damaged=<0|1> children=<n>" (full check)
//
// STAGE names a stage of BackupProgress.h; with the suffix ":mid" the driver stops at the
// first report of that stage between 0 and 100 %. There it prints "PAUSED <stage> <percent>"
// and waits to be killed.
#include "backup/BackupCommands.h"
#include "backup/DatabaseRestore.h"
#include "data/AppContext.h"
#include "data/DatabaseFile.h"
#include "data/Messages.h"
#include "data/TfrmDM.h"
#include "support/DatabaseFixtures.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdio>
#include <unistd.h>

namespace {

class YesMessages : public IMessageBoxes {
public:
    bool show(BoxKind, const QString &, const QString &text) override
    {
        std::fprintf(stderr, "%s\n", text.toUtf8().constData());
        return true;
    }
    Answer askYesNoCancel(const QString &, const QString &text) override
    {
        std::fprintf(stderr, "%s\n", text.toUtf8().constData());
        return Answer::Yes;
    }
};

BackupObserver pauseAt(const QString &wanted)
{
    if (wanted.isEmpty())
        return {};
    const bool mid = wanted.endsWith(QLatin1String(":mid"));
    const QString stage = mid ? wanted.chopped(4) : wanted;
    return [stage, mid](const QString &reported, int percent) {
        if (reported != stage || (mid && (percent <= 0 || percent >= 100)))
            return;
        std::printf("PAUSED %s %d\n", reported.toUtf8().constData(), percent);
        std::fflush(stdout);
        for (;;)
            ::pause();
    };
}

void addChildren(Database &db, int from, int count)
{
    Transaction tx(db);
    Statement child = db.prepare(QStringLiteral(
        "insert into StudentInfo (编号, 幼儿姓名, 班级类别, 状态, 家庭住址) values (?, ?, '中1', 1, ?)"));
    Statement exam = db.prepare(QStringLiteral("insert into TGFY (编号, TJRQ, TZ, SG, age) values (?, ?, ?, ?, '0403')"));
    for (int i = from; i < from + count; ++i) {
        const QString code = QString::number(i).rightJustified(5, u'0');
        child.reset();
        child.bindAll({code, QStringLiteral("幼儿%1").arg(i), QStringLiteral("某市某区某路%1号").arg(i).repeated(4)});
        child.run();
        for (int k = 1; k <= 5; ++k) {
            exam.reset();
            exam.bindAll({code, QStringLiteral("2025-0%1-15").arg(k), 16.5 + k * 0.3, 103.5 + k});
            exam.run();
        }
    }
    tx.commit();
}

int usage()
{
    std::fprintf(stderr, "usage: backup_driver init|add|backup|restore|check DIR [...]\n");
    return 2;
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.size() < 2)
        return usage();
    const QString command = args.at(0);
    const QString dir = QFileInfo(args.at(1)).absoluteFilePath();
    const QString database = TfrmDM::databasePathFor(dir);

    auto context = std::make_unique<AppContext>();
    context->messages = std::make_unique<YesMessages>();
    context->programDir = dir;
    AppContext::install(std::move(context));

    try {
        if (command == QLatin1String("init") && args.size() == 3) {
            WriteSmallDatabase(database, 0);
            TfrmDM dm(database);
            addChildren(dm.db(), 1, args.at(2).toInt());
            return 0;
        }
        if (command == QLatin1String("add") && args.size() == 3) {
            TfrmDM dm(database);
            const int have = dm.db().scalar(QStringLiteral("select count(*) from StudentInfo")).toInt();
            addChildren(dm.db(), have + 1, args.at(2).toInt());
            return 0;
        }
        if (command == QLatin1String("check")) {
            DatabaseFileReport report = OpenDatabaseFile(database, TfrmDM::databasePassword(), IntegrityCheck::Full);
            const int children =
                report.usable() ? report.db->scalar(QStringLiteral("select count(*) from StudentInfo")).toInt() : -1;
            std::printf("%s damaged=%d children=%d\n", report.usable() ? "ok" : "unusable", int(report.damaged), children);
            return report.usable() && !report.damaged ? 0 : 1;
        }
        if ((command == QLatin1String("backup") || command == QLatin1String("restore")) && args.size() >= 3) {
            const QString archive = QFileInfo(args.at(2)).absoluteFilePath();
            const BackupObserver observer = pauseAt(args.value(3));
            TfrmDM dm(database);
            if (command == QLatin1String("backup"))
                return StartBackup(QFileInfo(archive).absolutePath(), QFileInfo(archive).fileName(), observer) ? 0 : 1;
            if (!ConfirmRestore(archive))
                return 1;
            DatabaseRestore restore(dm);
            restore.observer = observer;
            RestoreFromArchive(archive, restore);
            return 0;
        }
    } catch (const StopOperation &) {
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return usage();
}
