/*
 * Checks the text of a number field against the grammar of data/NumberText.h, and sets up line
 * edits to use that check.
 */
#include "NumberField.h"

#include "data/NumberText.h"

#include <QLineEdit>

QValidator::State NumberValidator::validate(QString &input, int &) const
{
    if (!IsNumberPrefix(input))
        return Invalid;
    return input.isEmpty() || ParseNumber(input) ? Acceptable : Intermediate;
}

void MakeNumberField(QLineEdit *edit)
{
    edit->setValidator(new NumberValidator(edit));
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}
