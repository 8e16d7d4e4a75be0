#pragma once
// Controls of the register window's two pages.
#include <QValidator>

class QByteArray;
class QComboBox;
class QString;
class QDateEdit;
class QLabel;
class QLineEdit;
class QWidget;

// A line edit with an object name and a length limit.
QLineEdit *MakeChildLineEdit(const char *objectName, int maxLength, QWidget *parent);
// A date picker in the long date format ("2020年3月1日") with a calendar.
QDateEdit *MakeLongDateEdit(const char *objectName, QWidget *parent);

// Shows a stored text in a drop-down list; a text outside the list is added to it.
void ShowInList(QComboBox *box, const QString &text);

// Shows a child's stored photo scaled into the label's fixed box; an empty or unreadable
// photo leaves the label empty.
void ShowChildPhoto(QLabel *label, const QByteArray &jpeg);

// Refuses any text holding a character of IsRefusedNameCharacter.
class NameCharacters : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &position) const override;
};
