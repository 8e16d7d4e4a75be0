#pragma once
// The live day totals under the day view of the menu window: energy, protein, fat and
// carbohydrate per child and day with their share of the standard, coloured by level.
#include "MenuEvaluation.h"

#include <QWidget>

class QLabel;

class DayTotalsStrip : public QWidget {
    Q_OBJECT
public:
    explicit DayTotalsStrip(QWidget *parent = nullptr);

    void showTotals(const QList<DayTotal> &totals);
    // The shown lines in their order (energy, protein, fat, carbohydrate).
    QList<QLabel *> labels() const { return labels_; }

    // "能量 1105.20 kcal（92%）"; without children or standard the dash stands in.
    static QString lineText(const DayTotal &total);

private:
    QList<QLabel *> labels_;
};
