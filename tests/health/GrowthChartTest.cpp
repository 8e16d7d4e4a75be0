/*
 * Checks the growth-chart path from a stored examination to what is drawn. shown() loads one
 * examination and its child summary into the ChartExamination that both LoadGrowthChart and
 * TfypjForm take. The tests compare the chosen reference table, curve points, axis ranges, age
 * labels and plotted actual points. The form tests follow how weight/height mode and the radio
 * choice decide which chart view is visible and which is printed. A database failure must end in a
 * StopOperation with one message.
 */
#include "HealthFixture.h"
#include "data/Messages.h"
#include "health/GrowthCurves.h"
#include "health/GrowthGrading.h"
#include "health/TfypjForm.h"

#include <QChartView>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QScatterSeries>
#include <QValueAxis>

namespace {

class Charts : public HealthDb {
protected:
    Charts()
    {
        addKid({QStringLiteral("0001"), QStringLiteral("小明"), QStringLiteral("男"), QStringLiteral("2020-03-15")});
        addKid({QStringLiteral("0002"), QStringLiteral("小红"), QStringLiteral("女"), QStringLiteral("2020-03-15")});
        // The boy has two examinations on 2023-04-20 and a later one on 2024-01-10; only the two
        // of the shown date get plotted. Born 2020-03-15, he is 3 years 1 month (37 months) on
        // that date, stored as key 0301.
        boy = addExam(QStringLiteral("0001"), QStringLiteral("2023-04-20"), 98.6, 15.3, QStringLiteral("0301"));
        addExam(QStringLiteral("0001"), QStringLiteral("2023-04-20"), 98.8, 15.1, QStringLiteral("0301"));  // same day
        addExam(QStringLiteral("0001"), QStringLiteral("2024-01-10"), 103.0, 16.2, QStringLiteral("0310"));
        // Her label reads 3岁 from the stored key 0300, although on the dates alone she is still
        // two weeks short of three.
        girl = addExam(QStringLiteral("0002"), QStringLiteral("2023-03-01"), 52.0, 11.0, QStringLiteral("0300"));
    }
    // Both loads are dereferenced directly, so the id must name an existing examination whose
    // number finds an existing child.
    ChartExamination shown(qint64 id)
    {
        const ExaminationRecord r = *LoadExamination(t.db(), id);
        return ChartExaminationOf(*LoadChildSummary(t.db(), r.number), r);
    }
    // Row ids of the first boy examination and of the girl's examination; the second same-day boy
    // row is reached only through its date.
    qint64 boy = 0, girl = 0;
};

}  // namespace

