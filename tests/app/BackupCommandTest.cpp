// The main window's backup commands: restore beside the main window, and a completed
// restore ends the program.
#include "app/Operators.h"
#include "app/StartUp.h"
#include "app/TMainxifrm.h"
#include "backup/DatabaseBackup.h"
#include "backup/TDataBackupfrm.h"
#include "data/TfrmDM.h"
#include "support/DatabaseFixtures.h"
#include "support/FakeContext.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Backs up a six-student database and then deletes the students, so a count of 6 afterwards can
// only come from the restore.
TEST(BackupCommands, ACompletedRestoreFromTheMenuEndsTheProgram)
{
    QTemporaryDir dir;
    FakeContext fake(dir.path());
    WriteSmallDatabase(TfrmDM::databasePathFor(dir.path()), 6);
    Program program(dir.path());
    ASSERT_TRUE(program.openDatabase());
    const QString archive = dir.filePath(QStringLiteral("b1"));
    WriteBackup(program.dataModule()->db(), archive);
    program.dataModule()->db().exec(QStringLiteral("delete from StudentInfo"));

    // An operator is logged in before the main windows are created; it is reset at the end so
    // later tests start with none.
    CurrentOperator() = LoggedInOperator{QStringLiteral("001"), QString(), QStringLiteral("管理员"), 1};
    program.createMainWindows();
    program.mainWindow()->show();
    program.mainWindow()->runCommand(Command::Restore);
    auto *window = program.mainWindow()->findChild<TDataBackupfrm *>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("数据恢复"));

    window->archiveField()->setText(archive);
    // The fake answers yes to the restore's question.
    fake.messages->answers = {true};
    window->startButton()->click();
    EXPECT_EQ(fake.messages->last(), QStringLiteral("恢复备份正确完成,程序将自动退出,请重新登陆！"));
    // Processing events lets work posted by the completed restore run before the main window is
    // checked.
    QApplication::processEvents();
    EXPECT_FALSE(program.mainWindow()->isVisible());
    EXPECT_EQ(program.dataModule()->db().scalar(QStringLiteral("select count(*) from StudentInfo")).toInt(), 6);
    program.end();
    CurrentOperator() = LoggedInOperator{};
}

}  // namespace
