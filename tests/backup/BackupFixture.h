/*
 * Shared fixture for the backup tests. ProgramDir writes a database with 20 children into a
 * temporary program directory, opens a TfrmDM on it and binds a fake context to the same
 * directory. WriteZip builds archives entry by entry with libzip. dir is declared before fake and
 * dm, so it is created first and removed last.
 */
#pragma once
// A program directory with a small open database, and archives made to order.
#include "data/TfrmDM.h"
#include "support/DatabaseFixtures.h"
#include "support/FakeContext.h"

#include <QByteArray>
#include <QList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <zip.h>

// Writes a zip archive holding the given entries, in order (names stored as given).
inline void WriteZip(const QString &path, const QList<std::pair<QString, QByteArray>> &entries)
{
    int code = 0;
    // ZIP_TRUNCATE replaces any file already at path.
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(archive, nullptr);
    for (const auto &[name, bytes] : entries) {
        // libzip does not own this buffer and reads it when the archive is closed, so the entries
        // must outlive zip_close. The caller's list does, since it is held by reference for the
        // whole call.
        zip_source_t *source = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        ASSERT_GE(zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8), 0) << zip_strerror(archive);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

class ProgramDir : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteSmallDatabase(databasePath(), 20);
        dm = std::make_unique<TfrmDM>(databasePath());
    }

    QString databasePath() const { return TfrmDM::databasePathFor(dir.path()); }
    QString data1(const QString &name = QString()) const { return dir.filePath(QStringLiteral("data1/") + name); }
    int children() { return dm->db().scalar(QStringLiteral("select count(*) from StudentInfo")).toInt(); }
    void addChildren(int n)
    {
        for (int i = 0; i < n; ++i)
            dm->db().exec(QStringLiteral("insert into StudentInfo (编号, 幼儿姓名) values (?, '新来的')"),
                          {QStringLiteral("9%1").arg(i, 3, 10, QLatin1Char('0'))});
    }
    QStringList data1Files() const { return QDir(data1()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir dir;
    FakeContext fake{dir.path()};
    std::unique_ptr<TfrmDM> dm;
};