TEST_F(Charts, CurvesOfTheChildsTablesAndThePointsOfTheShownDate)
{
    const GrowthChartData weight = LoadGrowthChart(t.db(), GrowthChartKind::WeightForAge, shown(boy));
    EXPECT_EQ(weight.referenceTable, QStringLiteral("WHONLTZN2"));
    EXPECT_EQ(weight.title, QStringLiteral("体重增长曲线图"));
    ASSERT_EQ(weight.lower.size(), 96);
    // The lower curve starts at key 0100, 12 months, and index 29 is key 0305, 41 months, which
    // fits one point per month.
    EXPECT_EQ(weight.lower.first(), QPointF(12, reference("WHONLTZN2", "0100", "B10")));
    EXPECT_EQ(weight.upper.at(29), QPointF(41, reference("WHONLTZN2", "0305", "B97")));
    // Both same-day examinations appear, in insertion order, each at x = 37 months; the 2024
    // examination is absent.
    EXPECT_EQ(weight.actual, (QList<QPointF>{{37, 15.3}, {37, 15.1}}));

    const GrowthChartData height = LoadGrowthChart(t.db(), GrowthChartKind::HeightForAge, shown(boy));
    EXPECT_EQ(height.referenceTable, QStringLiteral("WHONLSGN2"));
    EXPECT_EQ(height.actual, (QList<QPointF>{{37, 98.6}, {37, 98.8}}));
    // The visible window of 24 to 84 months is narrower than the curve, which starts at 12 months.
    EXPECT_EQ(std::make_tuple(height.xMin, height.xMax, height.yMin, height.yMax), std::make_tuple(24.0, 84.0, 30.0, 150.0));

    // Weight-for-height puts height on x, so the first actual point is (98.6 cm, 15.3 kg); the
    // loop requires the curve sorted by strictly rising height.
    const GrowthChartData forHeight = LoadGrowthChart(t.db(), GrowthChartKind::WeightForHeight, shown(boy));
    EXPECT_EQ(forHeight.referenceTable, QStringLiteral("WHOSGTZN2"));
    EXPECT_EQ(forHeight.actual.first(), QPointF(98.6, 15.3));
    for (qsizetype i = 1; i < forHeight.lower.size(); ++i)
        ASSERT_LT(forHeight.lower.at(i - 1).x(), forHeight.lower.at(i).x());

    // A girl: her own weight-for-age table, and below 55 cm the first weight-for-height table.
    EXPECT_EQ(LoadGrowthChart(t.db(), GrowthChartKind::WeightForAge, shown(girl)).referenceTable,
              QStringLiteral("WHONLTZV2"));
    EXPECT_EQ(LoadGrowthChart(t.db(), GrowthChartKind::WeightForHeight, shown(girl)).referenceTable,
              QStringLiteral("WHOSGTZV1"));
    EXPECT_EQ(LoadGrowthChart(t.db(), GrowthChartKind::HeightForAge, shown(girl)).referenceTable,
              QStringLiteral("WHONLSGV2"));
}

TEST_F(Charts, LabelsNameNumberSexAndAge)
{
    // Weight mode writes months as 个月 and height mode as 月; whole years drop the month part.
    EXPECT_EQ(ChartLabels(shown(boy), GrowthMode::Weight),
              (QStringList{QStringLiteral("编号:0001"), QStringLiteral("男"), QStringLiteral("3岁1个月")}));
    EXPECT_EQ(ChartLabels(shown(boy), GrowthMode::Height).last(), QStringLiteral("3岁1月"));
    EXPECT_EQ(ChartLabels(shown(girl), GrowthMode::Weight).last(), QStringLiteral("3岁"));

    // Without a stored key the age comes from the dates; without those it is unknown.
    ChartExamination unkeyed = shown(boy);
    // Without the key the label falls back to the dates: 2020-03-15 to 2023-04-20 again gives 3
    // years 1 month.
    unkeyed.ageKey.clear();
    EXPECT_EQ(ChartLabels(unkeyed, GrowthMode::Weight).last(), QStringLiteral("3岁1个月"));
    unkeyed.birthDate = QDate();
    EXPECT_EQ(ChartLabels(unkeyed, GrowthMode::Weight).last(), QStringLiteral("年龄不详"));
}

