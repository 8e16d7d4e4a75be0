#pragma once
// "总体评价": the seven-grade pie of the examinations of the list's last query, one chart per mode
// (weight "体重分析", height "身高分析图") with a legend of values and percentages.
#include "GradeStatistics.h"

#include <QDialog>

class QChartView;
class QLabel;
class QPieSeries;
class QPushButton;
class QStackedWidget;

class TZpjForm : public QDialog {
    Q_OBJECT
public:
    explicit TZpjForm(QWidget *parent = nullptr);
    ~TZpjForm() override;

    // The statistics run of a mode over the filter of the list's last query, then the window
    // modally. listRows is the number of rows the list shows ("请先查询出数据" when 0).
    void showStatistics(const ExaminationFilter &lastQuery, int listRows, GrowthMode mode);
    // The same without showing the window: counts into zpj, then load().
    void prepare(const ExaminationFilter &lastQuery, int listRows, GrowthMode mode);
    // Reads the sums of zpj into the chart of the mode and shows that chart only.
    void load(GrowthMode mode);

    GrowthMode mode() const { return mode_; }
    const GradeSums &sums() const { return sums_; }
    QChartView *chartView(GrowthMode mode) const;
    // The legend's value texts of a mode's chart, "2（40.00%）", lowest grade first.
    QStringList legendTexts(GrowthMode mode) const;
    // "打印" of the shown chart: the window as shown, without the chart's two buttons.
    void printWindow();

private:
    struct Page;
    Page *page(GrowthMode mode) const;

    QStackedWidget *stack_;
    std::unique_ptr<Page> weight_, height_;
    GrowthMode mode_ = GrowthMode::Weight;
    GradeSums sums_{};
};
