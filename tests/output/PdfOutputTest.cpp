/*
 * Tests page setup and PDF writing for report documents. pages() builds a document of numbered
 * paragraphs on the default PageSetup, pdfPages() counts the page objects in a written file, and
 * pdfText() extracts its text with pdftotext. Saving goes either through
 * PrintPreviewReport::savePdf, whose file dialog answers come from the fake context, or through
 * WriteDocumentPdf with an explicit layout. The font tests install the searchable CJK faces and
 * check the LookAlikeCodePoints filter on a character map.
 */
#include "output/CacheFolders.h"
#include "output/PrintPreviewReport.h"
#include "output/ReportPage.h"
#include "output/SearchableFonts.h"
#include "support/FakeContext.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// Each paragraph is one short line, so the paragraph count sets how many pages the layout gives.
// 150 paragraphs are enough for more than one A4 page.
std::unique_ptr<QTextDocument> pages(int paragraphs)
{
    auto doc = std::make_unique<QTextDocument>();
    QString html;
    for (int i = 0; i < paragraphs; ++i)
        html += QStringLiteral("<p>第%1段</p>").arg(i + 1);
    doc->setHtml(html);
    ApplyPage(*doc, PageSetup{});
    return doc;
}

// Returns -1 when the file can't be read or lacks the PDF header, so a missing or non-PDF file
// never matches a page count.
int pdfPages(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pdf = f.readAll();
    if (!pdf.startsWith("%PDF-"))
        return -1;
    // The lookahead skips /Type /Pages, the page tree node, so only the leaf page objects are
    // counted.
    return int(QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s])"))));
}

// The default PageSetup gives A4 portrait with a 15 mm left margin. Applying a landscape setup
// with 2 mm margins then changes the same document's layout.
TEST(PdfOutput, TheDocumentsPageLayoutIsA4WithItsMargins)
{
    const auto doc = pages(1);
    const QPageLayout layout = PageLayoutOf(*doc);
    EXPECT_EQ(layout.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(layout.orientation(), QPageLayout::Portrait);
    EXPECT_NEAR(layout.margins(QPageLayout::Millimeter).left(), 15, 0.01);

    PageSetup wide;
    wide.orientation = QPageLayout::Landscape;
    wide.marginsMm = QMarginsF(2, 2, 2, 2);
    ApplyPage(*doc, wide);
    const QPageLayout landscape = PageLayoutOf(*doc);
    EXPECT_EQ(landscape.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(landscape.orientation(), QPageLayout::Landscape);
    EXPECT_NEAR(landscape.margins(QPageLayout::Millimeter).top(), 2, 0.01);
}

TEST(PdfOutput, SavingWritesEveryPageAndReplacesAnOlderFile)
{
    FakeContext fake;
    QTemporaryDir dir;
    const QString path = dir.filePath("报表.pdf");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    const auto doc = pages(150);
    ASSERT_GT(doc->pageCount(), 1);
    // The fake file dialog hands this path to the next save request.
    fake.files->savePaths << path;
    EXPECT_TRUE(PrintPreviewReport::savePdf(nullptr, "报表", *doc, PageLayoutOf(*doc)));
    EXPECT_EQ(pdfPages(path), doc->pageCount());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"报表.pdf"});
}

TEST(PdfOutput, ANameWithoutSuffixGetsPdfAndCancellingWritesNothing)
{
    FakeContext fake;
    QTemporaryDir dir;
    const auto doc = pages(3);
    // The first save is given a name without a suffix. The second is given an empty path, which
    // savePdf answers with false and without writing anything.
    fake.files->savePaths << dir.filePath("体检表") << QString();
    EXPECT_TRUE(PrintPreviewReport::savePdf(nullptr, "体检表", *doc, PageLayoutOf(*doc)));
    EXPECT_FALSE(PrintPreviewReport::savePdf(nullptr, "体检表", *doc, PageLayoutOf(*doc)));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"体检表.pdf"});
    EXPECT_EQ(pdfPages(dir.filePath("体检表.pdf")), 1);
}

