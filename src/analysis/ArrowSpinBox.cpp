/*
 * Builds a right-aligned, ranged spin box whose text field is read-only, leaving only the arrows
 * to change it.
 */
#include "ArrowSpinBox.h"

#include <QLineEdit>
#include <QSpinBox>

QSpinBox *ArrowsOnlySpinBox(int from, int to, QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    box->setRange(from, to);
    box->findChild<QLineEdit *>()->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    box->setMinimumWidth(56);
    return box;
}
