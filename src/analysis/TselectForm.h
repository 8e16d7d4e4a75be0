#pragma once
// "儿童群体营养分析": the set-up page with the attendance grid and the analysis page with
// the consumption list, the result bars, the source charts and the report. The window
// wires the two pages to the GroupAnalysis logic.
#include "GroupAnalysis.h"

#include <QDialog>
#include <functional>

class GroupAnalysisPage;
class GroupSetupPage;
class QStackedWidget;
class Tfenbuform;

class TselectForm : public QDialog {
    Q_OBJECT
public:
    // reporterName gives the name printed after "填报人:" (the logged-in operator).
    explicit TselectForm(QWidget *parent = nullptr, std::function<QString()> reporterName = {});
    ~TselectForm() override;

    GroupAnalysis &analysis() { return analysis_; }
    GroupSetupPage *setupPage() const { return setup_; }
    GroupAnalysisPage *analysisPage() const { return page_; }
    Tfenbuform *sourcesWindow() const { return sources_; }
    // The directory of the saved analyses (~/ysfx/food); tests point it elsewhere.
    void setFoodMapDirectory(const QString &directory) { directory_ = directory; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void start();
    void nextStep();
    void showAnalysisPage();
    void showResults();
    void listChanged();
    void openClick();
    void saveClick();
    void pieClick();
    void reportClick();
    void wordClick();
    void backClick();
    void exitClick();

    GroupAnalysis analysis_;
    std::function<QString()> reporterName_;
    QString directory_;
    QStackedWidget *pages_;
    GroupSetupPage *setup_;
    GroupAnalysisPage *page_;
    Tfenbuform *sources_;
};
