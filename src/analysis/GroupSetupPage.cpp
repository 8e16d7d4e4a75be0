/*
 * Builds the set-up page's controls and keeps them in step with an AttendanceGrid, which holds the
 * real state. Every user change of a control or of a typed cell goes through change(), which hands
 * it to the grid under RunGuarded and then calls refresh() to rewrite every control from the grid.
 * While refresh() writes, it sets refreshing_, and change() drops the signals those writes raise,
 * so showing the grid never feeds back into it. The grid alone decides what the page shows:
 * values, the remainder text, and which rows and columns are hidden.
 */
#include "GroupSetupPage.h"

#include "ArrowSpinBox.h"
#include "AttendanceGrid.h"
#include "data/Guard.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The cell editor of the attendance grid: reports every change of its text while the user
// types, and is not reset when the grid shows the text it already holds.
class CellDelegate : public QStyledItemDelegate {
public:
    using Typed = std::function<void(int row, int column, const QString &text)>;
    CellDelegate(Typed typed, QObject *parent) : QStyledItemDelegate(parent), typed_(std::move(typed)) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        auto *edit = new QLineEdit(parent);
        edit->setFrame(false);
        const int row = index.row(), column = index.column();
        // textEdited fires only for the user's own edits, not for setText, so the grid gets every
        // keystroke but not the text that setEditorData writes back. Because the editor is the
        // connection's context, the connection ends with the editor.
        QObject::connect(edit, &QLineEdit::textEdited, edit,
                         [this, row, column](const QString &text) { typed_(row, column, text); });
        return edit;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *edit = static_cast<QLineEdit *>(editor);
        const QString text = index.data(Qt::EditRole).toString();
        // The view can call this again while the editor is open, after refresh() has written the
        // grid's text back. Writing an equal text would reset the line edit and move its cursor to
        // the end, so only a differing text is written.
        if (edit->text() != text)
            edit->setText(text);
    }

private:
    // Called with the cell's row, column and current text on every keystroke; the page routes it
    // to typeCell.
    Typed typed_;
};

}  // namespace

