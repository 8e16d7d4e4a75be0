/*
 * Lays out the individual analysis window and routes each user action to the IndividualAnalysis it
 * owns, then redraws from it: showChild refreshes the header, the standard note and the
 * examination, and showResults refreshes the list and the bars. Actions run through guarded or
 * RunGuarded. Several handlers redraw before rethrowing, so the window shows whatever state the
 * analysis reached before a failure. The busy panel and the pie-chart window are children created
 * once; done makes the analysis leave and empties the list and bars on every close.
 */
#include "TgerenfenForm.h"

#include "AnalysisButton.h"
#include "ArrowSpinBox.h"
#include "output/BusyPanel.h"
#include "ConsumptionEntryFrame.h"
#include "ConsumptionFile.h"
#include "ConsumptionListView.h"
#include "ExaminationPanel.h"
#include "IndividualFoodMap.h"
#include "NutrientBarChart.h"
#include "Tfenbuform.h"
#include "data/Guard.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// A caption and its value in the header; answers the value label.
QLabel *headerField(QHBoxLayout *row, const QString &caption, const char *name, int width, const QString &suffix = {})
{
    row->addWidget(new QLabel(caption));
    auto *value = new QLabel;
    value->setObjectName(QString::fromLatin1(name));
    value->setMinimumWidth(width);
    QFont bold = value->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.15);
    value->setFont(bold);
    value->setStyleSheet(QStringLiteral("color: #1a3a6b;"));
    row->addWidget(value);
    // The suffix label, such as 岁 after the age, is added only when one is given.
    if (!suffix.isEmpty())
        row->addWidget(new QLabel(suffix));
    row->addSpacing(14);
    return value;
}

}  // namespace

// directory_ starts as FoodMapDirectory(); setFoodMapDirectory can replace it afterwards.
TgerenfenForm::TgerenfenForm(QWidget *parent) : QDialog(parent), directory_(FoodMapDirectory())
{
    setWindowTitle(QStringLiteral("个体分析"));
    resize(1260, 780);

    auto *header = new QFrame;
    header->setObjectName(QStringLiteral("childHeader"));
    header->setFrameShape(QFrame::StyledPanel);
    header->setStyleSheet(QStringLiteral("QFrame#childHeader { background: #eef3fa; }"));
    auto *top = new QHBoxLayout(header);
    top->setContentsMargins(10, 6, 10, 6);
    number_ = headerField(top, QStringLiteral("编号："), "numberLabel", 48);
    name_ = headerField(top, QStringLiteral("姓名："), "nameLabel", 64);
    sex_ = headerField(top, QStringLiteral("性别："), "sexLabel", 20);
    age_ = headerField(top, QStringLiteral("年龄："), "ageLabel", 16, QStringLiteral("岁"));
    top->addSpacing(10);
    top->addWidget(new QLabel(QStringLiteral("分析天数：")));
    days_ = ArrowsOnlySpinBox(kMinDays, kMaxDays);
    days_->setObjectName(QStringLiteral("daysBox"));
    days_->setMinimumWidth(64);
    top->addWidget(days_);
    top->addStretch();
    open_ = AnalysisButton(QStringLiteral("打开"), "openButton");
    save_ = AnalysisButton(QStringLiteral("保存"), "saveButton");
    pie_ = AnalysisButton(QStringLiteral("饼图"), "pieButton");
    top->addWidget(open_);
    top->addWidget(save_);
    top->addSpacing(12);
    top->addWidget(pie_);

    // The note starts hidden; showChild shows it only when the analysis has no standard for the
    // child.
    standardNote_ = new QLabel(QString::fromUtf8(kNoChildStandardText));
    standardNote_->setObjectName(QStringLiteral("standardNote"));
    standardNote_->setStyleSheet(QStringLiteral(
        "QLabel { color: #c00000; font-weight: bold; background: #fdecea; border: 1px solid #f0b4ae; padding: 4px 8px; }"));
    standardNote_->setWordWrap(true);
    standardNote_->hide();

    list_ = new ConsumptionListView(ConsumptionListView::Order::PriceFirst);
    // The entry frame is built on the list view it edits; its listChanged signal, not the view,
    // triggers recalculation.
    entry_ = new ConsumptionEntryFrame(list_, ConsumptionEntryFrame::Hints::Individual);
    entry_->setObjectName(QStringLiteral("entryFrame"));
    auto *entryBox = new QFrame;
    entryBox->setFrameShape(QFrame::StyledPanel);
    auto *entryLayout = new QVBoxLayout(entryBox);
    entryLayout->setContentsMargins(2, 2, 2, 2);
    entryLayout->addWidget(entry_);
    auto *left = new QVBoxLayout;
    left->addWidget(list_, 1);
    left->addWidget(entryBox);

    bars_ = new NutrientBarChart;
    bars_->setObjectName(QStringLiteral("resultBars"));
    bars_->setNote(QStringLiteral("注:蓝色的状态条可以点击 有食物启示"));
    examination_ = new ExaminationPanel;
    auto *right = new QVBoxLayout;
    right->addWidget(standardNote_);
    right->addWidget(bars_);
    right->addWidget(examination_);
    right->addStretch();

    auto *middle = new QHBoxLayout;
    middle->addLayout(left, 1);
    middle->addSpacing(8);
    middle->addLayout(right);

    print_ = AnalysisButton(QStringLiteral("打印"), "printButton");
    back_ = AnalysisButton(QStringLiteral("上一步"), "backButton");
    exit_ = AnalysisButton(QStringLiteral("退出"), "exitButton");
    auto *tools = new QHBoxLayout;
    // The entry frame's four buttons are placed in this tool bar rather than inside the frame.
    for (QPushButton *b : {entry_->addButton(), entry_->changeButton(), entry_->cancelButton(), entry_->deleteButton()})
        tools->addWidget(b);
    tools->addSpacing(16);
    tools->addWidget(print_);
    tools->addStretch();
    tools->addWidget(back_);
    tools->addWidget(exit_);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(header);
    layout->addLayout(middle, 1);
    layout->addLayout(tools);

    busy_ = new BusyPanel(this);
    sources_ = new Tfenbuform(this);

    // The new day count is captured by copy into the guarded call, so it reaches daysChanged after
    // the signal returns.
    connect(days_, &QSpinBox::valueChanged, this, [this](int days) { RunGuarded([=, this] { daysChanged(days); }); });
    connect(entry_, &ConsumptionEntryFrame::listChanged, this, guarded([this] { listChanged(); }));
    connect(open_, &QPushButton::clicked, this, guarded([this] { openClick(); }));
    connect(save_, &QPushButton::clicked, this, guarded([this] { saveClick(); }));
    connect(pie_, &QPushButton::clicked, this, guarded([this] { pieClick(); }));
    connect(print_, &QPushButton::clicked, this, guarded([this] { printClick(); }));
    // Both 上一步 and 退出 reject, so either one passes through done and its clean-up.
    connect(back_, &QPushButton::clicked, this, &QDialog::reject);
    connect(exit_, &QPushButton::clicked, this, &QDialog::reject);
}

