/*
 * Builds and fills the controls shared by the register window's pages: named line edits with a
 * length limit, long-format date pickers, a name validator, photo display and list selection. Each
 * helper stands alone and works only on the widget it is given.
 */
#include "StudentFields.h"

#include "ChildPhoto.h"
#include "ChildRegister.h"

#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QLineEdit>

QLineEdit *MakeChildLineEdit(const char *objectName, int maxLength, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromUtf8(objectName));
    e->setMaxLength(maxLength);
    return e;
}

QDateEdit *MakeLongDateEdit(const char *objectName, QWidget *parent)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(QString::fromUtf8(objectName));
    d->setDisplayFormat(QStringLiteral("yyyy年M月d日"));
    d->setCalendarPopup(true);
    return d;
}

// The whole text is checked on every call, so pasted text with one refused character is rejected
// as a whole; an empty text is Acceptable.
QValidator::State NameCharacters::validate(QString &input, int &) const
{
    for (const QChar c : input)
        if (IsRefusedNameCharacter(c))
            return Invalid;
    return Acceptable;
}

void ShowChildPhoto(QLabel *label, const QByteArray &jpeg)
{
    const QImage image = DecodePhoto(jpeg);
    if (image.isNull()) {
        label->clear();
        return;
    }
    // Scales to the label's size less 4 pixels each way, keeping proportions: a 200x100 photo in a
    // 104x104 label becomes 100x50.
    label->setPixmap(QPixmap::fromImage(
        image.scaled(label->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void ShowInList(QComboBox *box, const QString &text)
{
    // A text not in the list is appended and selected, so a stored value still shows; calling
    // again with the same text finds it and adds nothing.
    int i = box->findText(text);
    if (i < 0) {
        box->addItem(text);
        i = box->count() - 1;
    }
    box->setCurrentIndex(i);
}
