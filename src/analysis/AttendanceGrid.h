#pragma once
// The set-up of the group analysis: the period, the meals with their coefficients, the
// age range, the two input modes and the 42 × 9 attendance grid with its recompute
// rules. A plain value: the set-up window binds its widgets to one, the saved file and
// the set-up sheet read it.
//
// Grid layout: block k (age 0 to 6) is rows 6k to 6k+5; rows 6k to 6k+4 are the five
// days of the period, row 6k+5 the block's total row. Column 0 holds the age label,
// column 1 the date or the total label, columns 2 to 7 the counts of the six meals,
// column 8 the equivalent persons (折合) of the row.
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

inline constexpr int kAttendanceRows = 42;
inline constexpr int kAttendanceColumns = 9;
inline constexpr int kAgeBlocks = 7;
inline constexpr int kMeals = 6;
inline constexpr int kFirstMealColumn = 2;
inline constexpr int kEquivalentColumn = 8;

inline const char *kAttendanceInputErrorText = "输入错误";
inline const char *kNoPersonsText = "没有加入人数";

// 早餐 早点 午餐 午点 晚餐 晚点.
const QStringList &MealNames();

// Row numbers of a block.
inline int DayRow(int age, int day) { return 6 * age + day; }
inline int TotalRow(int age) { return 6 * age + 5; }
inline bool IsTotalRow(int row) { return row % 6 == 5; }

// The equivalent persons of "下一步": P(k) per age, whether age k counts (its total row
// is visible and its 折合 cell not empty; only then is its standard loaded), and N.
struct EquivalentPersons {
    std::array<double, kAgeBlocks> persons{};
    std::array<bool, kAgeBlocks> counted{};
    double total = 0;
};

// What the saved file keeps of a set-up: a coefficient of 0 means the meal is not
// included; the remainder is the box's text; cells are columns 2 to 8 of every row.
struct AttendanceSetup {
    QDate startDate;
    int ageFrom = 2;
    int ageTo = 6;
    std::array<int, kMeals> coefficients{};
    QString remainderText;
    std::array<std::array<QString, kAttendanceColumns - kFirstMealColumn>, kAttendanceRows> cells;

    bool operator==(const AttendanceSetup &) const = default;
};

class AttendanceGrid;

// "下一步": N and P(k) of the grid; "没有加入人数" as information when N is 0 (the
// analysis goes on all the same).
EquivalentPersons CountEquivalentPersons(const AttendanceGrid &grid);
// The label of the analysis page: "折合人数:" and N in the shortest decimal form.
QString EquivalentPersonsLabel(double persons);

class AttendanceGrid {
public:
    enum class InputMode { PerDayAndMeal, PerDayOnly, PerMealOnly, Neither };

    // Meals 早餐, 午餐, 午点, 晚餐 included with 20, 30, 10, 30 per cent; ages 2 to 6;
    // both input modes; labels written, no dates yet.
    AttendanceGrid();

    // Showing the window: every cell cleared, labels and dates written, the start date
    // today minus 5 days, both input boxes ticked. Meals, coefficients and the age range
    // keep their values.
    void reset(const QDate &today);

    // The nine texts of the header strip ("年       龄" …).
    static QStringList headerTexts();

    QDate startDate() const { return start_; }
    QDate endDate() const { return start_.addDays(4); }
    // Rewrites the dates of column 1 in every block.
    void setStartDate(const QDate &date);

    QString cell(int row, int column) const;
    // A cell typed by the user: stores the text and recomputes the grid, which stops
    // with "输入错误" at the first row holding a count that is not a whole number (the
    // cells keep what was typed, the rows before it their new values).
    void editCell(int row, int column, const QString &text);

    bool mealIncluded(int meal) const { return included_[meal]; }
    int coefficient(int meal) const { return coefficients_[meal]; }
    // A step of a coefficient box. Negative values become 0; an included meal's value is
    // held so that the included coefficients sum to at most 100 (a step up at remainder
    // 0 is taken back). Then the remainder and the grid are recomputed (which may stop
    // with "输入错误"). Answers the value kept.
    int setCoefficient(int meal, int value);
    // Ticking or clearing a meal. Ticks the per-meal box first; a meal not included gets
    // the coefficient 0 and its column is hidden. The remainder is recomputed, and the
    // grid when a coefficient changed.
    void setMealIncluded(int meal, bool included);
    // 100 minus the coefficients of the included meals, as the "剩余" box shows it.
    QString remainderText() const { return remainder_; }

    bool perDay() const { return perDay_; }
    bool perMeal() const { return perMeal_; }
    InputMode inputMode() const;
    // Clearing either box empties every cell that reads "0". Ticking the per-meal box
    // applies the meal rule again.
    void setPerDay(bool on);
    void setPerMeal(bool on);

    int ageFrom() const { return ageFrom_; }
    int ageTo() const { return ageTo_; }
    // Each ticks the per-day box first. Raising "from" to or above "to" moves "to" with
    // it; lowering "to" to or below "from" moves "from" with it. Values outside 0..6 are
    // held at the nearest end.
    void setAgeFrom(int age);
    void setAgeTo(int age);

    // Visible blocks are the ages from..to: all their rows with the per-day box ticked,
    // their total rows only without it. Meal columns show when the per-meal box is
    // ticked and the meal is included.
    bool rowVisible(int row) const;
    bool columnVisible(int column) const;

    // The recompute of the current input mode. Stops with "输入错误" for a count that is
    // not a whole number of at least 0 or a typed 折合 that is not a number of at least 0.
    void recompute();

    // N and P(k) of the visible total rows. A 折合 total that is not a number of at
    // least 0 stops with "输入错误".
    EquivalentPersons equivalentPersons() const;

    // The saved form, and applying one from an opened file: dates and age range
    // follow it, a coefficient of 0 clears its meal, the remainder text and the cells are
    // taken unchanged (nothing is recomputed). The input modes follow the cells: the
    // per-day box is ticked when a day row holds anything (or the grid is empty), the
    // per-meal box when a meal column does.
    AttendanceSetup setup() const;
    void applySetup(const AttendanceSetup &setup);

private:
    void writeLabels();
    void writeDates();
    void updateRemainder();
    void emptyZeroCells();
    void rowEquivalent(int row);
    void blockTotals(int age);
    double numberIn(int row, int column) const;

    std::array<std::array<QString, kAttendanceColumns>, kAttendanceRows> cells_;
    QDate start_;
    std::array<bool, kMeals> included_{true, false, true, true, true, false};
    std::array<int, kMeals> coefficients_{20, 0, 30, 10, 30, 0};
    QString remainder_ = QStringLiteral("10");
    bool perDay_ = true;
    bool perMeal_ = true;
    int ageFrom_ = 2;
    int ageTo_ = 6;
};
