/*
 * Drives the group analysis window as a two-page stack: the set-up page first, then the analysis
 * page after next step or after a saved file is opened. All state lives in analysis_. Each handler
 * first changes the analysis and then refreshes the widgets from it, and every button except
 * cancel reaches its handler through guarded(). Each show requested by the program restarts the
 * analysis and returns to set-up. reporterName_ is only called when a report is printed, so it
 * yields the operator at that moment.
 */
#include "TselectForm.h"

#include "output/BusyPanel.h"
#include "ConsumptionEntryFrame.h"
#include "ConsumptionFile.h"
#include "ConsumptionListView.h"
#include "GroupAnalysisPage.h"
#include "GroupSetupPage.h"
#include "NutrientBarChart.h"
#include "Tfenbuform.h"
#include "data/Guard.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Text of the busy panel while the entry frame is reset in showAnalysisPage.
const char *kStartingText = "正  在  初 始 化";

// The wait cursor and a disabled button while an operation runs, restored also when it fails.
class WaitingButton {
public:
    // The constructor disables the button and pushes the wait cursor, and the destructor undoes
    // both, also during unwinding when the wrapped operation throws.
    explicit WaitingButton(QPushButton *button) : button_(button)
    {
        button_->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitingButton()
    {
        QApplication::restoreOverrideCursor();
        button_->setEnabled(true);
    }
    // Copying is deleted so the override cursor is restored exactly once per object; a copy would
    // pop it twice.
    WaitingButton(const WaitingButton &) = delete;
    WaitingButton &operator=(const WaitingButton &) = delete;

private:
    QPushButton *button_;
};

}  // namespace

TselectForm::TselectForm(QWidget *parent, std::function<QString()> reporterName)
    : QDialog(parent), reporterName_(std::move(reporterName)), directory_(FoodMapDirectory())
{
    setWindowTitle(QStringLiteral("儿童群体营养分析"));
    resize(1260, 780);
    pages_ = new QStackedWidget(this);
    // Both pages are created without a parent; adding them to pages_ reparents them, so the stack
    // owns them.
    setup_ = new GroupSetupPage(analysis_.grid());
    page_ = new GroupAnalysisPage;
    pages_->addWidget(setup_);
    pages_->addWidget(page_);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(pages_);
    sources_ = new Tfenbuform(this);

    connect(setup_->nextButton(), &QPushButton::clicked, this, guarded([this] { nextStep(); }));
    connect(setup_->wordButton(), &QPushButton::clicked, this, guarded([this] { wordClick(); }));
    connect(setup_->cancelButton(), &QPushButton::clicked, this, &QDialog::reject);

    ConsumptionEntryFrame *entry = page_->entry();
    // The lambda reads analysis_.persons() each time the frame calls it, so later changes to the
    // set-up are seen.
    entry->setPersonsCheck([this] { return analysis_.persons(); });
    connect(entry, &ConsumptionEntryFrame::listChanged, this, guarded([this] { listChanged(); }));
    connect(page_->openButton(), &QPushButton::clicked, this, guarded([this] { openClick(); }));
    connect(page_->saveButton(), &QPushButton::clicked, this, guarded([this] { saveClick(); }));
    connect(page_->pieButton(), &QPushButton::clicked, this, guarded([this] { pieClick(); }));
    connect(page_->reportButton(), &QPushButton::clicked, this, guarded([this] { reportClick(); }));
    connect(page_->backButton(), &QPushButton::clicked, this, guarded([this] { backClick(); }));
    connect(page_->exitButton(), &QPushButton::clicked, this, guarded([this] { exitClick(); }));
}

TselectForm::~TselectForm() = default;

void TselectForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only show events caused by the program restart the analysis; spontaneous ones from the
    // window system, such as restoring a minimised window, keep the current state.
    if (!event->spontaneous())
        RunGuarded([this] { start(); });
}

void TselectForm::start()
{
    // The analysis is reset first, then the list and bars are cleared, so nothing from the
    // previous run remains on screen.
    analysis_.start();
    page_->list()->clear();
    page_->bars()->clear();
    setup_->refresh();
    pages_->setCurrentWidget(setup_);
}

void TselectForm::nextStep()
{
    // The step must change the analysis before the page is shown, because showAnalysisPage reads
    // its persons and records.
    analysis_.nextStep();
    showAnalysisPage();
}

// The processing after "下一步" (also after opening a file): the frame back to adding with
// its boxes cleared under the busy panel, the list and results shown, the analysis page.
void TselectForm::showAnalysisPage()
{
    // The page is switched first because the busy panel belongs to page_ and is only visible while
    // that page is current.
    pages_->setCurrentWidget(page_);
    {
        // The inner scope ends the busy panel before the person count and the results are filled
        // in.
        BusyScope busy(page_->busyPanel(), QString::fromUtf8(kStartingText));
        page_->entry()->reset(false);
    }
    page_->personsLabel()->setText(analysis_.personsLabel());
    showResults();
}

void TselectForm::showResults()
{
    // Shared by next step, opening a file and every list change, so the list and the bars always
    // come from the same computation.
    page_->list()->setRecords(analysis_.records());
    page_->bars()->setEvaluation(analysis_.intake().evaluation);
}

void TselectForm::listChanged()
{
    analysis_.listChanged();
    showResults();
}

void TselectForm::openClick()
{
    // When open answers false, nothing on the screen changes.
    if (!analysis_.open(this, directory_))
        return;
    // The set-up page is refreshed as well, so it matches the analysis after the file is loaded
    // for when the user goes back.
    setup_->refresh();
    showAnalysisPage();
}

void TselectForm::saveClick()
{
    analysis_.save(this, directory_);
}

void TselectForm::pieClick()
{
    sources_->openFor(page_->busyPanel());
}

void TselectForm::reportClick()
{
    // reporterName_ defaults to an empty std::function, and calling an empty one throws, so an
    // empty name is passed instead.
    analysis_.printReport(this, reporterName_ ? reporterName_() : QString());
}

void TselectForm::wordClick()
{
    // The guard lives until the sheet is printed; its destructor re-enables the button even when
    // printing throws.
    WaitingButton waiting(setup_->wordButton());
    analysis_.printSetupSheet();
}

void TselectForm::backClick()
{
    analysis_.previousStep();
    setup_->refresh();
    pages_->setCurrentWidget(setup_);
}

void TselectForm::exitClick()
{
    // Only the list is cleared here; the bars are cleared by start at the next show.
    analysis_.leave();
    page_->list()->clear();
    accept();
}
