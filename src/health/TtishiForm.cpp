/*
 * Asks for a child number in a small modal dialog. On OK it looks the number up and keeps the
 * found child's summary for chooseChild to return. Each showing starts with an empty field and no
 * chosen child.
 */
#include "TtishiForm.h"

#include "data/Guard.h"
#include "data/Messages.h"
#include "data/TfrmDM.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shown when the number is empty or no child is found for it.
const char *kNoSuchNumberText = "无此编号!";

}  // namespace

TtishiForm::TtishiForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("体检"));
    setModal(true);

    auto *label = new QLabel(QStringLiteral("请输入幼儿编号"), this);
    number_ = new QLineEdit(this);
    number_->setObjectName(QStringLiteral("numberEdit"));
    number_->setMaxLength(50);
    ok_ = new QPushButton(QStringLiteral("确定(&O)"), this);
    ok_->setObjectName(QStringLiteral("okButton"));
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("取消"), this);
    cancel_->setObjectName(QStringLiteral("cancelButton"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(number_);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    setFixedWidth(280);

    connect(ok_, &QPushButton::clicked, this, guarded([this] { okClick(); }));
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void TtishiForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Clearing here means a reopened dialog never returns the child of an earlier showing.
    chosen_.reset();
    number_->clear();
    number_->setFocus();
}

std::optional<ChildSummary> TtishiForm::chooseChild()
{
    chosen_.reset();
    // Cancel or closing the window gives nothing, even if a child was kept.
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return chosen_;
}

void TtishiForm::okClick()
{
    // Blanks around the number are dropped, and an empty number skips the look-up and is treated
    // like an unknown one.
    const QString number = number_->text().trimmed();
    std::optional<ChildSummary> child;
    // The number is matched with like by the look-up, then read exactly.
    if (!number.isEmpty() && DM().FindChildren(number, QStringLiteral("%")))
        child = LoadChildSummary(DM().db(), number);
    if (!child)
        StopWith(QString::fromUtf8(kNoSuchNumberText));
    chosen_ = child;
    accept();
}
