/*
 * Builds the menu design dialog and keeps it in step with a MenuPlanner, which holds all the
 * state. Widgets are written from the planner under QSignalBlocker, so showing values never feeds
 * back as user input; user input goes to the planner first and then refreshes the views it
 * affects. Every handler except the back button and the chart's close runs through guarded or
 * RunGuarded. Before switching weekday or age group, analysing, reporting, exporting, closing or
 * unticking a meal, the meal panels must agree through closeAllowed to end any pending edit;
 * otherwise the widget's old value is put back.
 */
#include "Tcaipuform.h"

#include "DayTotalsStrip.h"
#include "DayView.h"
#include "MealPanel.h"
#include "analysis/NutrientBarChart.h"
#include "data/Guard.h"
#include "output/DetailToolBar.h"
#include "output/ListGrid.h"
#include "output/NumberField.h"
#include "output/RowsModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

const char *kCountsHint = "最好在每个年龄段先保存人数，最后年龄段下拉选择全部再做食谱";
const char *kPickHint = "注意 输入食谱名 直接双击选择配料";

// Read-only, right-aligned boxes for the computed equivalents and the remainder.
QLineEdit *ReadOnlyEdit(const char *name, int width, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromUtf8(name));
    edit->setReadOnly(true);
    edit->setFixedWidth(width);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return edit;
}

QPushButton *Button(const char *text, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromUtf8(name));
    // With auto-default off, pressing Enter in a box of the dialog does not click one of these
    // buttons.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

