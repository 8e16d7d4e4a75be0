#pragma once
// "营养分析": where the energy and the protein of the list in food came from, as three pie
// charts (energy by food source, energy by nutrient, protein by quality) with the
// judgement of each in a red text box; "打印" prints the window without its button strip,
// "返回" closes it. Opened by "饼图" of the group and of the individual analysis.
#include "EnergySource.h"

#include <QDialog>

class BusyPanel;
class QChart;
class QChartView;
class QPieSeries;
class QPlainTextEdit;
class QPushButton;

class Tfenbuform : public QDialog {
    Q_OBJECT
public:
    explicit Tfenbuform(QWidget *parent = nullptr);

    // "饼图": stops with "您未加入食物!" for an empty list; otherwise shows the busy panel
    // "正  在  分  析" on the calling page, computes and stores the shares, and shows the
    // window modal to the application (without a nested event loop); the panel is hidden
    // when the window closes.
    void openFor(BusyPanel *busy);

    // Computes and stores the shares of the list and shows chart 1.
    void analyse();
    // Chart 1, 2 or 3 with its judgement, read back from its table.
    void showChart(int chart);

    int chart() const { return chart_; }
    QPieSeries *series() const { return series_; }
    QChart *pieChart() const { return chart__; }
    QPlainTextEdit *judgementBox() const { return judgement_; }
    QPushButton *chartButton(int chart) const { return chartButtons_[chart - 1]; }
    QPushButton *printButton() const { return print_; }
    QPushButton *returnButton() const { return return_; }
    // The legend texts of the shown chart, in slice order.
    QStringList legendTexts() const;
    // The window below its button strip, as "打印" prints it.
    QWidget *printedPart() const { return content_; }

protected:
    void done(int result) override;

private:
    void print();

    int chart_ = 0;
    QPushButton *chartButtons_[3];
    QPushButton *print_, *return_;
    QWidget *content_;
    QPlainTextEdit *judgement_;
    QChartView *view_;
    QChart *chart__;
    QPieSeries *series_;
    BusyPanel *busy_ = nullptr;
};
