/*
 * Shows the grade totals of one growth mode as a pie chart with a side legend, in a modal dialog
 * that keeps one prebuilt page per mode on a stack. The constructor builds both pages and loads
 * the weight page. showStatistics and prepare first run the grade statistics over the last query's
 * filter and then call load. load reads the summed grades back from the database, refills that
 * mode's slices and legend values and brings its page to the front. mode_ records the page load
 * last showed, and printWindow acts on that page.
 */
#include "TZpjForm.h"

#include "GrowthGrading.h"
#include "data/Guard.h"
#include "data/TfrmDM.h"
#include "output/PicturePrint.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// One colour per grade, lowest grade first; index k is shared by the slice, the legend mark and
// the legend value of that grade.
const QColor kGradeColors[7] = {QColor(0xd9, 0x53, 0x4f), QColor(0xf0, 0x8a, 0x3c), QColor(0xf2, 0xc9, 0x4c),
                                QColor(0x4c, 0xae, 0x4f), QColor(0x4a, 0xb0, 0xd8), QColor(0x3a, 0x6e, 0xc0),
                                QColor(0x8a, 0x5c, 0xb8)};

// The names beside the legend, top to bottom ("中等偏上 " keeps its blank).
const char *const kLegendNames[7] = {"下等", "中下等", "中等偏下", "标准", "中等偏上 ", "中上等", "上等"};

// Whole numbers are shown without decimals and others with two, so 3.0 gives "3" and 2.5 gives
// "2.50".
QString valueText(double v)
{
    return QString::number(v, 'f', v == std::floor(v) ? 0 : 2);
}

}  // namespace

// The widgets of one mode's page; values[k] is the legend value of grade k, in the same order as
// kGradeColors.
struct TZpjForm::Page {
    QWidget *widget = nullptr;
    QChartView *view = nullptr;
    QPieSeries *series = nullptr;
    QLabel *values[7] = {};
    QPushButton *print = nullptr, *close = nullptr;
};