GroupSetupPage::GroupSetupPage(AttendanceGrid &grid, QWidget *parent) : QWidget(parent), grid_(grid)
{
    // Period.
    start_ = new QDateEdit;
    start_->setObjectName(QStringLiteral("startDate"));
    end_ = new QDateEdit;
    end_->setObjectName(QStringLiteral("endDate"));
    for (QDateEdit *d : {start_, end_}) {
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
    }
    // The end date is only shown: refresh() writes grid_.endDate() into it and no handler is
    // connected to it.
    end_->setEnabled(false);
    auto *period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("时间从")));
    period->addWidget(start_);
    period->addWidget(new QLabel(QStringLiteral("到")));
    period->addWidget(end_);
    period->addStretch();
    auto *hintLine = new QLabel(QStringLiteral("想输几天,就输几天,如果想输一个月的吃饭人数,把左下角的每天人数输入对号去掉,"
                                               "直接输入一个月的吃饭人数,上面的时间段不用理会"));
    hintLine->setStyleSheet(QStringLiteral("color: #1d3f8f;"));
    hintLine->setWordWrap(true);

    // Meal coefficients.
    auto *mealsFrame = new QGroupBox(QStringLiteral("配餐系数(%) (任意选择几餐几点)"));
    auto *mealsLayout = new QHBoxLayout(mealsFrame);
    for (int m = 0; m < kMeals; ++m) {
        meals_[m] = new QCheckBox(MealNames().at(m));
        meals_[m]->setObjectName(QStringLiteral("mealBox%1").arg(m));
        coefficients_[m] = ArrowsOnlySpinBox(-1, 100);
        coefficients_[m]->setObjectName(QStringLiteral("coefficientBox%1").arg(m));
        mealsLayout->addWidget(meals_[m]);
        mealsLayout->addWidget(coefficients_[m]);
        mealsLayout->addSpacing(8);
    }
    remainder_ = new QLineEdit;
    remainder_->setObjectName(QStringLiteral("remainderBox"));
    remainder_->setReadOnly(true);
    remainder_->setMaximumWidth(50);
    remainder_->setAlignment(Qt::AlignRight);
    mealsLayout->addWidget(new QLabel(QStringLiteral("剩余")));
    mealsLayout->addWidget(remainder_);

    // Age range.
    auto *agesFrame = new QGroupBox(QStringLiteral("年龄范围"));
    auto *agesLayout = new QHBoxLayout(agesFrame);
    // Both age boxes run over the grid's age blocks, 0 to kAgeBlocks − 1.
    ageFrom_ = ArrowsOnlySpinBox(0, kAgeBlocks - 1);
    ageFrom_->setObjectName(QStringLiteral("ageFromBox"));
    ageTo_ = ArrowsOnlySpinBox(0, kAgeBlocks - 1);
    ageTo_->setObjectName(QStringLiteral("ageToBox"));
    agesLayout->addWidget(new QLabel(QStringLiteral("从")));
    agesLayout->addWidget(ageFrom_);
    agesLayout->addWidget(new QLabel(QStringLiteral("岁到")));
    agesLayout->addWidget(ageTo_);
    agesLayout->addWidget(new QLabel(QStringLiteral("岁")));

    auto *frames = new QHBoxLayout;
    frames->addWidget(mealsFrame, 1);
    frames->addWidget(agesFrame);

    // Attendance grid; its title row is the header strip.
    table_ = new QTableWidget(kAttendanceRows, kAttendanceColumns);
    table_->setObjectName(QStringLiteral("attendanceGrid"));
    table_->setHorizontalHeaderLabels(AttendanceGrid::headerTexts());
    table_->verticalHeader()->hide();
    // Rows are one text line tall plus 6 pixels, so a row fits a single line of text.
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Any trigger, typing on a selected cell included, opens the CellDelegate editor, so tinted
    // total and label cells can be edited too.
    table_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    for (int r = 0; r < kAttendanceRows; ++r) {
        for (int c = 0; c < kAttendanceColumns; ++c) {
            auto *item = new QTableWidgetItem;
            // Columns before kFirstMealColumn hold labels and are left-aligned; the meal columns
            // hold counts and are right-aligned.
            item->setTextAlignment(c < kFirstMealColumn ? Qt::AlignLeft | Qt::AlignVCenter
                                                        : Qt::AlignRight | Qt::AlignVCenter);
            // Total rows and the label columns are tinted; every cell stays editable.
            if (IsTotalRow(r))
                item->setBackground(QColor(0xFF, 0xF4, 0xD6));
            else if (c < kFirstMealColumn)
                item->setBackground(QColor(0xEE, 0xF2, 0xF7));
            // Each cell gets its item once, here. refresh() only changes item texts and relies on
            // every cell having one.
            table_->setItem(r, c, item);
        }
    }
    // The delegate is parented to the table, which therefore owns it; every keystroke it reports
    // goes through typeCell and change().
    table_->setItemDelegate(new CellDelegate([this](int r, int c, const QString &t) { typeCell(r, c, t); }, table_));

    // Bottom tool bar.
    perDay_ = new QCheckBox(QStringLiteral("每天人数输入"));
    perDay_->setObjectName(QStringLiteral("perDayBox"));
    perMeal_ = new QCheckBox(QStringLiteral("每餐人数输入"));
    perMeal_->setObjectName(QStringLiteral("perMealBox"));
    word_ = new QPushButton(QStringLiteral("word打印"));
    word_->setObjectName(QStringLiteral("wordButton"));
    next_ = new QPushButton(QStringLiteral("下一步"));
    next_->setObjectName(QStringLiteral("nextButton"));
    cancel_ = new QPushButton(QStringLiteral("取 消"));
    cancel_->setObjectName(QStringLiteral("setupCancelButton"));
    auto *tools = new QHBoxLayout;
    tools->addWidget(perDay_);
    tools->addWidget(perMeal_);
    tools->addStretch();
    for (QPushButton *b : {word_, next_, cancel_}) {
        b->setMinimumWidth(90);
        tools->addWidget(b);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(period);
    layout->addWidget(hintLine);
    layout->addLayout(frames);
    layout->addWidget(table_, 1);
    layout->addLayout(tools);

    // Each handler passes the new value to the grid through change(). Because refresh() runs
    // afterwards, a value the grid refuses or adjusts snaps back to what the grid holds.
    connect(start_, &QDateEdit::dateChanged, this, [this](const QDate &d) { change([&] { grid_.setStartDate(d); }); });
    for (int m = 0; m < kMeals; ++m) {
        connect(meals_[m], &QCheckBox::toggled, this, [this, m](bool on) { change([&] { grid_.setMealIncluded(m, on); }); });
        connect(coefficients_[m], &QSpinBox::valueChanged, this,
                [this, m](int v) { change([&] { grid_.setCoefficient(m, v); }); });
    }
    connect(ageFrom_, &QSpinBox::valueChanged, this, [this](int v) { change([&] { grid_.setAgeFrom(v); }); });
    connect(ageTo_, &QSpinBox::valueChanged, this, [this](int v) { change([&] { grid_.setAgeTo(v); }); });
    connect(perDay_, &QCheckBox::toggled, this, [this](bool on) { change([&] { grid_.setPerDay(on); }); });
    connect(perMeal_, &QCheckBox::toggled, this, [this](bool on) { change([&] { grid_.setPerMeal(on); }); });
    // Until this first fill the controls hold their default values, not the grid's.
    refresh();
}