TEST_F(Charts, WindowSwitchesChartsByModeAndChoiceAndPrintsTheShownOne)
{
    TfypjForm form;
    // Weight mode shows the radio choice and starts on weight-for-age; the same form is reused
    // below, so later prepare() calls must reset the earlier choice.
    form.prepare(shown(boy), GrowthMode::Weight);
    form.show();
    EXPECT_TRUE(form.choiceBox()->isVisible());
    EXPECT_TRUE(form.weightForAgeChoice()->isChecked());
    EXPECT_EQ(form.shownKind(), GrowthChartKind::WeightForAge);
    EXPECT_TRUE(form.chartView(GrowthChartKind::WeightForAge)->isVisible());

    QChart *chart = form.chartView(GrowthChartKind::WeightForAge)->chart();
    QStringList names;
    for (QAbstractSeries *s : chart->series())
        names << s->name();
    // Series order is upper, lower, then actual points; the index-based casts below rely on it.
    EXPECT_EQ(names, (QStringList{QStringLiteral("上限(B97)"), QStringLiteral("下限(B10)"), QStringLiteral("实际点")}));
    auto *upper = qobject_cast<QLineSeries *>(chart->series().at(0));
    // The upper curve uses a pen of width 2 and carries all 96 reference points; the scatter holds
    // the two same-day examinations.
    EXPECT_EQ(upper->pen().width(), 2);
    EXPECT_EQ(upper->count(), 96);
    EXPECT_EQ(qobject_cast<QScatterSeries *>(chart->series().at(2))->count(), 2);
    auto *x = qobject_cast<QValueAxis *>(chart->axes(Qt::Horizontal).value(0));
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->titleText(), QStringLiteral("月份"));
    EXPECT_EQ(std::make_pair(x->min(), x->max()), std::make_pair(24.0, 84.0));
    EXPECT_EQ(form.labels(GrowthChartKind::WeightForAge).last(), QStringLiteral("3岁1个月"));

    // Checking the other radio button alone switches the shown chart, with no explicit refresh
    // call.
    form.weightForHeightChoice()->setChecked(true);
    EXPECT_EQ(form.shownKind(), GrowthChartKind::WeightForHeight);
    EXPECT_TRUE(form.chartView(GrowthChartKind::WeightForHeight)->isVisible());
    EXPECT_EQ(form.chartView(GrowthChartKind::WeightForHeight)->chart()->axes(Qt::Horizontal).value(0)->titleText(),
              QStringLiteral("身高(cm)"));

    // The weight-for-height print button yields one single-page report, titled with the same
    // weight chart title as weight-for-age.
    part<QPushButton>(&form, "weightForHeightPrint")->click();
    ASSERT_EQ(fake.preview->reports.size(), 1);
    EXPECT_EQ(fake.preview->reports.first().title, QStringLiteral("体重增长曲线图"));
    EXPECT_EQ(fake.preview->reports.first().pageCount, 1);

    // Height mode: no choice, the height chart, months labelled "月"; showing again starts at weight-for-age.
    form.prepare(shown(boy), GrowthMode::Height);
    EXPECT_FALSE(form.choiceBox()->isVisible());
    EXPECT_EQ(form.shownKind(), GrowthChartKind::HeightForAge);
    EXPECT_EQ(form.chartView(GrowthChartKind::HeightForAge)->chart()->title(), QStringLiteral("年龄别身高增长曲线图"));
    // Unlike the weight chart, the height chart lists the lower curve first.
    EXPECT_EQ(form.chartView(GrowthChartKind::HeightForAge)->chart()->series().at(0)->name(), QStringLiteral("下限(B10)"));
    EXPECT_EQ(form.labels(GrowthChartKind::HeightForAge).last(), QStringLiteral("3岁1月"));
    // Preparing weight mode again re-checks weight-for-age even though weight-for-height was
    // chosen last.
    form.prepare(shown(girl), GrowthMode::Weight);
    EXPECT_TRUE(form.weightForAgeChoice()->isChecked());
    EXPECT_EQ(form.shownKind(), GrowthChartKind::WeightForAge);
    EXPECT_TRUE(fake.messages->boxes.isEmpty());
}

TEST_F(Charts, ADatabaseFailureStopsWithItsMessage)
{
    // The examination is loaded before the rename, so only LoadGrowthChart itself meets the
    // missing TGFY table.
    const ChartExamination exam = shown(boy);
    t.db().execScript(QStringLiteral("alter table TGFY rename to TGFY_gone"));
    try {
        LoadGrowthChart(t.db(), GrowthChartKind::WeightForAge, exam);
        ADD_FAILURE() << "no stop";
    } catch (const StopOperation &) {
    }
    // The stop leaves exactly one message behind, shown through the message fake.
    EXPECT_EQ(fake.messages->texts(), QStringList{QStringLiteral("查询体检表出错!")});
}
