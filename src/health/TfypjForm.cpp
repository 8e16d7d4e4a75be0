/*
 * Shows growth charts for one examination in a modal dialog with three prebuilt pages on a stack,
 * one per chart kind. Each page has a chart view, three text labels and print and close buttons.
 * prepare stores the examination and mode, shows the weight choices only in weight mode and calls
 * showKind. showKind loads the chart data for its kind from the database, rebuilds the chart
 * through fill, sets the labels and brings the page forward. In weight mode the two radio buttons
 * call showKind with the stored exam_ and mode_, so prepare must run before they do anything
 * useful.
 */
#include "TfypjForm.h"

#include "data/Guard.h"
#include "data/TfrmDM.h"
#include "output/PicturePrint.h"

#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QScatterSeries>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QValueAxis>

// One chart kind's page; data keeps the last loaded chart data, which gives printChart its title
// and data() its result.
struct TfypjForm::Page {
    GrowthChartData data;
    QWidget *widget = nullptr;
    QChartView *view = nullptr;
    QLabel *labels[3] = {};
    QPushButton *print = nullptr, *close = nullptr;
};

namespace {

// Pages are stored by the kind's integer value, so pages_[index(kind)] is that kind's page.
int index(GrowthChartKind kind)
{
    return int(kind);
}

// A line two pixels wide with no point markers, holding the given points in their order.
QLineSeries *curve(const QString &name, const QColor &color, const QList<QPointF> &points)
{
    auto *s = new QLineSeries;
    s->setName(name);
    QPen pen(color);
    pen.setWidth(2);
    s->setPen(pen);
    s->setPointsVisible(false);
    s->append(points);
    return s;
}

}  // namespace

TfypjForm::TfypjForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("体检评价"));
    setModal(true);

    choices_ = new QWidget(this);
    forAge_ = new QRadioButton(QStringLiteral("年龄别体重"), choices_);
    forAge_->setObjectName(QStringLiteral("weightForAgeChoice"));
    forHeight_ = new QRadioButton(QStringLiteral("身高别体重"), choices_);
    forHeight_->setObjectName(QStringLiteral("weightForHeightChoice"));
    // Weight-for-age is checked from the start, and the group makes the two buttons exclusive.
    forAge_->setChecked(true);
    auto *group = new QButtonGroup(this);
    group->addButton(forAge_);
    group->addButton(forHeight_);
    auto *choiceRow = new QHBoxLayout(choices_);
    choiceRow->setContentsMargins(0, 0, 0, 0);
    choiceRow->addWidget(forAge_);
    choiceRow->addSpacing(24);
    choiceRow->addWidget(forHeight_);
    choiceRow->addStretch();
    // Each handler acts only when its button becomes checked and only in weight mode. The other
    // button's toggled(false) is ignored, so one click loads one chart.
    connect(forAge_, &QRadioButton::toggled, this, [this](bool on) {
        if (on && mode_ == GrowthMode::Weight)
            RunGuarded([this] { showKind(GrowthChartKind::WeightForAge); });
    });
    connect(forHeight_, &QRadioButton::toggled, this, [this](bool on) {
        if (on && mode_ == GrowthMode::Weight)
            RunGuarded([this] { showKind(GrowthChartKind::WeightForHeight); });
    });

    stack_ = new QStackedWidget(this);
    // Page i is built with the i-th name, and page() finds it for the kind whose integer value is
    // i.
    const char *names[3] = {"weightForAge", "weightForHeight", "heightForAge"};
    for (int i = 0; i < 3; ++i) {
        // All three pages exist from here on, so page() can dereference pages_ without checks.
        pages_[i] = std::make_unique<Page>();
        Page &p = *pages_[i];
        const QString key = QString::fromLatin1(names[i]);
        p.widget = new QWidget(stack_);
        auto *chart = new QChart;
        chart->setAnimationOptions(QChart::NoAnimation);
        chart->setBackgroundBrush(QColor(0xfb, 0xfb, 0xf4));
        chart->legend()->setAlignment(Qt::AlignBottom);
        QFont titleFont = chart->titleFont();
        titleFont.setPointSize(13);
        titleFont.setBold(true);
        chart->setTitleFont(titleFont);
        p.view = new QChartView(chart, p.widget);
        p.view->setObjectName(key + QStringLiteral("Chart"));
        p.view->setRenderHint(QPainter::Antialiasing);
        p.view->setMinimumSize(560, 420);

        auto *side = new QVBoxLayout;
        for (int l = 0; l < 3; ++l) {
            p.labels[l] = new QLabel(p.widget);
            p.labels[l]->setObjectName(key + QStringLiteral("Label%1").arg(l + 1));
            QFont f = p.labels[l]->font();
            f.setPointSize(11);
            p.labels[l]->setFont(f);
            side->addWidget(p.labels[l]);
        }
        side->addStretch();
        p.print = new QPushButton(QStringLiteral("打印"), p.widget);
        p.print->setObjectName(key + QStringLiteral("Print"));
        p.close = new QPushButton(QStringLiteral("关 闭"), p.widget);
        p.close->setObjectName(key + QStringLiteral("Close"));
        side->addWidget(p.print);
        side->addWidget(p.close);
        connect(p.print, &QPushButton::clicked, this, guarded([this] { printChart(); }));
        connect(p.close, &QPushButton::clicked, this, &QDialog::accept);

        auto *row = new QHBoxLayout(p.widget);
        row->addWidget(p.view, 1);
        row->addLayout(side);
        stack_->addWidget(p.widget);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(choices_);
    layout->addWidget(stack_, 1);
    resize(780, 520);
}

