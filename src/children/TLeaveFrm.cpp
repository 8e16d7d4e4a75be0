/*
 * Runs the dialog for promoting children to a higher class and for transferring a child to another
 * kindergarten. Three radio buttons pick the mode; modeChanged enables only the inputs that mode
 * uses, and okClick passes them to PromoteSelection, PromoteAll or the transfer flow on the shared
 * database. After a transfer the user may preview a transfer note filled from a report template.
 * Every close goes through done, which calls ResetPromotedChildren before the dialog ends.
 */
#include "TLeaveFrm.h"

#include "ChildRegister.h"
#include "ClassCategories.h"
#include "Promotion.h"
#include "data/Guard.h"
#include "data/Messages.h"
#include "data/TfrmDM.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

const char *kPrintTransferNoteText = "您要打印转园介绍单吗？";
const char *kTransferredText = "转园成功！";

}  // namespace

TLeaveFrm::TLeaveFrm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("幼儿升班和转园"));

    auto *modes = new QGroupBox(this);
    selection_ = new QRadioButton(QStringLiteral("选择升班"), modes);
    selection_->setObjectName(QStringLiteral("selectionMode"));
    all_ = new QRadioButton(QStringLiteral("全部升班"), modes);
    all_->setObjectName(QStringLiteral("allMode"));
    transfer_ = new QRadioButton(QStringLiteral("转园"), modes);
    transfer_->setObjectName(QStringLiteral("transferMode"));
    auto *modeLayout = new QHBoxLayout(modes);
    for (QRadioButton *r : {selection_, all_, transfer_}) {
        modeLayout->addWidget(r, 1);
        // toggled fires for the button turned off as well as the one turned on; reacting only to
        // on runs modeChanged once per switch.
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                modeChanged();
        });
    }

    auto *inputs = new QGroupBox(this);
    numberLabel_ = new QLabel(QStringLiteral("幼  儿  编  号  "), inputs);
    classLabel_ = new QLabel(QStringLiteral("班  级  类  别"), inputs);
    kindergartenLabel_ = new QLabel(QStringLiteral("转到幼儿园名称 "), inputs);
    number_ = new QLineEdit(inputs);
    number_->setObjectName(QStringLiteral("numberEdit"));
    number_->setMaxLength(50);
    class_ = new QComboBox(inputs);
    class_->setObjectName(QStringLiteral("classEdit"));
    // The empty first entry lets the class box stand blank instead of on a real category.
    class_->addItem(QString());
    class_->addItems(ClassCategories::All());
    class_->setMaxVisibleItems(20);
    kindergarten_ = new QLineEdit(inputs);
    kindergarten_->setObjectName(QStringLiteral("kindergartenEdit"));
    kindergarten_->setMaxLength(60);
    auto *grid = new QGridLayout(inputs);
    grid->addWidget(numberLabel_, 0, 0);
    grid->addWidget(number_, 0, 1);
    grid->addWidget(classLabel_, 1, 0);
    grid->addWidget(class_, 1, 1);
    grid->addWidget(kindergartenLabel_, 2, 0);
    grid->addWidget(kindergarten_, 2, 1);
    grid->setColumnStretch(1, 1);
    grid->setVerticalSpacing(10);

    ok_ = new QPushButton(QStringLiteral("确定(&O)"), this);
    ok_->setObjectName(QStringLiteral("okButton"));
    back_ = new QPushButton(QStringLiteral("返回(&B)"), this);
    back_->setObjectName(QStringLiteral("backButton"));
    // With autoDefault off neither button becomes the default, so Enter in a line edit presses
    // neither 确定 nor 返回.
    ok_->setAutoDefault(false);
    back_->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, guarded([this] { okClick(); }));
    connect(back_, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(back_);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(modes);
    layout->addWidget(inputs);
    layout->addLayout(buttons);
    setMinimumWidth(420);

    selection_->setChecked(true);
    modeChanged();
}

TLeaveFrm::~TLeaveFrm() = default;

TLeaveFrm::Mode TLeaveFrm::mode() const
{
    if (all_->isChecked())
        return Mode::PromoteAll;
    if (transfer_->isChecked())
        return Mode::Transfer;
    return Mode::PromoteSelection;
}

void TLeaveFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimized window;
    // only then are the inputs kept.
    if (event->spontaneous())
        return;
    // Each show by the program starts with empty number and kindergarten fields in 选择升班.
    number_->clear();
    kindergarten_->clear();
    selection_->setChecked(true);
    // Called directly because setChecked emits no toggled when 选择升班 is already checked, and the
    // enabled states must still match the mode.
    modeChanged();
}

void TLeaveFrm::done(int result)
{
    // 返回, Esc and the close box all end in done, so the reset runs on every close, before the base
    // class hides the dialog.
    RunGuarded([] { ResetPromotedChildren(DM().db()); });
    QDialog::done(result);
}

void TLeaveFrm::modeChanged()
{
    const Mode m = mode();
    // 选择升班 enables the number and class inputs, 全部升班 none of them, 转园 the number and the
    // kindergarten name.
    const bool number = m != Mode::PromoteAll;
    const bool category = m == Mode::PromoteSelection;
    const bool kindergarten = m == Mode::Transfer;
    numberLabel_->setEnabled(number);
    number_->setEnabled(number);
    classLabel_->setEnabled(category);
    class_->setEnabled(category);
    kindergartenLabel_->setEnabled(kindergarten);
    kindergarten_->setEnabled(kindergarten);
}

void TLeaveFrm::okClick()
{
    switch (mode()) {
    case Mode::PromoteSelection:
        PromoteSelection(DM().db(), number_->text(), class_->currentText());
        break;
    case Mode::PromoteAll:
        PromoteAll(DM().db());
        break;
    case Mode::Transfer:
        transfer();
        break;
    }
}

void TLeaveFrm::transfer()
{
    // The number TransferChild returns, not the typed text, is used to look up the note's rows.
    const QString number = TransferChild(DM().db(), number_->text());
    if (AskYesNo(QString::fromUtf8(kPrintTransferNoteText)))
        printTransferNote(number);
    // The success message follows the optional preview, whichever answer the user gave.
    ShowInfo(QString::fromUtf8(kTransferredText));
}

void TLeaveFrm::printTransferNote(const QString &number)
{
    const Rows rows = TransferNoteRows(DM().db(), number);
    report_.load(QStringLiteral("转园单.frf"));
    // The template field Memo13 gets the typed kindergarten name trimmed of surrounding spaces
    // with a colon appended.
    report_.setText(QStringLiteral("Memo13"), kindergarten_->text().trimmed() + u':');
    report_.setBand(rows);
    report_.preview(this, QStringLiteral("转园单"));
}