template <typename F>
void GroupSetupPage::change(F &&f)
{
    // Signals raised by refresh()'s own setDate, setChecked and setValue calls arrive while
    // refreshing_ is set and are ignored here, so they are not sent back to the grid.
    if (refreshing_)
        return;
    RunGuarded([&] {
        // Shown's destructor runs refresh() whether f() returns or throws. On a stop this happens
        // during unwinding, so the page already shows the grid's state when the guard handles the
        // stop.
        struct Shown {
            GroupSetupPage *page;
            ~Shown() { page->refresh(); }
        } shown{this};
        f();
    });
}

// Reached from the cell editor on every keystroke, so the grid recomputes after each change of a
// cell's text.
void GroupSetupPage::typeCell(int row, int column, const QString &text)
{
    change([&] { grid_.editCell(row, column, text); });
}

void GroupSetupPage::refresh()
{
    refreshing_ = true;
    start_->setDate(grid_.startDate());
    end_->setDate(grid_.endDate());
    for (int m = 0; m < kMeals; ++m) {
        meals_[m]->setChecked(grid_.mealIncluded(m));
        coefficients_[m]->setValue(grid_.coefficient(m));
        // A coefficient can be edited only while its meal is included in the grid.
        coefficients_[m]->setEnabled(grid_.mealIncluded(m));
    }
    remainder_->setText(grid_.remainderText());
    ageFrom_->setValue(grid_.ageFrom());
    ageTo_->setValue(grid_.ageTo());
    perDay_->setChecked(grid_.perDay());
    perMeal_->setChecked(grid_.perMeal());
    for (int r = 0; r < kAttendanceRows; ++r) {
        // The grid decides which rows are visible; hiding does not clear the cells' texts.
        table_->setRowHidden(r, !grid_.rowVisible(r));
        for (int c = 0; c < kAttendanceColumns; ++c) {
            QTableWidgetItem *item = table_->item(r, c);
            const QString text = grid_.cell(r, c);
            // Only cells whose text differs are written, so unchanged cells, including the one
            // being typed in, are left alone.
            if (item->text() != text)
                item->setText(text);
        }
    }
    // Columns are hidden the same way, after all cell texts have been written.
    for (int c = 0; c < kAttendanceColumns; ++c)
        table_->setColumnHidden(c, !grid_.columnVisible(c));
    refreshing_ = false;
}
