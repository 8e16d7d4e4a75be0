/*
 * Builds and runs the entry frame above a consumption list. The constructor lays out the name,
 * amount, unit and price in a grid. It creates the four buttons as children of the frame for the
 * host to place. It wires the boxes, the buttons and the list's row activation to handlers that
 * run through the guard. The handlers pass the frame's texts to a ConsumptionEditor, which holds
 * the adding or changing mode and the row; showMode runs after each mode change to swap 增加/删除 for
 * 修改/取消. Each handler that writes to the list emits listChanged afterwards.
 */
#include "ConsumptionEntryFrame.h"

#include "ConsumptionListView.h"
#include "data/AppContext.h"
#include "data/Guard.h"
#include "data/Messages.h"
#include "data/TfrmDM.h"
#include "output/ListGrid.h"
#include "output/NumberField.h"
#include "output/RowsModel.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QLabel *hint(const QString &text, const char *colour)
{
    auto *label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QString::fromLatin1(colour)));
    return label;
}

// The buttons start as children of the frame (never windows of their own) until the host
// places them in its tool bar.
QPushButton *button(const QString &text, const char *name, QWidget *frame)
{
    auto *b = new QPushButton(text, frame);
    b->setObjectName(QString::fromLatin1(name));
    b->setMinimumWidth(72);
    return b;
}

}  // namespace

ConsumptionEntryFrame::ConsumptionEntryFrame(ConsumptionListView *list, Hints hints, QWidget *parent)
    : QWidget(parent), list_(list)
{
    name_ = new QLineEdit;
    name_->setObjectName(QStringLiteral("nameBox"));
    // Read-only, so the name can only come from the food picker, which the double click caught in
    // eventFilter opens.
    name_->setReadOnly(true);
    name_->setStyleSheet(QStringLiteral("QLineEdit { background: #b8f0b0; }"));
    name_->setMinimumWidth(200);
    name_->installEventFilter(this);

    amount_ = new QLineEdit;
    amount_->setObjectName(QStringLiteral("amountBox"));
    price_ = new QLineEdit;
    price_->setObjectName(QStringLiteral("priceBox"));
    // Both number boxes get the same field setup; their per-keystroke checks are wired below.
    for (QLineEdit *box : {amount_, price_}) {
        MakeNumberField(box);
        box->setMaximumWidth(120);
    }
    unit_ = new QComboBox;
    unit_->setObjectName(QStringLiteral("unitList"));
    for (const AmountUnit &u : AmountUnits())
        unit_->addItem(u.name);
    // Starts with the label of the first unit, matching the combo's initial index 0.
    priceUnit_ = new QLabel(AmountUnits().first().priceLabel);
    priceUnit_->setObjectName(QStringLiteral("priceUnitLabel"));

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(8);
    grid->addWidget(new QLabel(QStringLiteral("食物名称")), 0, 0);
    grid->addWidget(name_, 0, 1, 1, 2);
    grid->addWidget(hint(hints == Hints::Group ? QStringLiteral("(双击绿框选择食物名称)") : QStringLiteral("(双击选择食物名称)"),
                         "#1d3f8f"),
                    0, 3);
    grid->addWidget(new QLabel(QStringLiteral("摄 入 量")), 1, 0);
    grid->addWidget(amount_, 1, 1);
    grid->addWidget(unit_, 1, 2);
    if (hints == Hints::Group)
        grid->addWidget(hint(QStringLiteral("输入量值后点增加按钮"), "#1d3f8f"), 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("单    价")), 2, 0);
    grid->addWidget(price_, 2, 1);
    grid->addWidget(priceUnit_, 2, 2);
    grid->setColumnStretch(3, 1);

    // The buttons are parented to the frame but kept out of the grid; the host moves them into its
    // tool bar.
    add_ = button(QStringLiteral("增加"), "addButton", this);
    change_ = button(QStringLiteral("修改"), "changeButton", this);
    cancel_ = button(QStringLiteral("取消"), "cancelButton", this);
    delete_ = button(QStringLiteral("删除"), "deleteButton", this);

    // textEdited fires only on typing, not on setText, so text set by typed() or rowActivated does
    // not trigger a check again.
    connect(amount_, &QLineEdit::textEdited, this, guarded([this] { typed(amount_, EntryBox::Amount); }));
    connect(price_, &QLineEdit::textEdited, this, guarded([this] { typed(price_, EntryBox::Price); }));
    connect(unit_, &QComboBox::currentIndexChanged, this,
            [this](int i) { priceUnit_->setText(AmountUnits().value(std::max(0, i)).priceLabel); });
    connect(add_, &QPushButton::clicked, this, guarded([this] { addClick(); }));
    connect(change_, &QPushButton::clicked, this, guarded([this] { changeClick(); }));
    connect(cancel_, &QPushButton::clicked, this, guarded([this] { cancelClick(); }));
    connect(delete_, &QPushButton::clicked, this, guarded([this] { deleteClick(); }));
    // The row is copied into the lambda that the guard runs.
    connect(list_->grid(), &ListGrid::rowActivated, this, [this](int row) { RunGuarded([=, this] { rowActivated(row); }); });
    // The editor starts in adding mode, so only 增加 and 删除 are shown at first.
    showMode();
}

