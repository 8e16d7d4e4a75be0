#pragma once
// Number fields: a line edit that takes only what the number grammar of
// data/NumberText.h allows; read the value with ParseNumber.
#include <QValidator>

class QLineEdit;

// Acceptable: empty or a number; Intermediate: a lone point; anything else is refused,
// so a key that would break the grammar is not taken.
class NumberValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &position) const override;
};

// Gives the edit the number validator and right alignment.
void MakeNumberField(QLineEdit *edit);
