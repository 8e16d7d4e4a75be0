/*
 * Builds the analysis page's widgets in one constructor and keeps pointers to them; no signal is
 * connected here. The layout stacks three rows: the top strip, a middle row, and the bottom tool
 * bar. The middle row puts the list, its entry frame and the hints on the left and the result bars
 * on the right. The left column and the list carry the stretch, so spare space goes to the list.
 */
#include "GroupAnalysisPage.h"

#include "AnalysisButton.h"
#include "output/BusyPanel.h"
#include "ConsumptionEntryFrame.h"
#include "ConsumptionListView.h"
#include "NutrientBarChart.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

GroupAnalysisPage::GroupAnalysisPage(QWidget *parent) : QWidget(parent)
{
    open_ = AnalysisButton(QStringLiteral("打开"), "openButton");
    save_ = AnalysisButton(QStringLiteral("保存"), "saveButton");
    persons_ = new QLabel(QStringLiteral("折合人数:0"));
    persons_->setObjectName(QStringLiteral("personsLabel"));
    // The label's font is scaled from its current size and made bold: a 9 pt font becomes 10.8 pt.
    QFont big = persons_->font();
    big.setPointSizeF(big.pointSizeF() * 1.2);
    big.setBold(true);
    persons_->setFont(big);
    pie_ = AnalysisButton(QStringLiteral("饼图"), "pieButton");
    auto *top = new QHBoxLayout;
    top->addWidget(open_);
    top->addWidget(save_);
    top->addSpacing(24);
    top->addWidget(persons_);
    top->addStretch();
    top->addWidget(pie_);

    auto *listHint = new QLabel(QStringLiteral("做好食谱后，点保存可以保存为记事本 下次可以打开使用吃饭人数也在\n"
                                               "想修改那个纪录直接双击，在下面就可以改"));
    listHint->setStyleSheet(QStringLiteral("color: #1d3f8f;"));
    list_ = new ConsumptionListView(ConsumptionListView::Order::AmountFirst);
    // The entry frame is handed the list view, so edits made in the frame act on that list.
    entry_ = new ConsumptionEntryFrame(list_, ConsumptionEntryFrame::Hints::Group);
    entry_->setObjectName(QStringLiteral("entryFrame"));
    auto *entryBox = new QFrame;
    entryBox->setFrameShape(QFrame::StyledPanel);
    auto *entryLayout = new QVBoxLayout(entryBox);
    entryLayout->setContentsMargins(2, 2, 2, 2);
    entryLayout->addWidget(entry_);
    auto *reportHint = new QLabel(QStringLiteral("分析报告打印点击可以先预览"));
    reportHint->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));

    auto *left = new QVBoxLayout;
    left->addWidget(listHint);
    // Stretch 1 gives the list all spare height; the hint, the entry box and the report hint keep
    // their natural heights.
    left->addWidget(list_, 1);
    left->addWidget(entryBox);
    left->addWidget(reportHint);

    bars_ = new NutrientBarChart;
    bars_->setObjectName(QStringLiteral("resultBars"));
    bars_->setNote(QStringLiteral("注:蓝色的状态条可以点击 有食物启示"));
    auto *right = new QVBoxLayout;
    right->addWidget(bars_);
    right->addStretch();

    auto *middle = new QHBoxLayout;
    // Only the left column stretches, so the bars column keeps its own width.
    middle->addLayout(left, 1);
    middle->addSpacing(8);
    middle->addLayout(right);

    report_ = AnalysisButton(QStringLiteral("分析报告打印"), "reportButton");
    report_->setToolTip(QStringLiteral("可预览"));
    back_ = AnalysisButton(QStringLiteral("上一步"), "backButton");
    exit_ = AnalysisButton(QStringLiteral("退出"), "exitButton");
    auto *tools = new QHBoxLayout;
    // The entry frame's four buttons are laid out in this bottom bar, not inside the frame, so
    // they line up with the report and navigation buttons.
    for (QPushButton *b : {entry_->addButton(), entry_->changeButton(), entry_->cancelButton(), entry_->deleteButton()})
        tools->addWidget(b);
    tools->addSpacing(16);
    tools->addWidget(report_);
    // The stretch pushes "上一步" and "退出" to the right edge.
    tools->addStretch();
    tools->addWidget(back_);
    tools->addWidget(exit_);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(tools);

    // The busy panel is parented to the page but placed in no layout.
    busy_ = new BusyPanel(this);
}
