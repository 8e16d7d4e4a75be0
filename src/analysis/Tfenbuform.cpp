/*
 * Shows where the energy and protein came from, as a pie chart with its judgement text beside it.
 * openFor or analyse runs AnalyseEnergySources, which stores the shares in the database. showChart
 * then reads one chart's slices and the shares back from the database, so the chart buttons only
 * re-read stored results. The busy panel passed to openFor is held until done hides it. print
 * turns the content area into a picture preview.
 */
#include "Tfenbuform.h"

#include "output/BusyPanel.h"
#include "NumberTexts.h"
#include "data/Guard.h"
#include "data/TfrmDM.h"
#include "output/PicturePrint.h"

#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QPieSeries>
#include <QPieSlice>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char *kBusyText = "正  在  分  析";

const QList<QColor> &SliceColours()
{
    // Slice i takes colour i modulo six, so a chart with more than six slices repeats colours.
    static const QList<QColor> colours{QColor(0x4E, 0x79, 0xA7), QColor(0xF2, 0x8E, 0x2B), QColor(0x59, 0xA1, 0x4F),
                                       QColor(0xE1, 0x57, 0x59), QColor(0x76, 0xB7, 0xB2), QColor(0xED, 0xC9, 0x48)};
    return colours;
}

}  // namespace

Tfenbuform::Tfenbuform(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("营养分析"));
    resize(980, 620);

    auto *strip = new QHBoxLayout;
    const char *names[3] = {"foodSourceButton", "nutrientSourceButton", "proteinSourceButton"};
    const QString captions[3] = {QStringLiteral("热能的食物来源分布"), QStringLiteral("热能的营养素来源分布"),
                                 QStringLiteral("蛋白质的食物来源分布")};
    for (int i = 0; i < 3; ++i) {
        chartButtons_[i] = new QPushButton(captions[i]);
        chartButtons_[i]->setObjectName(QString::fromLatin1(names[i]));
        strip->addWidget(chartButtons_[i]);
        // The three buttons map in order to charts 1, 2 and 3; i is captured by value for that
        // reason.
        connect(chartButtons_[i], &QPushButton::clicked, this, guarded([this, i] { showChart(i + 1); }));
    }
    strip->addStretch();
    print_ = new QPushButton(QStringLiteral("打印"));
    print_->setObjectName(QStringLiteral("printButton"));
    return_ = new QPushButton(QStringLiteral("返回"));
    return_->setObjectName(QStringLiteral("returnButton"));
    strip->addWidget(print_);
    strip->addWidget(return_);
    connect(print_, &QPushButton::clicked, this, guarded([this] { print(); }));
    connect(return_, &QPushButton::clicked, this, &QDialog::accept);

    // content_ holds only the judgement and the chart, not the button strip; print renders this
    // widget, which keeps the buttons out of the printout.
    content_ = new QWidget;
    content_->setObjectName(QStringLiteral("chartArea"));
    content_->setAutoFillBackground(true);
    judgement_ = new QPlainTextEdit;
    judgement_->setObjectName(QStringLiteral("judgementBox"));
    judgement_->setReadOnly(true);
    judgement_->setFixedWidth(260);
    judgement_->setStyleSheet(QStringLiteral("QPlainTextEdit { color: #c00000; font-size: 11pt; }"));

    // One series and one chart are made here and reused; showChart clears and refills the series
    // rather than building a new chart.
    series_ = new QPieSeries;
    series_->setPieSize(0.62);
    chart__ = new QChart;
    chart__->addSeries(series_);
    chart__->setAnimationOptions(QChart::NoAnimation);
    chart__->setBackgroundRoundness(0);
    QFont titleFont = chart__->titleFont();
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    chart__->setTitleFont(titleFont);
    chart__->legend()->setAlignment(Qt::AlignRight);
    chart__->legend()->setShowToolTips(true);
    view_ = new QChartView(chart__);
    view_->setRenderHint(QPainter::Antialiasing);

    auto *area = new QHBoxLayout(content_);
    area->addWidget(judgement_);
    area->addWidget(view_, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(strip);
    layout->addWidget(content_, 1);
}