bool ConsumptionEntryFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == name_ && event->type() == QEvent::MouseButtonDblClick) {
        RunGuarded([this] { pickFood(); });
        // Returning true swallows the double click, so the box does nothing else with it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ConsumptionEntryFrame::reset(bool clearName)
{
    editor_.reset();
    if (clearName)
        name_->clear();
    amount_->clear();
    price_->clear();
    // The index change also sets the label through the connection; setting it here as well covers
    // an index that was already 0, which emits no change.
    unit_->setCurrentIndex(0);
    priceUnit_->setText(AmountUnits().first().priceLabel);
    showMode();
}

ConsumptionEntryTexts ConsumptionEntryFrame::texts() const
{
    // The unit index goes as the combo reports it, -1 included; CheckedEntry clamps it.
    return {name_->text(), amount_->text(), price_->text(), unit_->currentIndex()};
}

void ConsumptionEntryFrame::pickFood()
{
    // Only the picked food's name is kept; the food id is looked up again by name when the entry
    // is checked.
    name_->setText(ctx().foodPicker->pick(this).name);
}

void ConsumptionEntryFrame::typed(QLineEdit *box, EntryBox kind)
{
    const TypedNumberCheck check = CheckTypedNumber(kind, box->text());
    // The box is rewritten only when the check changed its text, and the shortened text stays even
    // when the message stops the handler.
    if (check.text != box->text())
        box->setText(check.text);
    if (!check.message.isEmpty())
        StopWith(check.message);
}

void ConsumptionEntryFrame::addClick()
{
    std::optional<double> persons;
    // The provider is asked only when one is set, so the individual page, which sets none, skips
    // the zero-persons check.
    if (persons_)
        persons = persons_();
    editor_.add(DM().db(), texts(), persons);
    // Reached only after add returns, so the boxes keep their texts when a check stops.
    clearBoxes();
    emit listChanged();
}

void ConsumptionEntryFrame::rowActivated(int row)
{
    // A double click on an empty list, or one with no row, loads nothing.
    if (list_->model()->rowCount() == 0 || row < 0)
        return;
    const ChangeLoad load = editor_.startChange(list_->recordAt(row));
    name_->setText(load.name);
    price_->setText(load.price);
    // An unknown unit leaves the unit list and the amount box as they were, while the name and
    // price are already replaced.
    if (load.unit) {
        unit_->setCurrentIndex(*load.unit);
        amount_->setText(load.amount);
    }
    showMode();
}

void ConsumptionEntryFrame::changeClick()
{
    // clearBoxes also empties the name but leaves the unit as chosen.
    editor_.change(DM().db(), texts());
    showMode();
    clearBoxes();
    emit listChanged();
}

void ConsumptionEntryFrame::cancelClick()
{
    // Cancel writes nothing, so no listChanged is emitted.
    editor_.cancel();
    showMode();
    clearBoxes();
}

void ConsumptionEntryFrame::deleteClick()
{
    if (list_->model()->rowCount() == 0)
        return;
    // listChanged is emitted whatever remove answers.
    editor_.remove(DM().db(), list_->actedOnRowIds());
    emit listChanged();
}

void ConsumptionEntryFrame::showMode()
{
    const bool adding = editor_.mode() == ConsumptionEditor::Mode::Adding;
    add_->setVisible(adding);
    delete_->setVisible(adding);
    change_->setVisible(!adding);
    cancel_->setVisible(!adding);
}

void ConsumptionEntryFrame::clearBoxes()
{
    name_->clear();
    amount_->clear();
    price_->clear();
}
