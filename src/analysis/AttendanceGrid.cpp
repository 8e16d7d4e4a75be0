/*
 * Holds the group analysis grid as a 42×9 table of texts, together with the meals, coefficients,
 * age range and two input boxes, and recomputes the derived cells after each change. Edits arrive
 * through editCell, setCoefficient and setMealIncluded, which store the change and then call
 * recompute. Recompute picks its rule from the input mode: per-row equivalents plus block totals,
 * sums of typed day equivalents, or equivalents of the total rows alone. updateRemainder keeps the
 * remainder text in step with the included coefficients. equivalentPersons reads the visible total
 * rows, and setup/applySetup move the state to and from the saved form without recomputing.
 */
#include "AttendanceGrid.h"

#include "NumberTexts.h"
#include "data/Messages.h"
#include "data/NumberText.h"

#include <algorithm>

namespace {

// Column 0 label for a block's first day row and its total row: row 6 (age 1, day) gets four
// leading blanks, row 11 (age 1, total) gets three.
QString ageLabel(int row)
{
    const int age = row / 6;
    const bool total = IsTotalRow(row);
    // Age 0 and the first row of age 1 carry four blanks before the figure.
    if (age == 0 || (age == 1 && !total))
        return QStringLiteral("    %1岁    ").arg(age);
    return QStringLiteral("   %1岁    ").arg(age);
}

QString totalLabel(int row)
{
    // Only the total row of age 0 gets one extra leading blank.
    return row == 5 ? QStringLiteral("   合  计  ") : QStringLiteral("  合  计  ");
}

bool blank(const QString &text)
{
    // A cell holding only whitespace counts as empty.
    return text.trimmed().isEmpty();
}

}  // namespace

const QStringList &MealNames()
{
    // Meal m sits in column kFirstMealColumn + m.
    static const QStringList names{QStringLiteral("早餐"), QStringLiteral("早点"), QStringLiteral("午餐"),
                                   QStringLiteral("午点"), QStringLiteral("晚餐"), QStringLiteral("晚点")};
    return names;
}

AttendanceGrid::AttendanceGrid()
{
    // No dates are written here, because start_ is still invalid.
    writeLabels();
    updateRemainder();
}

QStringList AttendanceGrid::headerTexts()
{
    QStringList out{QStringLiteral("年龄"), QStringLiteral("日期")};
    out << MealNames() << QStringLiteral("折合");
    for (QString &t : out)
        t = t.left(1) + QString(7, u' ') + t.mid(1);
    return out;
}

void AttendanceGrid::reset(const QDate &today)
{
    // Clearing every cell also wipes the labels, so they are written again next.
    for (auto &row : cells_)
        row.fill(QString());
    writeLabels();
    // The five days of the period end on today.
    start_ = today.addDays(-5);
    writeDates();
    perDay_ = true;
    perMeal_ = true;
    updateRemainder();
}

void AttendanceGrid::writeLabels()
{
    for (int age = 0; age < kAgeBlocks; ++age) {
        cells_[DayRow(age, 0)][0] = ageLabel(DayRow(age, 0));
        cells_[TotalRow(age)][0] = ageLabel(TotalRow(age));
        cells_[TotalRow(age)][1] = totalLabel(TotalRow(age));
    }
}

