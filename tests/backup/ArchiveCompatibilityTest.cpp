// Archives of the program read by other tools, and an archive of the zip tool restored.
#include "BackupFixture.h"
#include "backup/BackupArchive.h"
#include "backup/DatabaseBackup.h"
#include "backup/DatabaseRestore.h"

#include <QProcess>

namespace {

struct ToolRun {
    int exitCode = -1;
    QString output;
};

// Waits up to 30 seconds. A timeout returns the default ToolRun with exitCode -1 and no output,
// and a crash also reports -1, so either fails the exit-code checks. Output and errors are merged
// so a failure prints both.
ToolRun run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    if (!p.waitForFinished(30000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

class ArchiveCompatibility : public ProgramDir {};

TEST_F(ArchiveCompatibility, UnzipAndPythonReadTheProgramsArchive)
{
    QTemporaryDir target;
    const QString archive = target.filePath(QStringLiteral("b1"));
    WriteBackup(dm->db(), archive);

    // unzip -t tests every entry without extracting it.
    const ToolRun unzip = run(QStringLiteral("unzip"), {QStringLiteral("-t"), archive});
    EXPECT_EQ(unzip.exitCode, 0) << unzip.output.toStdString();
    EXPECT_TRUE(unzip.output.contains(QStringLiteral("testing: Nutrition.mdb")));
    EXPECT_TRUE(unzip.output.contains(QStringLiteral("No errors detected")));

    // The script checks that the archive holds a single entry and that it is deflated. It also
    // checks that the entry's data does not begin with the SQLite header, so the database is
    // archived as the encrypted file on disk.
    const ToolRun python = run(QStringLiteral("python3"), {QStringLiteral("-c"), QStringLiteral(R"(
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
assert z.testzip() is None
info = z.infolist()
assert [i.filename for i in info] == ['Nutrition.mdb'], info
assert info[0].compress_type == zipfile.ZIP_DEFLATED
data = z.read('Nutrition.mdb')
assert len(data) == info[0].file_size and not data.startswith(b'SQLite format 3')
print('ok', len(data))
)"), archive});
    EXPECT_EQ(python.exitCode, 0) << python.output.toStdString();
    // The entry's size must equal the database file's size.
    EXPECT_EQ(python.output.trimmed(), QStringLiteral("ok %1").arg(QFileInfo(databasePath()).size()));
}

TEST_F(ArchiveCompatibility, AnArchiveOfTheZipToolRestores)
{
    QTemporaryDir source;
    const QString copy = source.filePath(QStringLiteral("Nutrition.mdb"));
    WriteSmallDatabase(copy, 7);
    const QString archive = source.filePath(QStringLiteral("备份.zip"));
    // -j stores the file under its base name, Nutrition.mdb, and -q keeps the tool's output short.
    const ToolRun zip = run(QStringLiteral("zip"), {QStringLiteral("-j"), QStringLiteral("-q"), archive, copy});
    ASSERT_EQ(zip.exitCode, 0) << zip.output.toStdString();

    DatabaseRestore restore(*dm);
    restore.run(archive);
    // The seven children of the zipped database replace the fixture's twenty.
    EXPECT_EQ(children(), 7);
}

}  // namespace
