/*
 * Start-up tests check three things: the splash wait lets the event loop run, Qt's own dialog
 * texts are in Chinese once the translations are installed, and the help command shows the shipped
 * page in the program's window. HelpTest logs in an administrator and gives each test a fake
 * context and a temporary database. The fake records message boxes and the files handed to the
 * opener, and its failWith makes the opener fail.
 */
#include "app/Operators.h"
#include "app/QtTranslations.h"
#include "app/SplashWindow.h"
#include "app/StartUp.h"
#include "app/TMainxifrm.h"
#include "app/THelpFrm.h"
#include "support/FakeContext.h"
#include "support/TempDatabase.h"
#include "support/TestDirs.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

TEST(StartUp, TheSplashWaitKeepsTheEventLoopRunningWhileThePictureIsShown)
{
    Program program(programDir());
    // 300 ms gives the 20 ms ticker about 15 chances to fire. At least 5 ticks are required, and
    // the elapsed time is allowed 10 ms of slack.
    program.splashMilliseconds = 300;
    bool shownDuringWait = false;
    int timersDuringWait = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        ++timersDuringWait;
        // The splash is recognised as a visible top-level QLabel of 446 by 290.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<QLabel *>(w) && w->isVisible() && w->size() == QSize(446, 290))
                shownDuringWait = true;
    });
    ticker.start(20);
    QElapsedTimer clock;
    clock.start();
    const auto splash = program.showSplash();
    EXPECT_GE(clock.elapsed(), 290);
    EXPECT_TRUE(shownDuringWait);
    EXPECT_GE(timersDuringWait, 5);  // a blocking sleep would let none through
    EXPECT_TRUE(splash->isVisible());
}

TEST(StartUp, QtsOwnDialogsSpeakChinese)
{
    ASSERT_TRUE(InstallQtChineseTranslations());
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Ok)->text(), "确定");
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), "取消");
    EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text(), "保存");

    QFileDialog files(nullptr, QStringLiteral("保存为PDF"), QDir::tempPath());
    // The non-native dialog is built from Qt's widgets, so its labels come from the installed
    // translations.
    files.setOption(QFileDialog::DontUseNativeDialog);
    QStringList labels;
    for (const QLabel *l : files.findChildren<QLabel *>())
        labels << l->text();
    EXPECT_TRUE(labels.contains("查找范围：")) << labels.join(" | ").toStdString();
    EXPECT_EQ(QAbstractFileIconProvider().type(QFileInfo(QDir::tempPath())), "文件夹");

    QPrinter printer;
    QPrintPreviewDialog preview(&printer);
    QStringList tips;
    // Tooltips of the preview's toolbar actions carry the translated names; separators and actions
    // without tips are skipped.
    for (const QToolBar *bar : preview.findChildren<QToolBar *>())
        for (const QAction *a : bar->actions())
            if (!a->isSeparator() && !a->toolTip().isEmpty())
                tips << a->toolTip();
    EXPECT_TRUE(tips.contains("打印")) << tips.join(" | ").toStdString();
    EXPECT_TRUE(tips.contains("放大")) << tips.join(" | ").toStdString();
    EXPECT_TRUE(tips.contains("上一页")) << tips.join(" | ").toStdString();
}

class HelpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CurrentOperator() = LoggedInOperator{};
        CurrentOperator().account = QStringLiteral("001");
        CurrentOperator().type = 1;
    }
    FakeContext fake{programDir()};
    TempDatabase data;
};

TEST_F(HelpTest, TheHelpCommandShowsTheShippedPageInTheProgramsOwnWindow)
{
    Program program(programDir());
    program.createMainWindows();
    program.mainWindow()->runCommand(Command::Help);
    THelpFrm *help = program.helpWindow();
    // On failure, the text of the last message box is printed.
    EXPECT_TRUE(fake.messages->boxes.isEmpty()) << fake.messages->last().toStdString();
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->windowTitle(), "帮助");
    const QString text = help->browser()->toPlainText();
    for (const char *part : {"基本信息维护", "升班转园管理", "食物信息维护", "食谱模板", "推荐食谱", "营养素查询",
                             "操作员信息维护", "保存PDF"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
    // Showing the page in the program's window hands nothing to the opener.
    EXPECT_TRUE(fake.opener->opened.isEmpty());

    // The browser button hands the page on; without a browser the message is the program's own.
    help->browserButton()->click();
    // The opener receives the absolute path under the program directory.
    EXPECT_EQ(fake.opener->opened, QStringList{QDir(programDir()).filePath("help/index.html")});
    fake.opener->failWith = QStringLiteral("xdg-open: no method available for opening 'index.html'");
    help->browserButton()->click();
    // The opener's own error text is not shown; the message names the file instead.
    EXPECT_EQ(fake.messages->texts(),
              QStringList{QStringLiteral("无法打开帮助文件：%1").arg(QDir(programDir()).filePath("help/index.html"))});
}

TEST_F(HelpTest, AMissingPageIsNamedInChinese)
{
    QTemporaryDir empty;
    // An empty program directory has no help page.
    Program program(empty.path());
    program.createMainWindows();
    program.mainWindow()->runCommand(Command::Help);
    ASSERT_EQ(fake.messages->boxes.size(), 1);
    EXPECT_EQ(fake.messages->boxes[0].caption, "提示");
    EXPECT_EQ(fake.messages->boxes[0].text, QStringLiteral("无法打开帮助文件：%1").arg(QDir(empty.path()).filePath("help/index.html")));
    // The help window stays hidden when the page is missing.
    EXPECT_FALSE(program.helpWindow()->isVisible());
    EXPECT_TRUE(fake.opener->opened.isEmpty());
}

}  // namespace
