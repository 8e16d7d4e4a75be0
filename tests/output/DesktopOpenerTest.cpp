/*
 * Runs DesktopOpener against small shell scripts that take the launcher's place. open must pass
 * the path as one argument and throw std::runtime_error on failure. The error carries the
 * launcher's stderr, or the file and exit code when the launcher prints nothing, or the launcher
 * path when it cannot start. open must also return while a launcher is still running.
 */
#include "output/DesktopOpener.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <signal.h>

namespace {

// A launcher stand-in: a shell script with the given body.
QString script(const QTemporaryDir &dir, const QString &name, const QByteArray &body)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("#!/bin/sh\n" + body + "\n");
    f.close();
    // Owner read, write and execute, so the script can be run as the launcher.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Gives the message of the runtime_error that open throws, or "(no failure)" when open returns
// normally.
std::string failureOf(DesktopOpener &opener, const QString &path)
{
    try {
        opener.open(path);
    } catch (const std::runtime_error &e) {
        return e.what();
    }
    return "(no failure)";
}

TEST(DesktopOpener, ReportsTheLaunchersOwnMessageWhenItFails)
{
    QTemporaryDir dir;
    DesktopOpener opener(script(dir, "open", "echo \"xdg-open: no method available for opening '$1'\" >&2; exit 3"));
    EXPECT_EQ(failureOf(opener, "/tmp/a b.xlsx"), "xdg-open: no method available for opening '/tmp/a b.xlsx'");
}

TEST(DesktopOpener, ASilentFailureStillNamesTheFileAndTheExitCode)
{
    QTemporaryDir dir;
    DesktopOpener opener(script(dir, "open", "exit 4"));
    const std::string message = failureOf(opener, "/tmp/x.docx");
    EXPECT_NE(message.find("/tmp/x.docx"), std::string::npos) << message;
    EXPECT_NE(message.find('4'), std::string::npos) << message;
}

TEST(DesktopOpener, AMissingLauncherIsAnError)
{
    DesktopOpener opener("/nonexistent/xdg-open");
    const std::string message = failureOf(opener, "/tmp/x.xlsx");
    EXPECT_NE(message.find("/nonexistent/xdg-open"), std::string::npos) << message;
}

TEST(DesktopOpener, PassesThePathAndReturnsOnSuccess)
{
    QTemporaryDir dir;
    const QString seen = dir.filePath("seen");
    // The script writes its first argument to a file, so the test sees the exact path received,
    // spaces and non-ASCII text included.
    DesktopOpener opener(script(dir, "open", "printf '%s' \"$1\" > '" + seen.toUtf8() + "'"));
    EXPECT_NO_THROW(opener.open("/tmp/幼儿 信息.xlsx"));
    QFile f(seen);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), "/tmp/幼儿 信息.xlsx");
}

TEST(DesktopOpener, DoesNotWaitForALauncherThatKeepsRunning)
{
    QTemporaryDir dir;
    const QString pidFile = dir.filePath("pid");
    // exec makes sleep replace the shell, so the pid written from $$ is the process still running
    // after open returns.
    DesktopOpener opener(script(dir, "open", "echo $$ > '" + pidFile.toUtf8() + "'; exec sleep 5"), 200);
    QElapsedTimer timer;
    timer.start();
    EXPECT_NO_THROW(opener.open("/tmp/x.xlsx"));
    // The script sleeps 5 s, so finishing under 3 s shows that open did not wait for it.
    EXPECT_LT(timer.elapsed(), 3000);

    // The launcher stand-in is still running: end it.
    QFile f(pidFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const pid_t pid = f.readAll().trimmed().toInt();
    ASSERT_GT(pid, 0);
    EXPECT_EQ(::kill(pid, SIGTERM), 0);
}

}  // namespace