Tcaipuform::Tcaipuform(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("食谱设计|注意 直接双击选择配料"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setSizeGripEnabled(true);
    // Read-only boxes look it.
    setStyleSheet(QStringLiteral("QLineEdit[readOnly=\"true\"] { background-color: #f0f0f0; color: #202020; }"));

    chart_ = new NutrientBarChart(this);
    chart_->setObjectName(QStringLiteral("chart"));
    chart_->setCloseButtonVisible(true);
    chart_->hide();
    // Closing the chart only clears the planner's flag; the widget then follows that flag.
    connect(chart_, &NutrientBarChart::closeClicked, this, [this] {
        planner_.hideChart();
        showChartState();
    });

    auto *split = new QSplitter(Qt::Vertical, this);
    split->setObjectName(QStringLiteral("daySplitter"));
    split->setChildrenCollapsible(false);
    split->addWidget(buildBands());
    split->addWidget(buildDayView());
    // The meal bands get three times the height of the day view.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);

    auto *chartColumn = new QVBoxLayout;
    chartColumn->addWidget(chart_);
    chartColumn->addStretch(1);
    auto *body = new QHBoxLayout;
    body->addWidget(split, 1);
    body->addLayout(chartColumn);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(buildHeader());
    layout->addLayout(body, 1);
    resize(1240, 720);
}

Tcaipuform::~Tcaipuform() = default;

QWidget *Tcaipuform::buildHeader()
{
    auto *header = new QWidget(this);
    weekday_ = new QComboBox(header);
    weekday_->setObjectName(QStringLiteral("weekdayBox"));
    weekday_->addItems(Weekdays());
    ageGroup_ = new QComboBox(header);
    ageGroup_->setObjectName(QStringLiteral("ageGroupBox"));
    ageGroup_->addItems(MenuAgeGroups());
    boys_ = new QLineEdit(header);
    boys_->setObjectName(QStringLiteral("boysEdit"));
    girls_ = new QLineEdit(header);
    girls_->setObjectName(QStringLiteral("girlsEdit"));
    for (QLineEdit *e : {boys_, girls_}) {
        MakeNumberField(e);
        e->setFixedWidth(56);
    }
    equivalentBoys_ = ReadOnlyEdit("equivalentBoys", 64, header);
    equivalentGirls_ = ReadOnlyEdit("equivalentGirls", 64, header);

    auto *saveCount = Button("保存人数", "saveCountButton", header);
    auto *analyse = Button("动态分析", "analyseButton", header);
    auto *report = Button("分析参考报告", "reportButton", header);
    auto *exportDay = Button("保存为Excel", "exportButton", header);
    auto *back = Button("返  回", "returnButton", header);

    auto label = [header](const char *text) { return new QLabel(QString::fromUtf8(text), header); };
    auto *first = new QHBoxLayout;
    first->setSpacing(6);
    first->addWidget(label("日期选择"));
    first->addWidget(weekday_);
    first->addSpacing(14);
    first->addWidget(label("年龄段"));
    first->addWidget(ageGroup_);
    first->addWidget(label("岁"));
    first->addSpacing(8);
    first->addWidget(label("男"));
    first->addWidget(boys_);
    first->addWidget(label("女"));
    first->addWidget(girls_);
    first->addWidget(saveCount);
    first->addSpacing(14);
    first->addWidget(label("折合男"));
    first->addWidget(equivalentBoys_);
    first->addWidget(label("折合女"));
    first->addWidget(equivalentGirls_);
    first->addStretch(1);
    for (QPushButton *b : {analyse, report, exportDay, back})
        first->addWidget(b);

    auto *hints = new QVBoxLayout;
    hints->setSpacing(2);
    auto *countsHint = label(kCountsHint);
    countsHint->setObjectName(QStringLiteral("countsHint"));
    countsHint->setStyleSheet(QStringLiteral("color: #1e5fb4;"));
    auto *pickHint = label(kPickHint);
    pickHint->setObjectName(QStringLiteral("pickHint"));
    pickHint->setStyleSheet(QStringLiteral("color: #d32f2f;"));
    hints->addStretch(1);
    hints->addWidget(countsHint);
    hints->addWidget(pickHint);
    hints->addStretch(1);
    auto *second = new QHBoxLayout;
    second->addWidget(buildShares());
    second->addSpacing(10);
    second->addLayout(hints, 1);

    auto *layout = new QVBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addLayout(first);
    layout->addLayout(second);

    // currentIndexChanged also fires on changes made by the program, which is why showHeader and
    // the put-back paths block these signals.
    connect(weekday_, &QComboBox::currentIndexChanged, this, guarded([this] { weekdayChosen(); }));
    connect(ageGroup_, &QComboBox::currentIndexChanged, this, guarded([this] { ageGroupChosen(); }));
    connect(boys_, &QLineEdit::textChanged, this, guarded([this] { countTyped(); }));
    connect(girls_, &QLineEdit::textChanged, this, guarded([this] { countTyped(); }));
    connect(saveCount, &QPushButton::clicked, this, guarded([this] { saveHeadCount(); }));
    connect(analyse, &QPushButton::clicked, this, guarded([this] { this->analyse(); }));
    connect(report, &QPushButton::clicked, this, guarded([this] { printReport(); }));
    connect(exportDay, &QPushButton::clicked, this, guarded([this] { this->exportDay(); }));
    // Back goes through reject and so through done, where the panels must first allow closing.
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    return header;
}

QWidget *Tcaipuform::buildShares()
{
    auto *box = new QGroupBox(QStringLiteral("配餐系数(%)(任意选择几餐几点)"), this);
    box->setObjectName(QStringLiteral("sharesBox"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(6, 2, 6, 4);
    row->setSpacing(4);
    for (int m = 0; m < kMealCount; ++m) {
        auto *tick = new QCheckBox(MealAt(m).name, box);
        tick->setObjectName(QStringLiteral("mealTick%1").arg(m));
        auto *share = new QSpinBox(box);
        share->setObjectName(QStringLiteral("mealShare%1").arg(m));
        share->setRange(0, 100);
        share->setFixedWidth(52);
        share->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Changed by its arrows only.
        if (auto *text = share->findChild<QLineEdit *>())
            text->setReadOnly(true);
        ticks_[m] = tick;
        shares_[m] = share;
        row->addWidget(tick);
        row->addWidget(share);
        row->addSpacing(8);
        // Each meal index is captured by value; these slots take arguments, so RunGuarded is
        // called inside them instead of wrapping them with guarded.
        connect(tick, &QCheckBox::toggled, this, [this, m](bool on) { RunGuarded([=, this] { tickChanged(m, on); }); });
        connect(share, &QSpinBox::valueChanged, this,
                [this, m](int value) { RunGuarded([=, this] { shareChanged(m, value); }); });
    }
    row->addWidget(new QLabel(QStringLiteral("剩余"), box));
    remainder_ = ReadOnlyEdit("remainderEdit", 40, box);
    row->addWidget(remainder_);
    return box;
}

QWidget *Tcaipuform::buildBands()
{
    auto *area = new QWidget(this);
    auto *column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // Band b holds meals 2b and 2b + 1, so band 1 holds 午餐 and 午点.
    for (int b = 0; b < 3; ++b) {
        auto *band = new QWidget(area);
        band->setObjectName(QStringLiteral("band%1").arg(b));
        auto *row = new QHBoxLayout(band);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        for (int m = 2 * b; m < 2 * b + 2; ++m) {
            panels_[m] = new MealPanel(planner_, m, band);
            row->addWidget(panels_[m], 1);
            // A panel's saved or deleted row changes both the day view and the totals.
            connect(panels_[m], &MealPanel::rowsChanged, this, guarded([this] {
                        refreshDay();
                        refreshTotals();
                    }));
        }
        bands_[b] = band;
        column->addWidget(band, 1);
    }
    return area;
}

QWidget *Tcaipuform::buildDayView()
{
    auto *area = new QWidget(this);
    dayGrid_ = new ListGrid(area);
    dayGrid_->setObjectName(QStringLiteral("dayGrid"));
    dayModel_ = new RowsModel(this);
    dayModel_->setColumns(DayViewColumns());
    dayGrid_->setRowsModel(dayModel_);
    dayGrid_->setMinimumHeight(80);
    // The fifth column of the day view takes the spare width.
    dayGrid_->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    totals_ = new DayTotalsStrip(area);
    auto *caption = new QLabel(QStringLiteral("当日食谱（按餐次）"), area);
    QFont f = caption->font();
    f.setBold(true);
    caption->setFont(f);
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(caption);
    layout->addWidget(dayGrid_, 1);
    layout->addWidget(totals_);
    return area;
}

void Tcaipuform::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show requested by the program restarts the editor; a spontaneous show from the window
    // system keeps the current state.
    if (!event->spontaneous())
        RunGuarded([this] { start(); });
}

void Tcaipuform::done(int result)
{
    // Closing is refused while any panel holds an edit it will not give up; otherwise the day view
    // is emptied first.
    if (!finishEdits())
        return;
    dayModel_->clear();
    QDialog::done(result);
}

void Tcaipuform::start()
{
    // The bars are cleared before the planner resets its flag, so a later show does not redraw old
    // figures.
    chart_->clear();
    planner_.start();
    showHeader();
    showPanels();
    // The bands are laid out after planner_.start() has applied the opening ticks.
    layoutBands();
    showChartState();
    refreshDay();
    refreshTotals();
}

bool Tcaipuform::finishEdits()
{
    for (MealPanel *p : panels_)
        if (!p->closeAllowed())
            return false;
    return true;
}

void Tcaipuform::weekdayChosen()
{
    if (!finishEdits()) {
        // The blocker keeps the put-back from calling weekdayChosen again.
        const QSignalBlocker block(weekday_);
        weekday_->setCurrentText(planner_.weekday());
        return;
    }
    planner_.setWeekday(weekday_->currentText());
    showChartState();
    showPanels();
    refreshDay();
    refreshTotals();
}

void Tcaipuform::ageGroupChosen()
{
    if (!finishEdits()) {
        const QSignalBlocker block(ageGroup_);
        ageGroup_->setCurrentText(planner_.ageGroup());
        return;
    }
    planner_.setAgeGroup(ageGroup_->currentText());
    showChartState();
    showCounts();
    showEquivalents();
    showPanels();
    refreshDay();
    refreshTotals();
}

void Tcaipuform::tickChanged(int meal, bool ticked)
{
    // Only unticking can be refused; ticking always goes through.
    if (!ticked && !panels_[meal]->closeAllowed()) {
        const QSignalBlocker block(ticks_[meal]);
        ticks_[meal]->setChecked(true);
        return;
    }
    planner_.setTicked(meal, ticked);
    // The planner has just loaded the list on the off-to-on change, so only a newly ticked panel
    // needs redrawing.
    if (ticked)
        panels_[meal]->showRows();
    showChartState();
    showShares();
    showEquivalents();
    layoutBands();
    refreshDay();
    refreshTotals();
}

// A share raised past "剩余" 0 is taken back at once.
void Tcaipuform::shareChanged(int meal, int share)
{
    // The spin box is set back to the kept value under a blocker, so the correction does not run
    // shareChanged again.
    const int kept = planner_.setShare(meal, share);
    if (kept != share) {
        const QSignalBlocker block(shares_[meal]);
        shares_[meal]->setValue(kept);
    }
    remainder_->setText(QString::number(planner_.plan().remainder()));
    showChartState();
    showEquivalents();
    refreshTotals();
}

void Tcaipuform::countTyped()
{
    // One handler serves both boxes, so both texts are passed each time.
    planner_.setBoysText(boys_->text());
    planner_.setGirlsText(girls_->text());
    showEquivalents();
    refreshTotals();
}

void Tcaipuform::saveHeadCount()
{
    planner_.saveHeadCount();
    showCounts();
    showEquivalents();
    refreshTotals();
}

void Tcaipuform::analyse()
{
    if (!finishEdits())
        return;
    chart_->clear();
    // planner_.analyse() sets the chart flag, so the showChartState call after it makes the chart
    // visible.
    chart_->setEvaluation(planner_.analyse().figures);
    showChartState();
    refreshDay();
}

// The bars follow the evaluation even when the report cannot be shown.
void Tcaipuform::printReport()
{
    if (!finishEdits())
        return;
    try {
        // If the report fails, the bars are still updated from last_ before the exception goes on
        // to the guard.
        planner_.printReport(this);
    } catch (...) {
        showLastEvaluation();
        throw;
    }
    showLastEvaluation();
    refreshDay();
}

void Tcaipuform::exportDay()
{
    if (!finishEdits())
        return;
    // The day view is refreshed before exporting, so the grid shows what is exported.
    refreshDay();
    planner_.exportDay();
}

void Tcaipuform::showHeader()
{
    {
        // The blockers last only for this block; showCounts and the calls after it use their own
        // blockers.
        const QSignalBlocker a(weekday_), b(ageGroup_);
        weekday_->setCurrentText(planner_.weekday());
        ageGroup_->setCurrentText(planner_.ageGroup());
    }
    showCounts();
    showShares();
    showEquivalents();
}

void Tcaipuform::showCounts()
{
    const QSignalBlocker a(boys_), b(girls_);
    boys_->setText(planner_.boysText());
    girls_->setText(planner_.girlsText());
    // The count boxes are read-only for "全部".
    DetailToolBar::setFieldEditable(boys_, planner_.countsEditable());
    DetailToolBar::setFieldEditable(girls_, planner_.countsEditable());
}

void Tcaipuform::showShares()
{
    for (int m = 0; m < kMealCount; ++m) {
        const QSignalBlocker a(ticks_[m]), b(shares_[m]);
        ticks_[m]->setChecked(planner_.plan().ticked(m));
        shares_[m]->setValue(planner_.plan().share(m));
        // A share box is disabled while its meal is unticked.
        shares_[m]->setEnabled(planner_.plan().ticked(m));
    }
    remainder_->setText(QString::number(planner_.plan().remainder()));
}

void Tcaipuform::showEquivalents()
{
    equivalentBoys_->setText(planner_.equivalentBoysText());
    equivalentGirls_->setText(planner_.equivalentGirlsText());
}

void Tcaipuform::showPanels()
{
    for (MealPanel *p : panels_)
        p->showRows();
}

// A band whose two meals are unticked is hidden; a single ticked meal takes its width.
void Tcaipuform::layoutBands()
{
    for (int m = 0; m < kMealCount; ++m)
        panels_[m]->setVisible(planner_.plan().ticked(m));
    for (int b = 0; b < 3; ++b)
        bands_[b]->setVisible(planner_.plan().ticked(2 * b) || planner_.plan().ticked(2 * b + 1));
}

void Tcaipuform::refreshDay()
{
    // The day view is read again from the database on each refresh.
    dayModel_->setRows(planner_.dayView());
}

void Tcaipuform::refreshTotals()
{
    // The totals are computed again from the current lists, counts and shares on each refresh.
    totals_->showTotals(planner_.dayTotals());
}

void Tcaipuform::showChartState()
{
    chart_->setVisible(planner_.chartVisible());
}

void Tcaipuform::showLastEvaluation()
{
    // Before the first evaluation there is nothing to draw, and the chart is left as it is.
    if (planner_.lastEvaluation())
        chart_->setEvaluation(planner_.lastEvaluation()->figures);
}
