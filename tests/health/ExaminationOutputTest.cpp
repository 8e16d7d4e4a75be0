/*
 * Drives the three examination outputs against a seeded database and the fake preview, message and
 * file-opener captures: the single-child health form, the list print and the spreadsheet export.
 * The fixture saves one graded examination through ExaminationEditor and keeps its record and
 * child summary. Tests then fill the shared RowsModel from RunExaminationQuery and read back the
 * captured report text or the opened file. Each output first checks that the model was ever given
 * rows and that they are not empty, and stops with a message otherwise. The two prints also stop
 * when their template cannot be found.
 */
#include "HealthFixture.h"
#include "data/Messages.h"
#include "health/ExaminationEditor.h"
#include "health/ExaminationOutput.h"
#include "health/ExaminationQuery.h"
#include "output/GridColumns.h"
#include "output/RowsModel.h"

#include <QFile>
#include <QFileInfo>
#include <QTableView>

namespace {

// Seeds two children and saves one examination for 0001 before each test. model gets the list
// columns and backs grid, but it holds no rows until a test sets them, and the list-check test
// relies on that.
class Output : public HealthDb {
protected:
    Output()
    {
        addKid({QStringLiteral("0001"), QStringLiteral("王小明"), QStringLiteral("男"), QStringLiteral("2020-03-15")});
        addKid({QStringLiteral("0002"), QStringLiteral("李小红"), QStringLiteral("女"), QStringLiteral("2020-05-01")});
        ExaminationEditor editor(t.db());
        editor.beginAdd(*LoadChildSummary(t.db(), QStringLiteral("0001")));
        ExaminationRecord r = editor.record();
        r.date = QDate(2024, 1, 10);
        r.tz = 16.2;
        r.sg = 103.47;
        r.zg = 58.5;
        r.xw = 52.0;
        r.tw = 49.5;
        r.qz = 1.2;
        r.ys = 20;
        r.qc = 2;
        r.zysl = 1.0;
        r.yysl = 0.8;
        r.tjdw = QStringLiteral("区妇幼保健院");
        r.bz = QStringLiteral("龋齿两颗，建议口腔科复查");
        r.findings[QStringLiteral("YAN")] = QStringLiteral("扁桃体肿大");
        // saved is the record as save returned it, so its grade words and Z scores are the values
        // the form must print; child is the summary the editor worked on.
        saved = editor.save(r);
        child = editor.child();
        model.setColumns(ExaminationListColumns());
        grid.setModel(&model);
    }
    // Runs f expecting it to stop. It returns the last message shown before the StopOperation, or
    // an empty string when f finished without stopping. Clearing first keeps earlier messages out
    // of the answer.
    QString stopOf(const std::function<void()> &f)
    {
        fake.messages->clear();
        try {
            f();
        } catch (const StopOperation &) {
            return fake.messages->last();
        }
        return QString();
    }

    ExaminationRecord saved;
    ChildSummary child;
    RowsModel model;
    QTableView grid;
    ReportTemplate report;
};

}  // namespace

TEST_F(Output, HealthFormCarriesTheChildTheExaminationGradesAndZScores)
{
    model.setRows(RunExaminationQuery(t.db(), ExaminationFilter{}));
    // The model must hold rows for the form to print at all; the form's contents are checked
    // against saved and child.
    PrintExaminationForm(nullptr, report, model, child, saved);
    ASSERT_EQ(fake.preview->reports.size(), 1);
    const CapturedReport &page = fake.preview->reports.first();
    EXPECT_EQ(page.title, QStringLiteral("儿童健康体检表"));
    EXPECT_EQ(page.pageCount, 1);
    EXPECT_EQ(report.text(QStringLiteral("user")), QStringLiteral("儿童健康体检表"));
    // B1, B3 and B4 carry the child's name, sex and birth date. Memo41 to Memo49 carry zg, xw, tw,
    // qz, ys, qc, zysl and yysl as set in the fixture, in their stored form: xw 52.0 keeps its
    // decimal and yysl 0.8 stays 0.8.
    const std::pair<const char *, const char *> objects[] = {
        {"B1", "王小明"}, {"B2", "中1"},  {"B3", "男"},     {"B4", "2020-03-15"}, {"c1", "王大山"},
        {"c2", "李小花"}, {"c3", "城南路8号"}, {"c4", "13800000000"}, {"Memo41", "58.5"}, {"Memo42", "52.0"},
        {"Memo43", "49.5"}, {"Memo44", "1.2"}, {"Memo46", "20"}, {"Memo47", "2"}, {"Memo48", "1.0"}, {"Memo49", "0.8"},
    };
    for (const auto &[id, text] : objects)
        EXPECT_EQ(report.text(QString::fromLatin1(id)), QString::fromUtf8(text)) << id;
    // Weight and height appear with two decimals, 16.2 as 16.20. The age label counts whole
    // calendar months from birth to examination: 46 months here, shown as 3岁10个月. The grade words
    // and the ZScoreText of each stored Z score must appear exactly as saved.
    for (const QString &shown : {QStringLiteral("16.20"), QStringLiteral("103.47"), QStringLiteral("2024-01-10"),
                                 QStringLiteral("3岁10个月"), QStringLiteral("区妇幼保健院"), QStringLiteral("扁桃体肿大"),
                                 QStringLiteral("龋齿两颗，建议口腔科复查"), QStringLiteral("参考标准：WHO 2006/2007"),
                                 saved.sgpj, saved.tzpj, ZScoreText(saved.zNlsg), ZScoreText(saved.zNltz),
                                 ZScoreText(saved.zSgtz), QStringLiteral("体检医生（签名）")})
        EXPECT_TRUE(page.plainText.contains(shown)) << shown.toStdString();
    // No '{{' marker may survive anywhere in the rendered text.
    EXPECT_FALSE(page.plainText.contains(QStringLiteral("{{")));
}