void Tfenbuform::openFor(BusyPanel *busy)
{
    Database &db = DM().db();
    // Records are fetched before the busy panel appears, so a failure here leaves no panel to
    // hide.
    const QList<ConsumptionRecord> records = FoodsToAnalyse(db);
    busy_ = busy;
    if (busy_)
        busy_->showText(QString::fromUtf8(kBusyText));
    try {
        AnalyseEnergySources(db, records);
        showChart(1);
    } catch (...) {
        if (busy_)
            busy_->hide();
        busy_ = nullptr;
        throw;
    }
    // Modality is set before show, since Qt applies it when the window is shown; show does not
    // block, unlike exec.
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
}

void Tfenbuform::analyse()
{
    // Unlike openFor, this uses the overload without a record list and touches no busy panel.
    AnalyseEnergySources(DM().db());
    showChart(1);
}

void Tfenbuform::showChart(int chart)
{
    Database &db = DM().db();
    // The slices are read before chart_ changes, so if reading throws, chart_ still names the
    // chart previously shown.
    const QList<std::optional<double>> slices = ReadChartSlices(db, chart);
    const EnergySourceShares shares = ReadEnergyShares(db);
    // chart must be 1, 2 or 3; it indexes SourceCharts() from zero.
    const SourceChart &source = SourceCharts().at(chart - 1);
    chart_ = chart;

    judgement_->clear();
    // Any value other than 1 or 2 gets the protein judgement.
    const QString judgement = chart == 1   ? FoodSourceJudgement(shares)
                              : chart == 2 ? NutrientSourceJudgement(shares)
                                           : ProteinSourceJudgement(shares);
    judgement_->setPlainText(judgement);

    chart__->setTitle(source.title);
    series_->clear();
    double sum = 0;
    // Missing or negative slices add nothing and are drawn as zero. Example: slices 30, missing
    // and 10 give a sum of 40 and shares of 75, 0 and 25 percent.
    for (const auto &v : slices)
        sum += v.value_or(0.0) > 0 ? *v : 0.0;
    QStringList legend;
    for (int i = 0; i < slices.size(); ++i) {
        const double value = std::max(0.0, slices[i].value_or(0.0));
        // When nothing is positive, every percent becomes a dash instead of dividing by zero.
        const QString percent = sum > 0 ? TwoDecimals(value * 100 / sum) + u'%' : QStringLiteral("—");
        auto *slice = series_->append(source.sliceNames[i], value);
        slice->setColor(SliceColours().at(i % SliceColours().size()));
        slice->setLabel(QStringLiteral("%1 %2").arg(source.sliceNames[i], percent));
        // Empty slices get no floating label; they still appear in the legend.
        slice->setLabelVisible(value > 0);
        slice->setLabelPosition(QPieSlice::LabelOutside);
        // The legend shows the raw value through TwoDecimalsOrDash, so a missing value reads
        // differently from a stored zero, while both draw as an empty slice.
        legend << QStringLiteral("%1  %2  (%3)").arg(source.sliceNames[i], TwoDecimalsOrDash(slices[i]), percent);
    }
    // The chart creates one marker per slice; their labels are replaced afterwards with the legend
    // texts, and legendTexts reads them back.
    const QList<QLegendMarker *> markers = chart__->legend()->markers(series_);
    for (int i = 0; i < markers.size() && i < legend.size(); ++i)
        markers[i]->setLabel(legend[i]);
}

QStringList Tfenbuform::legendTexts() const
{
    QStringList out;
    for (QLegendMarker *m : chart__->legend()->markers(series_))
        out << m->label();
    return out;
}

void Tfenbuform::print()
{
    PreviewPicture(this, windowTitle(), WidgetPicture(*content_));
}

void Tfenbuform::done(int result)
{
    // Every way of closing passes through done, so the panel from openFor is always hidden and
    // released here.
    if (busy_)
        busy_->hide();
    busy_ = nullptr;
    QDialog::done(result);
}
