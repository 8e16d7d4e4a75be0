/*
 * Runs the re-grading from the main window. RunRegrade holds the hourglass and busy panel through
 * BusyState and shows a RegradeProgressDialog that cannot be cancelled. It feeds that dialog from
 * the progress callback of RegradeAllExaminations, and afterwards shows either the error or the
 * done message with the count of ungraded examinations.
 */
#include "RegradeRun.h"

#include "Regrading.h"
#include "data/Database.h"
#include "data/Messages.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

RegradeProgressDialog::RegradeProgressDialog(QWidget *parent) : QProgressDialog(parent)
{
    setObjectName(QStringLiteral("regradeProgress"));
    setWindowTitle(QStringLiteral("优化升级"));
    setWindowModality(Qt::ApplicationModal);
    // With no close button, no cancel button, and Escape and close events ignored below, the
    // dialog goes away only when RunRegrade destroys it.
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    setCancelButton(nullptr);
    setAutoClose(false);
    setAutoReset(false);
    setMinimumDuration(0);
    setMinimumWidth(320);
    setLabelText(QStringLiteral("正在优化升级 请稍等"));
}

void RegradeProgressDialog::showProgress(int done, int total)
{
    // A total of 0 still gives the range 0..1, not Qt's busy indicator for an empty range.
    setMaximum(std::max(total, 1));
    setLabelText(QStringLiteral("正在重新评价体检记录：%1 / %2").arg(done).arg(total));
    setValue(done);
}

void RegradeProgressDialog::closeEvent(QCloseEvent *event)
{
    event->ignore();
}

void RegradeProgressDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        return;
    QProgressDialog::keyPressEvent(event);
}

namespace {

const char *kDoneText = "升级优化完毕";
const char *kUngradedText = "\n%1条体检记录没有出生年月或体检日期，未能重新评价。";

// Hourglass and busy panel for as long as the run lasts, whatever ends it.
class BusyState {
public:
    explicit BusyState(const std::function<void(bool)> &panel) : panel_(panel)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (panel_)
            panel_(true);
    }
    ~BusyState()
    {
        if (panel_)
            panel_(false);
        QApplication::restoreOverrideCursor();
    }

private:
    const std::function<void(bool)> &panel_;
};

}  // namespace

bool RunRegrade(Database &db, QWidget *parent, const std::function<void(bool)> &busyPanel)
{
    RegradeSummary summary;
    QString error;
    {
        // The scope ends before any message is shown, so the hourglass, the busy panel and the
        // dialog are gone when ShowInfo opens.
        BusyState busy(busyPanel);
        RegradeProgressDialog dialog(parent);
        dialog.showProgress(0, 0);
        try {
            // With total 1000 the step is 5, so the dialog updates at rows 4, 9, 14, ... and
            // always at the last row; below 400 rows every row is shown.
            int shownAt = -1;
            summary = RegradeAllExaminations(db, [&](int done, int total) {
                // About two hundred steps, whatever the number of rows.
                const int step = std::max(1, total / 200);
                if (done == total || done - shownAt >= step) {
                    dialog.showProgress(done, total);
                    shownAt = done;
                }
            });
        } catch (const RegradeError &e) {
            // Only RegradeError is caught here; the busy state and dialog are undone by their
            // destructors whichever way the block is left.
            error = e.message();
        }
    }
    if (!error.isEmpty()) {
        ShowInfo(error);
        return false;
    }
    QString done = QString::fromUtf8(kDoneText);
    if (summary.ungraded > 0)
        done += QString::fromUtf8(kUngradedText).arg(summary.ungraded);
    ShowInfo(done);
    return true;
}
