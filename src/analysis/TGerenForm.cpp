/*
 * Builds the small number-entry dialog that leads into the individual analysis. It owns one
 * TgerenfenForm, created in the constructor and reused for every child. okClick looks up the typed
 * number with ChooseChild, using today's date from the context clock, and passes the child found
 * to that window's openFor. When the analysis window finishes, this dialog accepts, so both close
 * together.
 */
#include "TGerenForm.h"

#include "IndividualChild.h"
#include "TgerenfenForm.h"
#include "data/AppContext.h"
#include "data/Guard.h"
#include "data/TfrmDM.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TGerenForm::TGerenForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("选择编号"));
    auto *caption = new QLabel(QStringLiteral("请输入幼儿编号"));
    QFont big = caption->font();
    big.setPointSizeF(big.pointSizeF() * 1.15);
    caption->setFont(big);
    number_ = new QLineEdit;
    number_->setObjectName(QStringLiteral("numberBox"));
    number_->setMinimumWidth(220);
    number_->setFont(big);
    ok_ = new QPushButton(QStringLiteral("确定(&O)"));
    ok_->setObjectName(QStringLiteral("okButton"));
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("取消"));
    cancel_->setObjectName(QStringLiteral("cancelButton"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(10);
    layout->addWidget(caption);
    layout->addWidget(number_);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // The size is fixed at the layout's preferred size, widened to at least 320 pixels.
    setFixedSize(sizeHint().expandedTo(QSize(320, 0)));

    analysis_ = new TgerenfenForm(this);
    connect(ok_, &QPushButton::clicked, this, guarded([this] { okClick(); }));
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // Closing "个体分析" closes this window too.
    connect(analysis_, &QDialog::finished, this, [this] { accept(); });
}

void TGerenForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only shows requested by the program clear the box; a spontaneous show from the window system
    // keeps the typed number.
    if (!event->spontaneous())
        number_->clear();
}

void TGerenForm::okClick()
{
    const IndividualChild child = ChooseChild(DM().db(), number_->text(), ctx().clock->today());
    // openFor shows the analysis without a nested event loop, so okClick returns at once while the
    // analysis window stays open.
    analysis_->openFor(child);
}