// Both pages are allocated here and built in the loop below, so page() never hands out an empty
// page.
TZpjForm::TZpjForm(QWidget *parent) : QDialog(parent), weight_(new Page), height_(new Page)
{
    setWindowTitle(QStringLiteral("总体评价"));
    setModal(true);
    stack_ = new QStackedWidget(this);

    // Each pass builds one complete page, and its object names start with the mode's key, as in
    // weightChart or heightValue3.
    for (GrowthMode mode : {GrowthMode::Weight, GrowthMode::Height}) {
        Page &p = *page(mode);
        const QString key = mode == GrowthMode::Weight ? QStringLiteral("weight") : QStringLiteral("height");
        p.widget = new QWidget(stack_);

        auto *chart = new QChart;
        chart->setTitle(mode == GrowthMode::Weight ? QStringLiteral("体重分析") : QStringLiteral("身高分析图"));
        QFont titleFont = chart->titleFont();
        titleFont.setPointSize(14);
        titleFont.setBold(true);
        chart->setTitleFont(titleFont);
        chart->legend()->hide();
        chart->setAnimationOptions(QChart::NoAnimation);
        // The series is parented to the chart, and load only clears and refills it, so the same
        // series lasts as long as the page.
        p.series = new QPieSeries(chart);
        p.series->setPieSize(0.62);
        chart->addSeries(p.series);
        p.view = new QChartView(chart, p.widget);
        p.view->setObjectName(key + QStringLiteral("Chart"));
        p.view->setRenderHint(QPainter::Antialiasing);
        p.view->setMinimumSize(420, 360);

        // The legend: blue names, colour marks, values with their share.
        auto *legend = new QGridLayout;
        legend->setHorizontalSpacing(8);
        legend->setVerticalSpacing(10);
        for (int k = 0; k < 7; ++k) {
            auto *name = new QLabel(QString::fromUtf8(kLegendNames[k]), p.widget);
            name->setStyleSheet(QStringLiteral("color: #1040c0;"));
            auto *mark = new QLabel(p.widget);
            mark->setFixedSize(14, 14);
            mark->setStyleSheet(QStringLiteral("background: %1; border: 1px solid #606060;").arg(kGradeColors[k].name()));
            p.values[k] = new QLabel(p.widget);
            p.values[k]->setObjectName(key + QStringLiteral("Value%1").arg(k + 1));
            p.values[k]->setMinimumWidth(110);
            legend->addWidget(name, k, 0, Qt::AlignRight);
            legend->addWidget(mark, k, 1);
            legend->addWidget(p.values[k], k, 2);
        }
        auto *legendBox = new QWidget(p.widget);
        legendBox->setObjectName(key + QStringLiteral("Legend"));
        // The selector names only this box, so the white background and border don't spread to the
        // labels inside it.
        legendBox->setStyleSheet(QStringLiteral("QWidget#%1 { background: white; border: 1px solid #b0b0b0; }")
                                     .arg(legendBox->objectName()));
        legendBox->setLayout(legend);

        p.print = new QPushButton(QStringLiteral("打印"), p.widget);
        p.print->setObjectName(key + QStringLiteral("Print"));
        p.close = new QPushButton(QStringLiteral("关 闭"), p.widget);
        p.close->setObjectName(key + QStringLiteral("Close"));
        // Both pages' print buttons call printWindow, which acts on the page of mode_, the page
        // load last brought forward.
        connect(p.print, &QPushButton::clicked, this, guarded([this] { printWindow(); }));
        connect(p.close, &QPushButton::clicked, this, &QDialog::accept);

        auto *side = new QVBoxLayout;
        side->addStretch();
        side->addWidget(legendBox);
        side->addStretch();
        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(p.print);
        buttons->addWidget(p.close);
        side->addLayout(buttons);

        auto *row = new QHBoxLayout(p.widget);
        row->addWidget(p.view, 1);
        row->addLayout(side);
        stack_->addWidget(p.widget);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(stack_);
    resize(760, 440);
    // Loads the weight page so the dialog shows that page's current sums from its first showing.
    load(GrowthMode::Weight);
}

TZpjForm::~TZpjForm() = default;

TZpjForm::Page *TZpjForm::page(GrowthMode mode) const
{
    // Any mode other than Weight maps to the height page.
    return mode == GrowthMode::Weight ? weight_.get() : height_.get();
}

QChartView *TZpjForm::chartView(GrowthMode mode) const
{
    return page(mode)->view;
}

void TZpjForm::prepare(const ExaminationFilter &lastQuery, int listRows, GrowthMode mode)
{
    // The statistics are written to the database first, so the load that follows reads the sums of
    // this run.
    RunGradeStatistics(DM().db(), lastQuery, listRows, mode);
    load(mode);
}

void TZpjForm::showStatistics(const ExaminationFilter &lastQuery, int listRows, GrowthMode mode)
{
    // The wait cursor covers only the statistics run. It is restored on an exception before
    // rethrowing, and before exec, so the modal loop doesn't run under it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        prepare(lastQuery, listRows, mode);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    exec();
}

void TZpjForm::load(GrowthMode mode)
{
    mode_ = mode;
    // Zeroed first, so if reading the sums throws, sums_ does not keep the previous run's values.
    sums_ = GradeSums{};
    Page &p = *page(mode);
    p.series->clear();
    stack_->setCurrentWidget(p.widget);
    sums_ = ReadGradeSums(DM().db());
    for (int k = 0; k < 7; ++k) {
        const double v = sums_[size_t(k)];
        // Slice k takes its name from GradeWords and its colour from kGradeColors, both read by
        // the same grade index.
        QPieSlice *slice = p.series->append(GradeWords().at(k), v);
        slice->setColor(kGradeColors[k]);
        slice->setBorderColor(Qt::white);
        slice->setLabel(valueText(v));
        // A grade of 0 keeps its slice but hides its label, so empty grades leave no stray text
        // around the pie.
        slice->setLabelVisible(v > 0);
        slice->setLabelPosition(QPieSlice::LabelOutside);
        QFont font = slice->labelFont();
        font.setPointSize(11);
        slice->setLabelFont(font);
        // The percentage always takes two decimals, while the value drops its decimals when it is
        // whole.
        p.values[k]->setText(QStringLiteral("%1（%2%）").arg(valueText(v), QString::number(GradePercent(sums_, k), 'f', 2)));
    }
}

QStringList TZpjForm::legendTexts(GrowthMode mode) const
{
    QStringList out;
    // Reads the seven legend labels of the mode's page in grade order, whether or not that page is
    // the one shown.
    for (QLabel *l : page(mode)->values)
        out << l->text();
    return out;
}

void TZpjForm::printWindow()
{
    Page &p = *page(mode_);
    // The buttons are hidden only while the picture is taken and shown again before the preview
    // opens, so the picture of the whole dialog has neither button.
    p.print->hide();
    p.close->hide();
    const QImage picture = WidgetPicture(*this);
    p.print->show();
    p.close->show();
    PreviewPicture(this, windowTitle(), picture);
}