TEST_F(Output, ListPrintAndExportCheckTheListFirst)
{
    // The form, the list print and the export share the same list checks, so each one is run
    // through stopOf in turn.
    const std::function<void()> outputs[] = {
        [&] { PrintExaminationForm(nullptr, report, model, child, saved); },
        [&] { PrintExaminationList(nullptr, report, model); },
        [&] { ExportExaminationList(grid, model); },
    };
    // A model with columns but no rows ever set counts as not yet queried.
    for (const auto &out : outputs)
        EXPECT_EQ(stopOf(out), QStringLiteral("请先查询出要导出的数据"));
    // An empty result set is a different case from no query at all and gets its own message.
    model.setRows(Rows{});
    for (const auto &out : outputs)
        EXPECT_EQ(stopOf(out), QStringLiteral("没有可导出的数据！"));
    // Stopping must happen before any preview or file is produced.
    EXPECT_TRUE(fake.preview->reports.isEmpty());
    EXPECT_TRUE(fake.opener->opened.isEmpty());
}

TEST_F(Output, ListPrintsAndExportsTheRowsAsShown)
{
    ExaminationEditor editor(t.db());
    editor.beginAdd(*LoadChildSummary(t.db(), QStringLiteral("0002")));
    ExaminationRecord r = editor.record();
    r.date = QDate(2024, 2, 1);
    r.tz = 15.0;
    r.sg = 100.0;
    editor.save(r);
    model.setRows(RunExaminationQuery(t.db(), ExaminationFilter{}));
    // One row per examination: the fixture's for 0001 and this one for 0002.
    ASSERT_EQ(model.rowCount(), 2);

    // The list print takes only the model, so it prints the rows the query put there, formatted as
    // on screen: 15.0 shows as 15.00.
    PrintExaminationList(nullptr, report, model);
    ASSERT_EQ(fake.preview->reports.size(), 1);
    const QString text = fake.preview->reports.first().plainText;
    EXPECT_EQ(fake.preview->reports.first().title, QStringLiteral("幼儿体检信息"));
    for (const QString &shown : {QStringLiteral("幼儿体检信息"), QStringLiteral("王小明"), QStringLiteral("李小红"),
                                 QStringLiteral("2024-02-01"), QStringLiteral("103.47"), QStringLiteral("15.00"),
                                 ZScoreText(saved.zNlsg)})
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString();

    QStringList titles;
    for (const GridColumn &c : VisibleColumns(grid))
        titles << c.title;
    // The visible columns of ExaminationListColumns are fixed by title and in display order.
    EXPECT_EQ(titles, (QStringList{"编号", "班级类别", "幼儿姓名", "体检日期", "体重", "身高", "坐高", "胸围", "头围",
                                   "脐脂", "血色素", "牙数", "龋齿", "左眼视力", "右眼视力", "身高评价", "体重评价",
                                   "年龄别身高Z", "年龄别体重Z", "身高别体重Z"}));
    // The export returns the path it wrote and passes it to the fake opener. The file must be
    // non-empty, and it is removed afterwards.
    const QString file = ExportExaminationList(grid, model);
    EXPECT_EQ(fake.opener->opened, QStringList{file});
    EXPECT_TRUE(QFileInfo(file).size() > 0);
    QFile::remove(file);
}

TEST_F(Output, MissingTemplateStopsWithItsMessage)
{
    model.setRows(RunExaminationQuery(t.db(), ExaminationFilter{}));
    // While elsewhere exists its template root does not, and the assertions read its captures
    // rather than fake's.
    FakeContext elsewhere(QStringLiteral("/nonexistent"));
    EXPECT_THROW(PrintExaminationForm(nullptr, report, model, child, saved), StopOperation);
    EXPECT_THROW(PrintExaminationList(nullptr, report, model), StopOperation);
    // Each print stops once with the same message, and nothing reaches the preview.
    EXPECT_EQ(elsewhere.messages->texts(), (QStringList{QStringLiteral("未加载打印模板"), QStringLiteral("未加载打印模板")}));
    EXPECT_TRUE(elsewhere.preview->reports.isEmpty());
}
