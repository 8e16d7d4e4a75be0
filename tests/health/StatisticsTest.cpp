/*
 * Tests grade statistics: RunGradeStatistics counts the height or weight grades of the
 * examinations an ExaminationFilter selects into the seven-row zpj table. ReadGradeSums reads the
 * seven totals back, and TZpjForm draws them as one pie per mode. The fixture writes three
 * children, one with status 2 in class 大2, and six examinations with mixed SGPJ and TZPJ grades.
 * Refusals and database failures end in StopOperation with a message and must leave zpj as the
 * last good run wrote it.
 */
#include "HealthFixture.h"
#include "data/Messages.h"
#include "health/GradeStatistics.h"
#include "health/TZpjForm.h"

#include <QChartView>
#include <QPieSeries>
#include <QPushButton>

namespace {

class Statistics : public HealthDb {
protected:
    Statistics()
    {
        addKid({QStringLiteral("0001"), QStringLiteral("小明"), QStringLiteral("男"), QStringLiteral("2020-03-15")});
        addKid({QStringLiteral("0002"), QStringLiteral("小红"), QStringLiteral("女"), QStringLiteral("2020-05-15")});
        // The fifth and sixth values are className and status, putting this child in class 大2 with
        // status 2.
        addKid({QStringLiteral("0003"), QStringLiteral("小刚"), QStringLiteral("男"), QStringLiteral("2019-05-15"),
                QStringLiteral("大2"), 2});
        // The five examinations: 标准, 标准, 中等偏上, 下等 and one without a grade.
        addExam(QStringLiteral("0001"), QStringLiteral("2024-01-10"), 103, 16, {}, QStringLiteral("标准"), QStringLiteral("下等"));
        addExam(QStringLiteral("0001"), QStringLiteral("2024-06-10"), 106, 17, {}, QStringLiteral("标准"), QStringLiteral("上等"));
        addExam(QStringLiteral("0002"), QStringLiteral("2024-01-10"), 101, 15, {}, QStringLiteral("中等偏上"));
        addExam(QStringLiteral("0002"), QStringLiteral("2024-06-10"), 103, 15.5, {}, QStringLiteral("下等"));
        // No grade at all: selected, but it adds to none of the seven counts.
        addExam(QStringLiteral("0002"), QStringLiteral("2024-09-10"), 105, 16);
        // A child who left: outside the list of children in the kindergarten.
        addExam(QStringLiteral("0003"), QStringLiteral("2024-01-10"), 110, 18, {}, QStringLiteral("上等"));
    }
    // Dumps every zpj row as space-separated values with '-' for NULL, one line per row, so a
    // whole table state compares as one string.
    QString zpj()
    {
        QString out;
        for (const auto &row : t.db().query(QStringLiteral("select * from zpj")).values) {
            for (const QVariant &v : row)
                out += (v.isNull() ? QStringLiteral("-") : v.toString()) + u' ';
            out += u'\n';
        }
        return out;
    }
    // Clears earlier messages, runs f, and returns the last message when f stops, or an empty
    // string when it completes.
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
};

}  // namespace

TEST_F(Statistics, CountsTheSevenGradesOfTheFilterThroughZpj)
{
    RunGradeStatistics(t.db(), ExaminationFilter{}, 5, GrowthMode::Height);
    // Four of the five selected examinations are graded: 标准 twice at position 3, and 下等 and 中等偏上
    // at positions 0 and 4.
    EXPECT_EQ(ReadGradeSums(t.db()), (GradeSums{1, 0, 0, 2, 1, 0, 0}));
    // Row k fills only ak.
    EXPECT_EQ(zpj(), QStringLiteral("1 - - - - - - \n- 0 - - - - - \n- - 0 - - - - \n- - - 2 - - - \n"
                                    "- - - - 1 - - \n- - - - - 0 - \n- - - - - - 0 \n"));

    RunGradeStatistics(t.db(), ExaminationFilter{}, 5, GrowthMode::Weight);
    // Only 下等 and 上等 appear in TZPJ; with 上等 at position 6 (the status-2 case below), 下等 is
    // position 0.
    EXPECT_EQ(ReadGradeSums(t.db()), (GradeSums{1, 0, 0, 0, 0, 0, 1}));

    ExaminationFilter girls;
    girls.male = false;
    girls.dateRange = true;
    girls.from = QDate(2024, 1, 1);
    girls.to = QDate(2024, 6, 30);
    // Girls from 2024-01-01 to 2024-06-30: her January 中等偏上 and June 下等; the September examination
    // falls outside.
    RunGradeStatistics(t.db(), girls, 2, GrowthMode::Height);
    EXPECT_EQ(ReadGradeSums(t.db()), (GradeSums{1, 0, 0, 0, 1, 0, 0}));

    ExaminationFilter named;
    named.name = QStringLiteral(" 小红 ");
    // The name with surrounding spaces still selects her three examinations; the ungraded one adds
    // nothing, so the sums match the dated case.
    RunGradeStatistics(t.db(), named, 3, GrowthMode::Height);
    EXPECT_EQ(ReadGradeSums(t.db()), (GradeSums{1, 0, 0, 0, 1, 0, 0}));

    ExaminationFilter left;
    left.status = 2;
    left.classChoice = QStringLiteral("大班");  // the whole grade 大
    // Status 2 with the whole 大 grade finds only child 0003, whose single 上等 lands in the last
    // position.
    RunGradeStatistics(t.db(), left, 1, GrowthMode::Height);
    EXPECT_EQ(ReadGradeSums(t.db()), (GradeSums{0, 0, 0, 0, 0, 0, 1}));
}

