#pragma once
// The analysis page of the group analysis: the top strip ("打开", "保存", the equivalent
// persons label, "饼图"), the consumption list with its entry frame and hints on the left,
// the result bars on the right, and the bottom tool bar (the frame's 增加, 修改, 取消, 删除,
// then "分析报告打印", "上一步", "退出"). The window connects the buttons.
#include <QWidget>

class BusyPanel;
class ConsumptionEntryFrame;
class ConsumptionListView;
class NutrientBarChart;
class QLabel;
class QPushButton;

class GroupAnalysisPage : public QWidget {
    Q_OBJECT
public:
    explicit GroupAnalysisPage(QWidget *parent = nullptr);

    QPushButton *openButton() const { return open_; }
    QPushButton *saveButton() const { return save_; }
    QLabel *personsLabel() const { return persons_; }
    QPushButton *pieButton() const { return pie_; }
    ConsumptionListView *list() const { return list_; }
    ConsumptionEntryFrame *entry() const { return entry_; }
    NutrientBarChart *bars() const { return bars_; }
    QPushButton *reportButton() const { return report_; }
    QPushButton *backButton() const { return back_; }
    QPushButton *exitButton() const { return exit_; }
    BusyPanel *busyPanel() const { return busy_; }

private:
    QPushButton *open_, *save_, *pie_, *report_, *back_, *exit_;
    QLabel *persons_;
    ConsumptionListView *list_;
    ConsumptionEntryFrame *entry_;
    NutrientBarChart *bars_;
    BusyPanel *busy_;
};
