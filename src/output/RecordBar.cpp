/*
 * Builds a margin-free row of tool buttons under a list. The four record buttons come first, left
 * to right, and go with the grid to a RecordNavigator owned by the bar. Buttons, spacing and
 * stretch the window adds afterwards follow them in the same row.
 */
#include "RecordBar.h"

#include "RecordNavigator.h"

#include <QHBoxLayout>
#include <QToolButton>

RecordBar::RecordBar(ListGrid *grid, QWidget *parent) : QWidget(parent)
{
    layout_ = new QHBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    first_ = addButton(QStringLiteral("首笔"), QStringLiteral("firstButton"));
    prior_ = addButton(QStringLiteral("前笔"), QStringLiteral("priorButton"));
    next_ = addButton(QStringLiteral("后笔"), QStringLiteral("nextButton"));
    last_ = addButton(QStringLiteral("末笔"), QStringLiteral("lastButton"));
    navigator_ = new RecordNavigator(grid, first_, prior_, next_, last_, this);
}

QToolButton *RecordBar::addButton(const QString &text, const QString &objectName)
{
    auto *b = new QToolButton(this);
    b->setText(text);
    b->setObjectName(objectName);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // A shared minimum keeps the short two-character captions at one width across the row.
    b->setMinimumWidth(56);
    layout_->addWidget(b);
    return b;
}

void RecordBar::addSpacing(int pixels)
{
    layout_->addSpacing(pixels);
}

void RecordBar::addStretch()
{
    layout_->addStretch(1);
}
