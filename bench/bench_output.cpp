// Output services: spreadsheet export of a large grid, report preparation, grid printing,
// the searchable copies of the CJK faces.
#include "BenchMain.h"
#include "output/GridPrinter.h"
#include "output/ReportTemplate.h"
#include "output/SearchableFonts.h"
#include "output/TExcelObject.h"
#include "support/FakeContext.h"

#include <memory>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

// A grid of rows x columns mixing texts, numeric texts, numbers and dates.
struct Grid {
    // Each cell's kind cycles with c % 4: a zero-padded five-digit text (row 42 gives "00042"), a
    // name text, the number r × 0.25, or a date that steps through 1000 days and then repeats.
    QStandardItemModel model;
    QTableView view;

    Grid(int rows, int columns)
    {
        QStringList titles;
        for (int c = 0; c < columns; ++c)
            titles << QStringLiteral("列%1").arg(c + 1);
        model.setHorizontalHeaderLabels(titles);
        for (int r = 0; r < rows; ++r) {
            QList<QStandardItem *> items;
            for (int c = 0; c < columns; ++c) {
                auto *item = new QStandardItem;
                switch (c % 4) {
                case 0: item->setData(QStringLiteral("%1").arg(r, 5, 10, QLatin1Char('0')), Qt::DisplayRole); break;
                case 1: item->setData(QStringLiteral("幼儿姓名%1").arg(r), Qt::DisplayRole); break;
                case 2: item->setData(r * 0.25, Qt::DisplayRole); break;
                default: item->setData(QDate(2020, 1, 1).addDays(r % 1000), Qt::DisplayRole); break;
                }
                items << item;
            }
            // The model takes ownership of the appended items, so the raw new above needs no
            // delete.
            model.appendRow(items);
        }
        // The benchmarks read the data only through this view, as export and printing receive the
        // view, not the model.
        view.setModel(&model);
    }
};

void BM_ExportGrid10000x16(benchmark::State &state)
{
    // The 10,000 × 16 grid is built once, outside the timed loop, so only the export is measured.
    Grid grid(10000, 16);
    FakeContext fake;
    for (auto _ : state) {
        const QString path = TExcelObject::ExportGrid(QStringLiteral("幼儿基本信息"), grid.view);
        // Deleting the written file is kept out of the measured time, so files from earlier
        // iterations do not pile up.
        state.PauseTiming();
        QFile::remove(path);
        state.ResumeTiming();
    }
}
// Timed as wall-clock milliseconds rather than CPU time.
BENCHMARK(BM_ExportGrid10000x16)->Unit(benchmark::kMillisecond)->UseRealTime();

// The ids user and Memo41 are the keys passed to setText below, and the {{…}} names match the
// column list handed to setBand.
const char *kReport = R"(<html><head><title>幼儿信息</title></head><body>
<h1 id="user">标题</h1><p id="Memo41">填报人</p>
<table border="1" cellspacing="0" width="100%">
<thead><tr><th>编号</th><th>姓名</th><th>性别</th><th>出生日期</th><th>班级</th><th>入园日期</th><th>家长</th><th>电话</th></tr></thead>
<tbody><tr data-band=""><td>{{编号}}</td><td>{{姓名}}</td><td>{{性别}}</td><td>{{出生日期}}</td><td>{{班级}}</td><td>{{入园日期}}</td><td>{{家长}}</td><td>{{电话}}</td></tr></tbody>
</table></body></html>)";

void BM_PrepareReport2000Rows(benchmark::State &state)
{
    // Before timing, the template is written into a 打印模板 subfolder of a temporary folder, and that
    // folder is given to FakeContext; load below names only the file.
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("打印模板"));
    QFile file(dir.path() + QStringLiteral("/打印模板/幼儿信息.frf"));
    file.open(QIODevice::WriteOnly);
    file.write(kReport);
    file.close();
    FakeContext fake(dir.path());

    const QStringList columns{"编号", "姓名", "性别", "出生日期", "班级", "入园日期", "家长", "电话"};
    QList<QStringList> rows;
    // Builds 2000 rows with fields in the order of columns; row 7 becomes "0007", "孩子7", "男".
    for (int r = 0; r < 2000; ++r)
        rows << QStringList{QStringLiteral("%1").arg(r, 4, 10, QLatin1Char('0')), QStringLiteral("孩子%1").arg(r),
                            r % 2 ? "男" : "女", "2019-05-17", "大一班", "2022-09-01", QStringLiteral("家长%1").arg(r),
                            "13800000000"};
    int pages = 0;
    for (auto _ : state) {
        // The report is rebuilt in every iteration, so loading, filling and rendering are all
        // timed.
        ReportTemplate report;
        report.load(QStringLiteral("幼儿信息.frf"));
        report.setText(QStringLiteral("user"), QStringLiteral("幼儿信息"));
        report.setText(QStringLiteral("Memo41"), QStringLiteral("填报人:张老师"));
        report.setBand(columns, rows);
        const std::unique_ptr<QTextDocument> document = report.render();
        pages = document->pageCount();  // lays out every page, as the preview needs
    }
    // Reports the page count from the last iteration.
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PrepareReport2000Rows)->Unit(benchmark::kMillisecond)->UseRealTime();

// The food table's size: about 1,900 foods.
void BM_GridPrint1900x12(benchmark::State &state)
{
    // With 12 columns, each of the four cell kinds appears three times.
    Grid grid(1900, 12);
    int pages = 0;
    for (auto _ : state) {
        // Building and paginating the document are both inside the timed loop.
        const std::unique_ptr<QTextDocument> document = GridPrinter::document(grid.view, QDateTime::currentDateTime());
        pages = document->pageCount();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_GridPrint1900x12)->Unit(benchmark::kMillisecond)->UseRealTime();

// Registered copies must outlive the benchmarks: the font database keeps reading them.
std::vector<std::unique_ptr<QTemporaryDir>> &fontFolders()
{
    // A function-local static, so the temporary folders, and the font copies in them, last until
    // the program exits.
    static std::vector<std::unique_ptr<QTemporaryDir>> folders;
    return folders;
}

QString newFontFolder()
{
    // Each call adds a new empty folder.
    fontFolders().push_back(std::make_unique<QTemporaryDir>());
    return fontFolders().back()->path();
}

// First start: the four faces are copied without their look-alike mappings and registered.
void BM_SearchableFontCopiesFirstStart(benchmark::State &state)
{
    qsizetype faces = 0;
    for (auto _ : state) {
        // A fresh empty folder for every iteration makes each one a first start; creating the
        // folder is not timed.
        state.PauseTiming();
        const QString folder = newFontFolder();
        state.ResumeTiming();
        faces = InstallSearchableCjkFonts(folder).size();
    }
    state.counters["faces"] = double(faces);
}
BENCHMARK(BM_SearchableFontCopiesFirstStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// Every later start: the copies exist and are only checked and registered.
void BM_SearchableFontCopiesLaterStart(benchmark::State &state)
{
    // One untimed install produces the copies whose paths each iteration reuses.
    const QStringList copies = InstallSearchableCjkFonts(newFontFolder());
    qsizetype faces = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString folder = newFontFolder();
        // The copies go into the new folder under their own file names, so the timed install finds
        // them already present.
        for (const QString &file : copies)
            QFile::copy(file, QDir(folder).filePath(QFileInfo(file).fileName()));
        state.ResumeTiming();
        faces = InstallSearchableCjkFonts(folder).size();
    }
    state.counters["faces"] = double(faces);
}
BENCHMARK(BM_SearchableFontCopiesLaterStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks(argc, argv);
}
