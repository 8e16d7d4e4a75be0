#pragma once
// "个体分析": one child's foods over a number of days against the child's standard. The
// header with the child, the days and "打开", "保存", "饼图"; the consumption list with its
// entry frame on the left; the result bars and the child's latest examination on the right;
// the tool bar 增加, 修改, 取消, 删除, 打印, 上一步, 退出. The window wires them to the
// IndividualAnalysis logic.
#include "IndividualAnalysis.h"

#include <QDialog>

class BusyPanel;
class ConsumptionEntryFrame;
class ConsumptionListView;
class ExaminationPanel;
class NutrientBarChart;
class QLabel;
class QPushButton;
class QSpinBox;
class Tfenbuform;

class TgerenfenForm : public QDialog {
    Q_OBJECT
public:
    explicit TgerenfenForm(QWidget *parent = nullptr);
    ~TgerenfenForm() override;

    // Opens the window for a child, modal to the application but without a nested event
    // loop: the list emptied, the days 1, the child's standard and examination read.
    void openFor(const IndividualChild &child);

    IndividualAnalysis &analysis() { return analysis_; }
    // The directory of the saved analyses (~/ysfx/food); tests point it elsewhere.
    void setFoodMapDirectory(const QString &directory) { directory_ = directory; }

    QLabel *numberLabel() const { return number_; }
    QLabel *nameLabel() const { return name_; }
    QLabel *sexLabel() const { return sex_; }
    QLabel *ageLabel() const { return age_; }
    QLabel *standardNote() const { return standardNote_; }
    QSpinBox *daysBox() const { return days_; }
    QPushButton *openButton() const { return open_; }
    QPushButton *saveButton() const { return save_; }
    QPushButton *pieButton() const { return pie_; }
    QPushButton *printButton() const { return print_; }
    QPushButton *backButton() const { return back_; }
    QPushButton *exitButton() const { return exit_; }
    ConsumptionListView *list() const { return list_; }
    ConsumptionEntryFrame *entry() const { return entry_; }
    NutrientBarChart *bars() const { return bars_; }
    ExaminationPanel *examinationPanel() const { return examination_; }
    BusyPanel *busyPanel() const { return busy_; }
    Tfenbuform *sourcesWindow() const { return sources_; }

public slots:
    void done(int result) override;

private:
    void start(const IndividualChild &child);
    void showChild();
    void showResults();
    void daysChanged(int days);
    void listChanged();
    void openClick();
    void saveClick();
    void pieClick();
    void printClick();

    IndividualAnalysis analysis_;
    QString directory_;
    QLabel *number_, *name_, *sex_, *age_, *standardNote_;
    QSpinBox *days_;
    QPushButton *open_, *save_, *pie_, *print_, *back_, *exit_;
    ConsumptionListView *list_;
    ConsumptionEntryFrame *entry_;
    NutrientBarChart *bars_;
    ExaminationPanel *examination_;
    BusyPanel *busy_;
    Tfenbuform *sources_;
};
