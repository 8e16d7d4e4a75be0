/*
 * Checks where exports are kept and how old ones are cleared. ExportsFolder must give an existing
 * "导出" folder directly inside the user's cache location. RemoveFilesOlderThan must delete plain
 * and hidden files older than the limit in days from the given folder, keep newer files and
 * subfolders, and return how many it removed.
 */
#include "output/CacheFolders.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void writeFile(const QString &path, const QDateTime &modified)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    // Flushed before the time is set, so the pending byte is not written at close, which would
    // move the modification time again.
    ASSERT_TRUE(f.flush());
    ASSERT_TRUE(f.setFileTime(modified, QFileDevice::FileModificationTime));
}

TEST(CacheFolders, ExportsLiveInTheProgramsOwnFolderBelowTheUsersCache)
{
    const QString folder = ExportsFolder();
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(QFileInfo(folder).fileName(), "导出");
    EXPECT_EQ(QFileInfo(QFileInfo(folder).absolutePath()).absoluteFilePath(),
              QFileInfo(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).absoluteFilePath());
}

TEST(CacheFolders, OnlyFilesOlderThanTheLimitAreRemoved)
{
    QTemporaryDir dir;
    const QDateTime now = QDateTime::currentDateTime();
    writeFile(dir.filePath("幼儿基本信息-a.xlsx"), now.addDays(-8));
    // Just inside the limit: a minute short of 7 days old, so it stays.
    writeFile(dir.filePath("幼儿体检信息-b.xlsx"), now.addDays(-7).addSecs(60));
    writeFile(dir.filePath("食物模版-c.xlsx"), now.addSecs(-5));
    writeFile(dir.filePath(".hidden-old"), now.addDays(-30));
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    writeFile(dir.filePath("sub/old.xlsx"), now.addDays(-30));

    // Two go: the 8-day file and the hidden 30-day file. The file in sub is not reached, and a
    // missing folder gives 0.
    EXPECT_EQ(RemoveFilesOlderThan(dir.path(), now, 7), 2);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"幼儿体检信息-b.xlsx", "食物模版-c.xlsx"}));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("sub/old.xlsx")));
    EXPECT_EQ(RemoveFilesOlderThan(dir.filePath("missing"), now, 7), 0);
}

}  // namespace