TEST(PdfOutput, AnotherPaperFromThePageSetUpLaysTheDocumentOutAgain)
{
    QTemporaryDir dir;
    const auto doc = pages(150);
    QPageLayout landscape = PageLayoutOf(*doc);
    landscape.setOrientation(QPageLayout::Landscape);
    const QString path = dir.filePath("横向.pdf");
    // The landscape layout goes only to the writer. The writer lays the document out again for
    // that paper, while the document's own layout stays portrait.
    WriteDocumentPdf(*doc, landscape, path);
    // Fewer lines fit on a landscape page.
    EXPECT_GT(pdfPages(path), doc->pageCount());
    EXPECT_EQ(PageLayoutOf(*doc).orientation(), QPageLayout::Portrait);  // the document is unchanged
}

// On a failed start, a timeout after 30 seconds or a nonzero exit, the error text is returned in
// place of the content. That way it shows up in the failing expectation's output.
QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("pdftotext failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(PdfOutput, SavedChineseTextReadsBackAsTypedInEveryFace)
{
    // The test stops here if no face was installed into the cache folder, since the text checks
    // would mean nothing without them.
    ASSERT_FALSE(InstallSearchableCjkFonts(CacheFolder(QStringLiteral("fonts"))).isEmpty());
    // 儿 小 日 父 母 一 share their glyphs with radicals of lower code points; digits beside
    // Latin letters are swapped for other glyphs by the faces' own substitutions.
    const QStringList lines = {
        QStringLiteral("幼儿 小班 星期一 日期 父亲 母亲"),
        QStringLiteral("身高105.5cm VA(μgRE) 2026-03-07"),
        QStringLiteral("入园日期 中班 大班 儿童健康体检表"),
    };
    QTextDocument doc;
    QString html;
    // Each line is written four times: plain and bold in the body face, then bold and plain in the
    // serif face. That is why each line must read back exactly four times.
    for (const QString &line : lines) {
        html += QStringLiteral("<p>%1</p>").arg(line);
        html += QStringLiteral("<p><b>%1</b></p>").arg(line);
        html += QStringLiteral("<p style=\"font-family: 'Noto Serif CJK SC'\"><b>%1</b></p>").arg(line);
        html += QStringLiteral("<p style=\"font-family: 'Noto Serif CJK SC'\">%1</p>").arg(line);
    }
    doc.setHtml(QStringLiteral("<body style=\"font-family: 'Noto Sans CJK SC'\">%1</body>").arg(html));
    ApplyPage(doc, PageSetup{});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("幼儿.pdf"));
    WriteDocumentPdf(doc, PageLayoutOf(doc), path);

    // Each paragraph comes out on its own line, and empty lines are dropped so only text lines are
    // counted.
    const QStringList read = pdfText(path).split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines)
        EXPECT_EQ(read.count(line), 4) << line.toStdString() << "\n" << read.join(u'\n').toStdString();
}

TEST(PdfOutput, OnlyCharactersDrawnLikeAHigherOneLeaveTheCharacterMap)
{
    const CharacterMap map = {
        {0x2F09, 7}, {0x513F, 7},     // ⼉ radical and 儿
        {0x2F00, 3}, {0x4E00, 3},     // ⼀ and 一
        {0xF900, 9}, {0x8C48, 9},     // a compatibility ideograph above its unified one stays
        {0x00B5, 12}, {0x03BC, 12},   // µ MICRO SIGN drawn as μ
        {0x00C5, 14}, {0x212B, 14},   // Å below Å ANGSTROM SIGN stays
        {0x0041, 20}, {0x2F29, 30},   // a letter, and a radical with a glyph of its own
    };
    // The result is the set of code points to drop from the map. 0x0041 and 0x2F29 each have a
    // glyph no other code point shares, so neither is in it.
    EXPECT_EQ(LookAlikeCodePoints(map), (QSet<char32_t>{0x2F09, 0x2F00, 0x00B5}));
}

// A path under a folder that doesn't exist can't be opened. WriteDocumentPdf reports this by
// throwing runtime_error.
TEST(PdfOutput, AnUnwritableDestinationIsAnError)
{
    const auto doc = pages(1);
    EXPECT_THROW(WriteDocumentPdf(*doc, PageLayoutOf(*doc), "/nonexistent-dir/x.pdf"), std::runtime_error);
}

}  // namespace
