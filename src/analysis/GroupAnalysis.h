#pragma once
// The group analysis without its widgets: the set-up with the attendance grid, the
// equivalent persons and the group standard of "下一步", the consumption list, the last
// intake computation with its tallies and price total, the saved file, the report and the
// set-up sheet. Every operation reaches the database through the current data module.
#include "AttendanceGrid.h"
#include "ConsumptionList.h"
#include "IntakePass.h"
#include "Standards.h"

#include <QList>
#include <QString>

class QWidget;

class GroupAnalysis {
public:
    enum class Page { Setup, Analysis };

    // Showing the window: the list emptied ("删除食物信息时数据库出错！"), the grid cleared
    // with the dates of today, N 0, the set-up page.
    void start();

    AttendanceGrid &grid() { return grid_; }
    const AttendanceGrid &grid() const { return grid_; }
    Page page() const { return page_; }

    // "下一步": N with "没有加入人数" when it is 0, the group standard, the list reloaded
    // ("插入数据库出错"), the intake computed, the analysis page.
    void nextStep();
    // "上一步": back to the set-up page; the list stays.
    void previousStep() { page_ = Page::Setup; }

    double persons() const { return persons_.total; }
    const EquivalentPersons &equivalentPersons() const { return persons_; }
    const NutrientStandards &standards() const { return standards_; }
    // "折合人数:" and N.
    QString personsLabel() const { return EquivalentPersonsLabel(persons_.total); }

    // The list as last loaded, and whether it was loaded since the window was shown.
    const QList<ConsumptionRecord> &records() const { return records_; }
    bool listLoaded() const { return listLoaded_; }
    // After every change of the list: reloads it and recomputes the intake with its
    // tallies and the price total ("查询数据库出错！").
    void listChanged();

    const IntakeResult &intake() const { return intake_; }
    double priceTotal() const { return priceTotal_; }

    // "保存" and "打开" in ~/ysfx/food (or the directory given); opening runs the processing
    // of "下一步" for the opened file.
    QString save(QWidget *parent, const QString &directory);
    bool open(QWidget *parent, const QString &directory);

    // "分析报告打印" with the reporter's name; "word打印".
    void printReport(QWidget *parent, const QString &reporter) const;
    QString printSetupSheet() const;

    // "退出": the list emptied.
    void leave();

private:
    void reloadList();
    void recompute();

    AttendanceGrid grid_;
    Page page_ = Page::Setup;
    EquivalentPersons persons_;
    NutrientStandards standards_{};
    QList<ConsumptionRecord> records_;
    bool listLoaded_ = false;
    IntakeResult intake_;
    double priceTotal_ = 0;
};
