#pragma once
// The re-grading as the main window runs it: hourglass, the busy panel, a progress dialog of rows
// done without a cancel button, then "升级优化完毕" or the run's error message.
#include <QProgressDialog>
#include <functional>

class Database;
class QWidget;

// The progress of the run: it cannot be cancelled or closed while the run goes on.
class RegradeProgressDialog : public QProgressDialog {
    Q_OBJECT
public:
    explicit RegradeProgressDialog(QWidget *parent);
    void showProgress(int done, int total);

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

// Runs the re-grading on db. busyPanel(true/false) shows and hides the main window's panel
// "正在优化升级 请稍等". Answers true after a complete run (the marker now reads "200" and
// "升级优化完毕" was shown); a failed run shows its message and answers false.
bool RunRegrade(Database &db, QWidget *parent, const std::function<void(bool)> &busyPanel);
