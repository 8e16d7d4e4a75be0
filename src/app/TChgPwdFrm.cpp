/*
 * Dialog in which the logged-in operator changes his own password. It has three '*'-echo fields;
 * Enter moves from one field to the next and finally to OK. OK hands the three texts to
 * ChangeOwnPassword, and a refusal there is a stop handled by the guard. Each time the dialog is
 * shown its fields are cleared and the old-password field takes focus.
 */
#include "TChgPwdFrm.h"

#include "Operators.h"
#include "PasswordLength.h"
#include "data/Guard.h"
#include "data/TfrmDM.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TChgPwdFrm::TChgPwdFrm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("修改密码"));
    setModal(true);

    // Each field gets password echo, the length limit with paste refusal, and this dialog as its
    // event filter for Enter.
    const auto field = [this](int limit) {
        auto *e = new QLineEdit(this);
        e->setEchoMode(QLineEdit::Password);
        e->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));  // '*'
        LimitPasswordLength(e, limit);
        e->installEventFilter(this);
        return e;
    };
    // The old password may be as long as the maintenance window lets it be stored.
    old_ = field(kStoredPasswordLimit);
    // New passwords are limited to 8 characters, while the old one may be up to
    // kStoredPasswordLimit (20).
    new_ = field(8);
    again_ = field(8);

    ok_ = new QPushButton(QStringLiteral("确定(&O)"), this);
    cancel_ = new QPushButton(QStringLiteral("取消(&C)"), this);
    // With autoDefault, Enter pressed while a button has focus presses that button, which
    // completes the Enter chain on OK.
    ok_->setAutoDefault(true);
    cancel_->setAutoDefault(true);

    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setHorizontalSpacing(10);
    form->setVerticalSpacing(10);
    form->addRow(QStringLiteral("原密码："), old_);
    form->addRow(QStringLiteral("新密码："), new_);
    form->addRow(QStringLiteral("新密码确认："), again_);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addSpacing(16);
    buttons->addWidget(cancel_);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 20, 28, 16);
    layout->addLayout(form);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    setFixedSize(300, 190);

    connect(ok_, &QPushButton::clicked, this,
            guarded([this] { ChangeOwnPassword(DM().db(), old_->text(), new_->text(), again_->text()); }));
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void TChgPwdFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Clearing on every show keeps passwords typed at an earlier opening from reappearing.
    for (QLineEdit *e : {old_, new_, again_})
        e->clear();
    old_->setFocus();
}

bool TChgPwdFrm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter in a field only moves focus, so it never presses the default button before all
        // three fields are filled. Returning true consumes the key.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == old_)
                new_->setFocus();
            else if (watched == new_)
                again_->setFocus();
            else if (watched == again_)
                ok_->setFocus();
            return true;
        }
    }
    // All other events reach the fields normally.
    return QDialog::eventFilter(watched, event);
}
