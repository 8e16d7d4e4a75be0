#pragma once
// "体检评价": the growth charts of the shown examination. Weight mode offers weight-for-age
// ("年龄别体重", the default) and weight-for-height ("身高别体重"); height mode shows height-for-age.
// Each chart has the lower (B10) and upper (B97) reference curves, the examination's point, three
// labels (number, sex, age), "打印" and "关 闭".
#include "GrowthCurves.h"

#include <QDialog>

class QChartView;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QWidget;

class TfypjForm : public QDialog {
    Q_OBJECT
public:
    explicit TfypjForm(QWidget *parent = nullptr);
    ~TfypjForm() override;

    // Builds the charts for the examination in the mode, then shows the window modally.
    void showCharts(const ChartExamination &exam, GrowthMode mode);
    // The same without showing the window.
    void prepare(const ChartExamination &exam, GrowthMode mode);

    GrowthMode mode() const { return mode_; }
    GrowthChartKind shownKind() const { return shown_; }
    const GrowthChartData &data(GrowthChartKind kind) const;
    QChartView *chartView(GrowthChartKind kind) const;
    QStringList labels(GrowthChartKind kind) const;
    QRadioButton *weightForAgeChoice() const { return forAge_; }
    QRadioButton *weightForHeightChoice() const { return forHeight_; }
    QWidget *choiceBox() const { return choices_; }
    // "打印": the shown chart alone.
    void printChart();

private:
    struct Page;
    Page &page(GrowthChartKind kind) const;
    void showKind(GrowthChartKind kind);
    void fill(Page &p, GrowthChartKind kind, const GrowthChartData &data);

    QWidget *choices_;
    QRadioButton *forAge_, *forHeight_;
    QStackedWidget *stack_;
    std::unique_ptr<Page> pages_[3];
    GrowthMode mode_ = GrowthMode::Weight;
    GrowthChartKind shown_ = GrowthChartKind::WeightForAge;
    ChartExamination exam_;
};
