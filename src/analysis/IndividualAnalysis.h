#pragma once
// The individual analysis without its widgets: one child, the days the listed foods were
// eaten over, the child's standard, the consumption list, the last intake computation with
// its tallies and price total, the child's latest examination, the saved file and the
// report. Every operation reaches the database through the current data module.
#include "ConsumptionList.h"
#include "IndividualChild.h"
#include "IntakePass.h"
#include "health/Examination.h"

#include <QList>
#include <QString>
#include <optional>

class QWidget;

class IndividualAnalysis {
public:
    // Opening "个体分析" for a child: days 1, the child's standard ("查询数据库出错！"), the
    // list emptied ("删除食物信息时数据库出错！"), the results of the empty list, the latest
    // examination. A child without a standard is told "没有该年龄/性别的推荐摄入量标准".
    void start(const IndividualChild &child);

    const IndividualChild &child() const { return child_; }
    int days() const { return days_; }
    // A change of the days (kept within 1 to 31) recomputes.
    void setDays(int days);

    // Whether the child's age and sex have a standard; without one nothing is judged.
    bool hasStandard() const { return standards_.has_value(); }
    const std::optional<ExaminationRecord> &examination() const { return examination_; }

    // The list as last loaded, and whether it was loaded since the window opened.
    const QList<ConsumptionRecord> &records() const { return records_; }
    bool listLoaded() const { return listLoaded_; }
    // After every change of the list: reloads it ("插入数据库出错") and recomputes.
    void listChanged();

    const IntakeResult &intake() const { return intake_; }
    double priceTotal() const { return priceTotal_; }

    // "保存" and "打开" in ~/ysfx/food (or the directory given). Opening a file with a
    // child switches to that child, its standard and days, all or nothing.
    QString save(QWidget *parent, const QString &directory) const;
    bool open(QWidget *parent, const QString &directory);

    // "打印".
    void printReport(QWidget *parent) const;

    // "上一步", "退出" and closing: the list emptied.
    void leave();

private:
    void reloadList(const char *failureText = kStoreFoodFailedText);
    void recompute();
    void tellMissingStandard() const;

    IndividualChild child_;
    int days_ = 1;
    std::optional<NutrientStandards> standards_;
    std::optional<ExaminationRecord> examination_;
    QList<ConsumptionRecord> records_;
    bool listLoaded_ = false;
    IntakeResult intake_;
    double priceTotal_ = 0;
};
