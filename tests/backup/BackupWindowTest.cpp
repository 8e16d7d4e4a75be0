// The backup window in its two modes, driven like a user through the seams.
#include "BackupFixture.h"
#include "backup/BackupPathFile.h"
#include "backup/TDataBackupfrm.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Builds on ProgramDir, which supplies the dir, fake, addChildren and children the tests use; one
// window w lives through a whole test, so hiding and reopening it shows what a new showing resets.
class BackupWindow : public ProgramDir {
protected:
    // The caption is set before show() because the window is expected to choose its mode, its
    // visible groups and the proposed archive from the caption at the moment it is shown.
    void open(const QString &caption)
    {
        w.setWindowTitle(caption);
        w.show();
    }

    TDataBackupfrm w;
};

TEST_F(BackupWindow, TheCaptionDecidesTheModeAndEveryShowingClearsTheFields)
{
    open(QStringLiteral("数据备份"));
    EXPECT_TRUE(w.backupMode());
    EXPECT_TRUE(w.backupGroup()->isVisible());
    EXPECT_FALSE(w.restoreGroup()->isVisible());
    EXPECT_FALSE(w.warningGroup()->isVisible());
    EXPECT_EQ(w.size(), QSize(442, 388));
    w.destinationField()->setText(QStringLiteral("/x"));
    w.fileNameField()->setText(QStringLiteral("b"));
    w.hide();

    // With a last backup path stored under the program directory, both the restore caption and a
    // caption that is itself a path must open restore mode with the stored path in the archive
    // field.
    WriteLastBackupPath(dir.path(), QStringLiteral("/备份/b1"));
    for (const char *caption : {"数据恢复", "/备份/b1"}) {
        open(QString::fromUtf8(caption));
        EXPECT_FALSE(w.backupMode()) << caption;
        EXPECT_FALSE(w.backupGroup()->isVisible());
        EXPECT_TRUE(w.restoreGroup()->isVisible());
        EXPECT_TRUE(w.warningGroup()->isVisible());
        EXPECT_EQ(w.archiveField()->text(), QStringLiteral("/备份/b1"));
        w.hide();
    }
    // Back in backup mode, the text typed before hiding and the archive proposed in restore mode
    // are all empty again.
    open(QStringLiteral("数据备份"));
    EXPECT_TRUE(w.destinationField()->text().isEmpty());
    EXPECT_TRUE(w.fileNameField()->text().isEmpty());
    EXPECT_TRUE(w.archiveField()->text().isEmpty());
}

TEST_F(BackupWindow, TheNameFieldRefusesTheDotKeyButKeepsAPastedDot)
{
    open(QStringLiteral("数据备份"));
    w.fileNameField()->setFocus();
    // Typed key by key, the dot and the slash are dropped, so "b1.zip/x" becomes "b1zipx"; the
    // paste below goes around that key filter and keeps the dot.
    QTest::keyClicks(w.fileNameField(), QStringLiteral("b1.zip/x"));
    EXPECT_EQ(w.fileNameField()->text(), QStringLiteral("b1zipx"));
    w.fileNameField()->clear();
    QApplication::clipboard()->setText(QStringLiteral("b1.zip"));
    w.fileNameField()->paste();
    EXPECT_EQ(w.fileNameField()->text(), QStringLiteral("b1.zip"));
}

TEST_F(BackupWindow, BackupThenRestoreEndsTheProgram)
{
    QTemporaryDir target;
    open(QStringLiteral("数据备份"));
    fake.files->directories = {target.path()};
    w.chooseDirectoryButton()->click();
    EXPECT_EQ(w.destinationField()->text(), target.path());
    // insert() puts the text in without key events, so the key filter never sees it.
    w.fileNameField()->insert(QStringLiteral("周五"));  // as an input method types it
    fake.messages->answers = {true};
    w.startButton()->click();
    // The archive is the chosen directory joined with the typed name, with nothing appended.
    const QString archive = target.filePath(QStringLiteral("周五"));
    EXPECT_EQ(fake.messages->texts(),
              (QStringList{QStringLiteral("备份数据到 %1?").arg(archive), QStringLiteral("已经备份成功，请妥善保存")}));
    EXPECT_TRUE(w.isVisible());  // open for another backup
    w.hide();

    // Three children are added after the backup; the count of 20 expected once the restore is done
    // leaves them out.
    addChildren(3);
    int ended = 0;
    w.setRestoredHandler([&] { ++ended; });
    open(QStringLiteral("数据恢复"));
    EXPECT_EQ(w.archiveField()->text(), archive);  // proposed from the last backup
    fake.messages->clear();
    QString captionDuringRestore;
    // Records the caption at the moment the second box is shown, so the caption set while
    // restoring can be checked after the click returns.
    fake.messages->onShow = [&](const RecordedBox &) {
        if (captionDuringRestore.isEmpty() && fake.messages->boxes.size() == 2)
            captionDuringRestore = w.windowTitle();
    };
    fake.messages->answers = {true};
    w.startButton()->click();
    EXPECT_EQ(fake.messages->texts(), (QStringList{QStringLiteral("您确定要恢复备份吗? 备份数据将覆盖原数据！"),
                                                   QStringLiteral("恢复备份正确完成,程序将自动退出,请重新登陆！")}));
    EXPECT_EQ(captionDuringRestore, archive);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(children(), 20);
}

TEST_F(BackupWindow, AFailedRestoreKeepsTheWindowOpenWithTheArchiveAsCaption)
{
    QTemporaryDir source;
    const QString archive = source.filePath(QStringLiteral("x"));
    WriteZip(archive, {{QStringLiteral("readme.txt"), QByteArray("x")}});
    int ended = 0;
    w.setRestoredHandler([&] { ++ended; });
    open(QStringLiteral("数据恢复"));
    fake.files->openPaths = {archive};
    w.browseButton()->click();
    EXPECT_EQ(w.archiveField()->text(), archive);
    fake.messages->answers = {true};
    w.startButton()->click();
    // mid(1) skips the confirmation question; a zip holding only a readme is then refused, and the
    // failure neither calls the handler nor changes the 20 children.
    EXPECT_EQ(fake.messages->texts().mid(1), (QStringList{QStringLiteral("      您所选的备份不是准确的备份!          "),
                                                          QStringLiteral("恢复备份失败！")}));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), archive);
    EXPECT_FALSE(w.backupMode());
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(children(), 20);
}

}  // namespace