TfypjForm::~TfypjForm() = default;

TfypjForm::Page &TfypjForm::page(GrowthChartKind kind) const
{
    return *pages_[index(kind)];
}

const GrowthChartData &TfypjForm::data(GrowthChartKind kind) const
{
    return page(kind).data;
}

QChartView *TfypjForm::chartView(GrowthChartKind kind) const
{
    return page(kind).view;
}

QStringList TfypjForm::labels(GrowthChartKind kind) const
{
    QStringList out;
    for (QLabel *l : page(kind).labels)
        out << l->text();
    return out;
}

void TfypjForm::showCharts(const ChartExamination &exam, GrowthMode mode)
{
    prepare(exam, mode);
    exec();
}

void TfypjForm::prepare(const ChartExamination &exam, GrowthMode mode)
{
    exam_ = exam;
    mode_ = mode;
    // In height mode the choices are hidden, since only height-for-age is shown then.
    choices_->setVisible(mode == GrowthMode::Weight);
    {
        // The blocker keeps this reset from firing the handler, which would load weight-for-age
        // once more; the showKind call below loads the chart once.
        const QSignalBlocker block(forAge_);
        forAge_->setChecked(true);
    }
    showKind(mode == GrowthMode::Weight ? GrowthChartKind::WeightForAge : GrowthChartKind::HeightForAge);
}

void TfypjForm::showKind(GrowthChartKind kind)
{
    Page &p = page(kind);
    // If loading throws, the page keeps its old chart, and shown_ and the stack stay as they were.
    fill(p, kind, LoadGrowthChart(DM().db(), kind, exam_));
    const QStringList texts = ChartLabels(exam_, mode_);
    for (int l = 0; l < 3; ++l)
        p.labels[l]->setText(texts.value(l));
    // Set before the page comes forward, so printChart captures the chart just filled.
    shown_ = kind;
    stack_->setCurrentWidget(p.widget);
}

void TfypjForm::fill(Page &p, GrowthChartKind kind, const GrowthChartData &data)
{
    p.data = data;
    QChart *chart = p.view->chart();
    // removeAllSeries deletes the old series, but removeAxis only detaches an axis. Each axis is
    // therefore deleted here by hand, so refills don't pile up axes.
    chart->removeAllSeries();
    for (QAbstractAxis *axis : chart->axes())
        chart->removeAxis(axis), delete axis;
    chart->setTitle(data.title);

    auto *lower = curve(QStringLiteral("下限(B10)"), QColor(0x20, 0xa0, 0x30), data.lower);
    auto *upper = curve(QStringLiteral("上限(B97)"), QColor(0xd0, 0x20, 0x20), data.upper);
    auto *actual = new QScatterSeries;
    actual->setName(QStringLiteral("实际点"));
    actual->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    actual->setMarkerSize(9);
    actual->setColor(QColor(0xff, 0xd8, 0x00));
    actual->setBorderColor(QColor(0x80, 0x60, 0x00));
    actual->append(data.actual);
    // Height-for-age lists the lower curve first, the weight charts the upper one.
    if (kind == GrowthChartKind::HeightForAge) {
        chart->addSeries(lower);
        chart->addSeries(upper);
    } else {
        chart->addSeries(upper);
        chart->addSeries(lower);
    }
    // The actual point is added after both curves, so it comes last in the legend.
    chart->addSeries(actual);

    // Fresh axes are made on each fill with the ranges of the loaded data and whole-number labels.
    auto *x = new QValueAxis;
    x->setTitleText(data.xTitle);
    x->setRange(data.xMin, data.xMax);
    x->setLabelFormat(QStringLiteral("%d"));
    x->setTickCount(11);  // every 6 months, every 10 cm
    auto *y = new QValueAxis;
    y->setTitleText(data.yTitle);
    y->setRange(data.yMin, data.yMax);
    y->setLabelFormat(QStringLiteral("%d"));
    y->setTickCount(kind == GrowthChartKind::HeightForAge ? 13 : 9);  // every 10 cm, every 4 kg
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    // Every series, the scatter included, is attached to both new axes only after the axes are
    // added to the chart.
    for (QAbstractSeries *s : chart->series()) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
}

void TfypjForm::printChart()
{
    Page &p = page(shown_);
    // Only the chart view is captured, without the labels or buttons, and the preview is titled
    // with the chart's title.
    PreviewPicture(this, p.data.title, WidgetPicture(*p.view));
}