void AttendanceGrid::writeDates()
{
    for (int age = 0; age < kAgeBlocks; ++age)
        for (int day = 0; day < 5; ++day)
            cells_[DayRow(age, day)][1] =
                start_.isValid() ? start_.addDays(day).toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

void AttendanceGrid::setStartDate(const QDate &date)
{
    start_ = date;
    writeDates();
}

QString AttendanceGrid::cell(int row, int column) const
{
    return cells_.at(row).at(column);
}

void AttendanceGrid::editCell(int row, int column, const QString &text)
{
    // std::array::at throws std::out_of_range for a row or column outside the grid.
    cells_.at(row).at(column) = text;
    recompute();
}

void AttendanceGrid::updateRemainder()
{
    int sum = 0;
    for (int m = 0; m < kMeals; ++m)
        if (included_[m])
            sum += coefficients_[m];
    // With the defaults, 20 + 30 + 10 + 30 = 90 gives "10". std::max holds the text at "0" if
    // applySetup brought in a sum above 100.
    remainder_ = QString::number(std::max(0, 100 - sum));
}

int AttendanceGrid::setCoefficient(int meal, int value)
{
    value = std::clamp(value, 0, 100);
    if (!included_.at(meal)) {
        value = 0;
    } else {
        int others = 0;
        for (int m = 0; m < kMeals; ++m)
            if (m != meal && included_[m])
                others += coefficients_[m];
        // Example: other included meals sum to 70, and a request of 50 gives min(50, 30) = 30.
        value = std::max(0, std::min(value, 100 - others));
    }
    coefficients_[meal] = value;
    updateRemainder();
    recompute();
    return value;
}

void AttendanceGrid::setMealIncluded(int meal, bool included)
{
    perMeal_ = true;
    included_.at(meal) = included;
    bool changed = false;
    // Sweeps all meals, not only the one changed. Recompute runs only when a coefficient was reset
    // to 0.
    for (int m = 0; m < kMeals; ++m) {
        if (!included_[m] && coefficients_[m] != 0) {
            coefficients_[m] = 0;
            changed = true;
        }
    }
    updateRemainder();
    if (changed)
        recompute();
}

AttendanceGrid::InputMode AttendanceGrid::inputMode() const
{
    if (perDay_ && perMeal_)
        return InputMode::PerDayAndMeal;
    if (perDay_)
        return InputMode::PerDayOnly;
    if (perMeal_)
        return InputMode::PerMealOnly;
    return InputMode::Neither;
}

void AttendanceGrid::emptyZeroCells()
{
    for (auto &row : cells_)
        for (QString &c : row)
            if (c.trimmed() == QStringLiteral("0"))
                c.clear();
}

void AttendanceGrid::setPerDay(bool on)
{
    perDay_ = on;
    if (!on)
        emptyZeroCells();
}

void AttendanceGrid::setPerMeal(bool on)
{
    perMeal_ = on;
    if (!on)
        emptyZeroCells();
    // Ticked: the meal rule holds already (a meal not included has the coefficient 0).
}

void AttendanceGrid::setAgeFrom(int age)
{
    perDay_ = true;
    // Example: from 5 with to 3 moves to up to 5.
    ageFrom_ = std::clamp(age, 0, kAgeBlocks - 1);
    if (ageFrom_ >= ageTo_)
        ageTo_ = ageFrom_;
}

void AttendanceGrid::setAgeTo(int age)
{
    perDay_ = true;
    ageTo_ = std::clamp(age, 0, kAgeBlocks - 1);
    if (ageTo_ <= ageFrom_)
        ageFrom_ = ageTo_;
}

bool AttendanceGrid::rowVisible(int row) const
{
    const int age = row / 6;
    if (row < 0 || row >= kAttendanceRows || age < ageFrom_ || age > ageTo_)
        return false;
    // Total rows in range always show; day rows show only with the per-day box ticked.
    return IsTotalRow(row) || perDay_;
}

bool AttendanceGrid::columnVisible(int column) const
{
    if (column >= kFirstMealColumn && column < kFirstMealColumn + kMeals)
        return perMeal_ && included_[column - kFirstMealColumn];
    return column >= 0 && column < kAttendanceColumns;
}

double AttendanceGrid::numberIn(int row, int column) const
{
    // A blank or unparseable cell counts as 0.
    const auto v = ParseNumber(cells_[row][column]);
    return v ? *v : 0.0;
}

void AttendanceGrid::rowEquivalent(int row)
{
    auto &r = cells_[row];
    r[kEquivalentColumn] = QStringLiteral("0");
    std::array<long long, kMeals> counts{};
    std::array<bool, kMeals> present{};
    for (int m = 0; m < kMeals; ++m) {
        const QString &text = r[kFirstMealColumn + m];
        if (blank(text))
            continue;
        // Counts must be whole numbers, so "2.5" stops with the input error.
        const auto n = ParseWholeNumber(text);
        if (!n)
            StopWith(QString::fromUtf8(kAttendanceInputErrorText));
        counts[m] = *n;
        present[m] = true;
    }
    // Counts in meals that are not included are parsed but add nothing. Example: 早餐 10 at 20% and
    // 午餐 10 at 30% give 2 + 3 = 5.
    double sum = 0;
    for (int m = 0; m < kMeals; ++m)
        if (present[m] && included_[m])
            sum += double(counts[m]) * coefficients_[m] / 100.0;
    r[kEquivalentColumn] = ShortestDecimal(sum);
}

void AttendanceGrid::blockTotals(int age)
{
    // Each total starts from the value already in the total row, so the caller must zero those
    // cells first.
    static const int order[] = {8, 2, 3, 4, 5, 6, 7};
    const int total = TotalRow(age);
    for (const int c : order) {
        double sum = numberIn(total, c);
        for (int day = 0; day < 5; ++day)
            if (!blank(cells_[DayRow(age, day)][c]))
                sum += numberIn(DayRow(age, day), c);
        cells_[total][c] = ShortestDecimal(sum);
    }
}

void AttendanceGrid::recompute()
{
    switch (inputMode()) {
    case InputMode::PerDayAndMeal:
        // Zeroes every total cell first, because blockTotals adds onto the existing total.
        for (int age = 0; age < kAgeBlocks; ++age)
            for (int c = kFirstMealColumn; c <= kEquivalentColumn; ++c)
                cells_[TotalRow(age)][c] = QStringLiteral("0");
        // Row equivalents are computed before the totals, so the column 8 total uses the new
        // values.
        for (int age = 0; age < kAgeBlocks; ++age)
            for (int day = 0; day < 5; ++day)
                rowEquivalent(DayRow(age, day));
        for (int age = 0; age < kAgeBlocks; ++age)
            blockTotals(age);
        break;
    case InputMode::PerDayOnly:
        // Only the typed 折合 cells of the day rows are summed; "1.5" and "2" give "3.5".
        for (int age = 0; age < kAgeBlocks; ++age) {
            double sum = 0;
            for (int day = 0; day < 5; ++day) {
                const QString &text = cells_[DayRow(age, day)][kEquivalentColumn];
                if (blank(text))
                    continue;
                const auto v = ParseNumber(text);
                if (!v || *v < 0)
                    StopWith(QString::fromUtf8(kAttendanceInputErrorText));
                sum += *v;
            }
            cells_[TotalRow(age)][kEquivalentColumn] = ShortestDecimal(sum);
        }
        break;
    case InputMode::PerMealOnly:
        // Counts are typed into the total rows, and the equivalent is computed on each total row
        // itself.
        for (int age = 0; age < kAgeBlocks; ++age)
            rowEquivalent(TotalRow(age));
        break;
    case InputMode::Neither:
        // The 折合 totals are typed directly, so nothing is derived.
        break;
    }
}

EquivalentPersons AttendanceGrid::equivalentPersons() const
{
    EquivalentPersons out;
    for (int age = 0; age < kAgeBlocks; ++age) {
        const int row = TotalRow(age);
        const QString &text = cells_[row][kEquivalentColumn];
        // Hidden or blank total rows are skipped, and their persons stay 0 and uncounted.
        if (!rowVisible(row) || blank(text))
            continue;
        const auto v = ParseNumber(text);
        if (!v || *v < 0)
            StopWith(QString::fromUtf8(kAttendanceInputErrorText));
        out.persons[age] = *v;
        out.counted[age] = true;
        out.total += *v;
    }
    return out;
}

AttendanceSetup AttendanceGrid::setup() const
{
    AttendanceSetup s;
    s.startDate = start_;
    s.ageFrom = ageFrom_;
    s.ageTo = ageTo_;
    for (int m = 0; m < kMeals; ++m)
        s.coefficients[m] = included_[m] ? coefficients_[m] : 0;
    s.remainderText = remainder_;
    for (int r = 0; r < kAttendanceRows; ++r)
        for (int c = kFirstMealColumn; c < kAttendanceColumns; ++c)
            s.cells[r][c - kFirstMealColumn] = cells_[r][c];
    return s;
}

void AttendanceGrid::applySetup(const AttendanceSetup &s)
{
    // setAgeFrom runs before setAgeTo, so a saved range is reached from any current one. The
    // per-day ticks these calls make are overwritten below.
    setStartDate(s.startDate);
    setAgeFrom(s.ageFrom);
    setAgeTo(s.ageTo);
    for (int m = 0; m < kMeals; ++m) {
        // A meal comes back included only if its saved coefficient is above 0.
        included_[m] = s.coefficients[m] > 0;
        coefficients_[m] = std::clamp(s.coefficients[m], 0, 100);
    }
    bool any = false, inDays = false, inMeals = false;
    for (int r = 0; r < kAttendanceRows; ++r) {
        for (int c = kFirstMealColumn; c < kAttendanceColumns; ++c) {
            const QString &text = s.cells[r][c - kFirstMealColumn];
            cells_[r][c] = text;
            if (blank(text))
                continue;
            any = true;
            // A day row holding text sets the per-day box; text in a column before 折合 sets the
            // per-meal box.
            inDays = inDays || !IsTotalRow(r);
            inMeals = inMeals || c < kEquivalentColumn;
        }
    }
    remainder_ = s.remainderText;
    // An empty grid ticks both boxes.
    perDay_ = inDays || !any;
    perMeal_ = inMeals || !any;
}

EquivalentPersons CountEquivalentPersons(const AttendanceGrid &grid)
{
    const EquivalentPersons persons = grid.equivalentPersons();
    // A zero total only shows the information; the persons are still returned.
    if (persons.total == 0)
        ShowInfo(QString::fromUtf8(kNoPersonsText));
    return persons;
}

QString EquivalentPersonsLabel(double persons)
{
    return QStringLiteral("折合人数:") + ShortestDecimal(persons);
}
