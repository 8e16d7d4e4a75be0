// The reader of the shipped tables: quoted fields holding the separator, doubled quotes
// and line breaks, and the line ends and byte-order mark of files written elsewhere.
#include "data/Csv.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Writes the bytes to t.csv in a fresh temporary folder and reads the file back. A failed write is
// only recorded, so the read still runs.
CsvTable Read(const QByteArray &bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.csv"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    f.close();
    return ReadCsvFile(path);
}

TEST(CsvReader, QuotedFieldsKeepCommasDoubledQuotesAndLineBreaks)
{
    // Each case gives raw bytes and the header and rows they must yield. The last case ignores the
    // byte-order mark, splits the quoted header only at unquoted commas and drops the empty CR LF
    // line.
    const struct {
        const char *what;
        QByteArray bytes;
        QStringList header;
        QVector<QStringList> rows;
    } cases[] = {
        {"comma inside quotes", "id,name\n01,\"大米,粳\"\n", {"id", "name"}, {{"01", "大米,粳"}}},
        {"doubled quotes inside a word", "id,name\n01,\"称\"\"标一\"\"米\"\n", {"id", "name"}, {{"01", "称\"标一\"米"}}},
        {"a field that is one quote", "a,b\n\"\"\"\",x\n", {"a", "b"}, {{"\"", "x"}}},
        {"doubled quote before the closing one", "a,b\n\"x\"\"\",\"\"\"y\"\n", {"a", "b"}, {{"x\"", "\"y"}}},
        {"empty quoted and unquoted fields", "a,b,c\n\"\",,\"\"\n", {"a", "b", "c"}, {{"", "", ""}}},
        {"line break inside quotes", "a,b\n\"第一行\n第二行\",y\n2,z\n", {"a", "b"},
         {{"第一行\n第二行", "y"}, {"2", "z"}}},
        {"CR LF inside quotes is kept", "a,b\r\n\"上\r\n下\",y\r\n", {"a", "b"}, {{"上\r\n下", "y"}}},
        {"everything in one field", "a,b\n\"x, \"\"y\"\"\n,z\",end", {"a", "b"}, {{"x, \"y\"\n,z", "end"}}},
        {"quoted header, BOM and CR LF ends", "\xEF\xBB\xBF\"id\",\"名,称\"\r\n1,2\r\n\r\n3,4\r\n", {"id", "名,称"},
         {{"1", "2"}, {"3", "4"}}},
    };
    for (const auto &c : cases) {
        const CsvTable t = Read(c.bytes);
        EXPECT_EQ(t.header, c.header) << c.what;
        EXPECT_EQ(t.rows, c.rows) << c.what;
    }
}

TEST(CsvReader, ARowOfTheWrongWidthNamesTheFile)
{
    // A comma outside quotes is a separator: three fields under a header of two.
    for (const QByteArray &bytes : {QByteArray("a,b\n1,2\n\"1\",2,3\n"), QByteArray("a,b\n\"1\"\",2\"\n")}) {
        // In the second input, "1"",2" is a single quoted field, 1",2, because the doubled quote
        // stays inside the quotes. One field under a header of two is refused as well.
        try {
            Read(bytes);
            ADD_FAILURE() << "accepted " << bytes.constData();
        } catch (const std::runtime_error &e) {
            // The error text has to name the file.
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("t.csv"))) << e.what();
        }
    }
    // A file that does not exist throws the same exception type.
    EXPECT_THROW(ReadCsvFile(QStringLiteral("/nonexistent/t.csv")), std::runtime_error);
}

}  // namespace
