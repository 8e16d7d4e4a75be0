#pragma once
// The set-up page of the group analysis: the period, the meal coefficients with their
// remainder, the age range, the attendance grid (42 × 9, every cell editable, every change
// of a cell's text recomputing) and the bottom tool bar with the two input boxes,
// "word打印", "下一步" and "取 消". The page shows an AttendanceGrid and changes it; the
// window connects the three buttons.
#include <QWidget>
#include <array>

class AttendanceGrid;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

class GroupSetupPage : public QWidget {
    Q_OBJECT
public:
    explicit GroupSetupPage(AttendanceGrid &grid, QWidget *parent = nullptr);

    // Writes every control from the grid (no signals).
    void refresh();

    // A cell typed by the user: stored and recomputed (a refused count stops with
    // "输入错误" after the page shows what the grid holds).
    void typeCell(int row, int column, const QString &text);

    QTableWidget *table() const { return table_; }
    QDateEdit *startDate() const { return start_; }
    QDateEdit *endDate() const { return end_; }
    QCheckBox *mealBox(int meal) const { return meals_[meal]; }
    QSpinBox *coefficientBox(int meal) const { return coefficients_[meal]; }
    QLineEdit *remainderBox() const { return remainder_; }
    QSpinBox *ageFromBox() const { return ageFrom_; }
    QSpinBox *ageToBox() const { return ageTo_; }
    QCheckBox *perDayBox() const { return perDay_; }
    QCheckBox *perMealBox() const { return perMeal_; }
    QPushButton *wordButton() const { return word_; }
    QPushButton *nextButton() const { return next_; }
    QPushButton *cancelButton() const { return cancel_; }

private:
    // Runs a change of the grid through the guard and shows the grid afterwards, also
    // when the change stopped.
    template <typename F>
    void change(F &&f);

    AttendanceGrid &grid_;
    QTableWidget *table_;
    QDateEdit *start_, *end_;
    std::array<QCheckBox *, 6> meals_{};
    std::array<QSpinBox *, 6> coefficients_{};
    QLineEdit *remainder_;
    QSpinBox *ageFrom_, *ageTo_;
    QCheckBox *perDay_, *perMeal_;
    QPushButton *word_, *next_, *cancel_;
    bool refreshing_ = false;
};