TEST_F(Statistics, RefusalsAndFailuresLeaveZpjAsItWas)
{
    RunGradeStatistics(t.db(), ExaminationFilter{}, 5, GrowthMode::Height);
    const QString before = zpj();

    // A count of 0 is refused before anything is written.
    EXPECT_EQ(stopOf([this] { RunGradeStatistics(t.db(), ExaminationFilter{}, 0, GrowthMode::Height); }),
              QStringLiteral("请先查询出数据"));
    ExaminationFilter backwards;
    backwards.dateRange = true;
    backwards.from = QDate(2024, 6, 1);
    backwards.to = QDate(2024, 1, 1);
    // A start date after the end date is refused as well.
    EXPECT_EQ(stopOf([&] { RunGradeStatistics(t.db(), backwards, 5, GrowthMode::Height); }),
              QStringLiteral("初始时间不能大于截止时间！"));

    // The fourth insert fails: nothing of the run stays.
    t.db().execScript(QStringLiteral("create trigger boom before insert on zpj when new.a4 is not null "
                                     "begin select raise(abort, 'boom'); end"));
    // The insert filling a4 fails midway and the rows written before it are not kept, so zpj still
    // holds the earlier height result.
    EXPECT_EQ(stopOf([this] { RunGradeStatistics(t.db(), ExaminationFilter{}, 5, GrowthMode::Weight); }),
              QStringLiteral("查询体检表出错!"));
    EXPECT_EQ(zpj(), before);
    t.db().execScript(QStringLiteral("drop trigger boom"));

    // Blocking deletes makes the clearing step fail; the weight and height runs report it with
    // different messages.
    t.db().execScript(QStringLiteral("create trigger keep before delete on zpj begin select raise(abort, 'keep'); end"));
    EXPECT_EQ(stopOf([this] { RunGradeStatistics(t.db(), ExaminationFilter{}, 5, GrowthMode::Weight); }),
              QStringLiteral("新统计数据库出错！"));
    EXPECT_EQ(stopOf([this] { RunGradeStatistics(t.db(), ExaminationFilter{}, 5, GrowthMode::Height); }),
              QStringLiteral("更新统计数据库出错！"));
    EXPECT_EQ(zpj(), before);

    t.db().execScript(QStringLiteral("drop trigger keep; drop table zpj"));
    // With zpj gone, reading the sums stops with the query message.
    EXPECT_EQ(stopOf([this] { ReadGradeSums(t.db()); }), QStringLiteral("查询体检表出错!"));
}

TEST_F(Statistics, WindowShowsThePieOfTheModeWithValuesAndPercentages)
{
    TZpjForm form;
    // prepare shows only the pie of the given mode, while both charts exist with their own titles.
    form.prepare(ExaminationFilter{}, 5, GrowthMode::Height);
    form.show();
    EXPECT_EQ(form.mode(), GrowthMode::Height);
    EXPECT_TRUE(form.chartView(GrowthMode::Height)->isVisible());
    EXPECT_FALSE(form.chartView(GrowthMode::Weight)->isVisible());
    EXPECT_EQ(form.chartView(GrowthMode::Height)->chart()->title(), QStringLiteral("身高分析图"));
    EXPECT_EQ(form.chartView(GrowthMode::Weight)->chart()->title(), QStringLiteral("体重分析"));
    // Each entry is count（percent） over the four graded examinations, not all five selected: 1 of
    // 4 is 25.00%, 2 of 4 is 50.00%.
    EXPECT_EQ(form.legendTexts(GrowthMode::Height),
              (QStringList{QStringLiteral("1（25.00%）"), QStringLiteral("0（0.00%）"), QStringLiteral("0（0.00%）"),
                           QStringLiteral("2（50.00%）"), QStringLiteral("1（25.00%）"), QStringLiteral("0（0.00%）"),
                           QStringLiteral("0（0.00%）")}));
    auto *pie = qobject_cast<QPieSeries *>(form.chartView(GrowthMode::Height)->chart()->series().value(0));
    ASSERT_NE(pie, nullptr);
    ASSERT_EQ(pie->count(), 7);
    EXPECT_DOUBLE_EQ(pie->slices().at(3)->value(), 2);
    // The slice of value 2 shows its label; an empty slice does not.
    EXPECT_TRUE(pie->slices().at(3)->isLabelVisible());
    EXPECT_FALSE(pie->slices().at(1)->isLabelVisible());

    // Printing: the window as shown, without the chart's buttons, which come back afterwards.
    QPushButton *print = part<QPushButton>(&form, "heightPrint");
    print->click();
    // The report is titled 总体评价 rather than the chart title 身高分析图, and has a single page.
    ASSERT_EQ(fake.preview->reports.size(), 1);
    EXPECT_EQ(fake.preview->reports.first().title, QStringLiteral("总体评价"));
    EXPECT_EQ(fake.preview->reports.first().pageCount, 1);
    EXPECT_TRUE(print->isVisible());
    EXPECT_TRUE(fake.messages->boxes.isEmpty());

    form.prepare(ExaminationFilter{}, 5, GrowthMode::Weight);
    EXPECT_TRUE(form.chartView(GrowthMode::Weight)->isVisible());
    EXPECT_FALSE(form.chartView(GrowthMode::Height)->isVisible());
    // Weight mode has two graded examinations, so its first count of 1 is 50.00%.
    EXPECT_EQ(form.legendTexts(GrowthMode::Weight).first(), QStringLiteral("1（50.00%）"));
}