TgerenfenForm::~TgerenfenForm() = default;

void TgerenfenForm::openFor(const IndividualChild &child)
{
    // Modality is set before show, and show does not block; start runs only after the window is
    // already visible.
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    RunGuarded([&] { start(child); });
}

void TgerenfenForm::start(const IndividualChild &child)
{
    // The list and bars are emptied first, so a failed start never leaves the previous child's
    // data on screen.
    list_->clear();
    bars_->clear();
    // start passes true here, while a successful 打开 passes false.
    entry_->reset(true);
    try {
        analysis_.start(child);
    } catch (...) {
        // The window shows whatever the opening got to before it stopped.
        showChild();
        showResults();
        throw;
    }
    showChild();
    showResults();
}

void TgerenfenForm::showChild()
{
    const IndividualChild &c = analysis_.child();
    number_->setText(c.number);
    name_->setText(c.name);
    sex_->setText(c.sex);
    age_->setText(AgeText(c.age));
    {
        // Blocking signals keeps setValue from emitting valueChanged, which would call daysChanged
        // and recompute for a value the analysis already holds.
        const QSignalBlocker quiet(days_);
        days_->setValue(analysis_.days());
    }
    standardNote_->setVisible(!analysis_.hasStandard());
    examination_->setExamination(analysis_.examination());
}

void TgerenfenForm::showResults()
{
    // When no list is loaded, the list view is emptied, but the bars are still drawn from the
    // current intake evaluation.
    if (analysis_.listLoaded())
        list_->setRecords(analysis_.records());
    else
        list_->clear();
    bars_->setEvaluation(analysis_.intake().evaluation);
}

void TgerenfenForm::daysChanged(int days)
{
    analysis_.setDays(days);
    showResults();
}

void TgerenfenForm::listChanged()
{
    analysis_.listChanged();
    showResults();
}

void TgerenfenForm::openClick()
{
    try {
        // A false answer from open returns before anything is reset or redrawn.
        if (!analysis_.open(this, directory_))
            return;
    } catch (...) {
        showChild();
        showResults();
        throw;
    }
    // The entry frame is reset only after a successful open, and before the redraw.
    entry_->reset(false);
    showChild();
    showResults();
}

void TgerenfenForm::saveClick()
{
    analysis_.save(this, directory_);
}

void TgerenfenForm::pieClick()
{
    // This window's busy panel is handed over; Tfenbuform shows it while analysing and hides it
    // when the chart window closes.
    sources_->openFor(busy_);
}

void TgerenfenForm::printClick()
{
    analysis_.printReport(this);
}

void TgerenfenForm::done(int result)
{
    // leave is wrapped in RunGuarded, and the clearing and QDialog::done follow it on every close,
    // whatever the result code.
    RunGuarded([this] { analysis_.leave(); });
    list_->clear();
    bars_->clear();
    QDialog::done(result);
}
