/*
 * Shows one child in a form of line edits, a class combo box, sex radio buttons, two date edits,
 * remarks and a photo, and reads the typed values back as a ChildRecord. A DetailToolBar holds the
 * editing state; the fields are handed to it, and its stateChanged signal decides when the number
 * can be typed and when a loaded photo is dropped. showChild fills the form and remembers the
 * record, so typedChild keeps its iuk. A photo loaded in between stays in pendingPhoto_ until the
 * edit ends or another child is shown.
 */
#include "StudentDetailPage.h"

#include "ChildPhoto.h"
#include "ClassCategories.h"
#include "StudentFields.h"
#include "data/AppContext.h"
#include "data/Guard.h"
#include "output/DetailToolBar.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// A date edit cannot hold an empty date, so this minimum stands for "no date". With the special
// value text set below, Qt shows it blank, and shownDate turns it back into an invalid QDate.
const QDate kNoDate(1900, 1, 1);  // shown blank: the child's date is empty
const QSize kPhotoBox(150, 190);

QDate shownDate(const QDateEdit *edit)
{
    return edit->date() == kNoDate ? QDate() : edit->date();
}

}  // namespace

StudentDetailPage::StudentDetailPage(QWidget *parent) : QWidget(parent)
{
    tools_ = new DetailToolBar(this);

    // Only digits can be typed. The length of 4 is widened in showChild when a stored number is
    // longer.
    number_ = MakeChildLineEdit("numberEdit", 4, this);
    number_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), number_));
    name_ = MakeChildLineEdit("nameEdit", 16, this);
    father_ = MakeChildLineEdit("fatherEdit", 10, this);
    mother_ = MakeChildLineEdit("motherEdit", 10, this);
    fatherWork_ = MakeChildLineEdit("fatherWorkEdit", 50, this);
    motherWork_ = MakeChildLineEdit("motherWorkEdit", 50, this);
    origin_ = MakeChildLineEdit("originEdit", 40, this);
    phone_ = MakeChildLineEdit("phoneEdit", 30, this);
    address_ = MakeChildLineEdit("addressEdit", 50, this);
    // One NameCharacters validator, owned by the page, serves the name, parent, employer, origin
    // and address fields; the phone field has none.
    auto *nameRule = new NameCharacters(this);
    for (QLineEdit *e : {name_, father_, mother_, fatherWork_, motherWork_, origin_, address_})
        e->setValidator(nameRule);

    class_ = new QComboBox(this);
    class_->setObjectName(QStringLiteral("classEdit"));
    class_->setMaxVisibleItems(20);
    boy_ = new QRadioButton(QStringLiteral("男"), this);
    boy_->setObjectName(QStringLiteral("boy"));
    girl_ = new QRadioButton(QStringLiteral("女"), this);
    girl_->setObjectName(QStringLiteral("girl"));
    // The group keeps boy and girl exclusive, so typedChild only needs to ask whether girl is
    // checked.
    auto *sexGroup = new QButtonGroup(this);
    sexGroup->addButton(boy_);
    sexGroup->addButton(girl_);
    auto *sexRow = new QHBoxLayout;
    sexRow->addWidget(boy_);
    sexRow->addWidget(girl_);
    sexRow->addStretch();
    birthDate_ = MakeLongDateEdit("birthDateEdit", this);
    entryDate_ = MakeLongDateEdit("entryDateEdit", this);
    for (QDateEdit *d : {birthDate_, entryDate_}) {
        d->setMinimumDate(kNoDate);
        d->setSpecialValueText(QStringLiteral(" "));
    }
    remarks_ = new QPlainTextEdit(this);
    remarks_->setObjectName(QStringLiteral("remarksEdit"));
    remarks_->setTabChangesFocus(true);

    photo_ = new QLabel(this);
    photo_->setObjectName(QStringLiteral("photoBox"));
    photo_->setFixedSize(kPhotoBox);
    photo_->setFrameShape(QFrame::Box);
    photo_->setAlignment(Qt::AlignCenter);
    loadPhoto_ = new QPushButton(QStringLiteral("载入照片"), this);
    loadPhoto_->setObjectName(QStringLiteral("loadPhotoButton"));
    connect(loadPhoto_, &QPushButton::clicked, this, guarded([this] { loadPhotoClick(); }));

    // These widgets go to the toolbar, and stateChanged below sets the number field's editability
    // again after every state change.
    tools_->addFields({number_, class_, name_, boy_, girl_, birthDate_, entryDate_, father_, mother_, fatherWork_,
                       motherWork_, origin_, phone_, address_, remarks_, loadPhoto_});
    connect(tools_, &DetailToolBar::stateChanged, this, [this] { stateChanged(); });

    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    fields->setVerticalSpacing(10);
    // Puts a right-aligned label in the given column and the field in the next one. Address and
    // remarks span 3 columns to fill the row.
    auto place = [&](const char *label, QWidget *field, int row, int column, int span = 1) {
        fields->addWidget(new QLabel(QString::fromUtf8(label), this), row, column, Qt::AlignRight | Qt::AlignVCenter);
        fields->addWidget(field, row, column + 1, 1, span);
    };
    place("幼 儿 编 号 ：", number_, 0, 0);
    place("班 级 类 别 ：", class_, 0, 2);
    place("幼 儿 姓 名 ：", name_, 1, 0);
    fields->addWidget(new QLabel(QStringLiteral("性       别 ："), this), 1, 2, Qt::AlignRight | Qt::AlignVCenter);
    fields->addLayout(sexRow, 1, 3);
    place("出 生 年 月 ：", birthDate_, 2, 0);
    place("入 园 日 期 ：", entryDate_, 2, 2);
    place("父 亲 姓 名 ：", father_, 3, 0);
    place("母 亲 姓 名 ：", mother_, 3, 2);
    place("父亲工作单位：", fatherWork_, 4, 0);
    place("母亲工作单位：", motherWork_, 4, 2);
    place("籍       贯 ：", origin_, 5, 0);
    place("联 系 电 话 ：", phone_, 5, 2);
    place("家 庭 住 址 ：", address_, 6, 0, 3);
    place("备       注 ：", remarks_, 7, 0, 3);
    // The remarks label sits at the top of its tall row, not centred beside the text box.
    fields->itemAtPosition(7, 0)->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // Columns 1 and 3 hold the fields and share extra width, and row 7, the remarks, takes extra
    // height.
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);
    fields->setRowStretch(7, 1);

    auto *photoColumn = new QVBoxLayout;
    photoColumn->addWidget(photo_);
    photoColumn->addWidget(loadPhoto_);
    photoColumn->addStretch();

    auto *body = new QHBoxLayout;
    body->addLayout(fields, 1);
    body->addSpacing(16);
    body->addLayout(photoColumn);

    auto *tools = new QHBoxLayout;
    tools->addWidget(tools_);
    tools->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addLayout(body, 1);
}

// The number is typed only while modifying (a new child's number is given); a loaded photo
// belongs to the edit that loaded it.
void StudentDetailPage::stateChanged()
{
    DetailToolBar::setFieldEditable(number_, tools_->state() == EditState::Modifying);
    // Clearing photoLoaded_ also makes typedChild tell SaveChild to leave the stored photo
    // untouched.
    if (!IsEditing(tools_->state())) {
        pendingPhoto_.clear();
        photoLoaded_ = false;
    }
}

void StudentDetailPage::showChild(const ChildRecord &r, const QByteArray &photo)
{
    // shown_ keeps the record, so typedChild returns its iuk and an update targets the same row.
    shown_ = r;
    pendingPhoto_.clear();
    photoLoaded_ = false;
    // A longer stored number stays fully visible: a five-character number raises the limit to 5,
    // and anything shorter keeps 4.
    number_->setMaxLength(std::max<int>(4, int(r.number.size())));
    number_->setText(r.number);
    // The combo is refilled on every show, with a blank first entry for a child without a class,
    // before ShowInList is given the stored class.
    class_->clear();
    class_->addItem(QString());
    class_->addItems(ClassCategories::All());
    ShowInList(class_, r.className);
    name_->setText(r.name);
    // Any sex other than 女, including an empty one, shows as boy.
    boy_->setChecked(r.sex != QStringLiteral("女"));
    girl_->setChecked(r.sex == QStringLiteral("女"));
    // Missing dates are shown as kNoDate, which displays blank.
    birthDate_->setDate(r.birthDate.isValid() ? r.birthDate : kNoDate);
    entryDate_->setDate(r.entryDate.isValid() ? r.entryDate : kNoDate);
    father_->setText(r.father);
    mother_->setText(r.mother);
    fatherWork_->setText(r.fatherWork);
    motherWork_->setText(r.motherWork);
    origin_->setText(r.origin);
    phone_->setText(r.phone);
    address_->setText(r.address);
    remarks_->setPlainText(r.remarks);
    showPhoto(photo);
}

ChildRecord StudentDetailPage::typedChild() const
{
    ChildRecord r;
    r.iuk = shown_.iuk;
    // Number, class and name are trimmed here. The other texts are passed on as typed, and
    // SaveChild stores empty ones as NULL.
    r.number = number_->text().trimmed();
    r.className = class_->currentText().trimmed();
    r.name = name_->text().trimmed();
    r.sex = girl_->isChecked() ? QStringLiteral("女") : QStringLiteral("男");
    // A date left at kNoDate comes back invalid, which FindSaveProblem treats as unset for the
    // entry date.
    r.birthDate = shownDate(birthDate_);
    r.entryDate = shownDate(entryDate_);
    r.father = father_->text();
    r.mother = mother_->text();
    r.fatherWork = fatherWork_->text();
    r.motherWork = motherWork_->text();
    r.origin = origin_->text();
    r.phone = phone_->text();
    r.address = address_->text();
    r.remarks = remarks_->toPlainText();
    r.photoLoaded = photoLoaded_;
    r.photo = pendingPhoto_;
    return r;
}

// Maps the field named in a SaveProblem to its widget, so the caller can put focus where the
// problem is.
void StudentDetailPage::focusField(ChildField field)
{
    switch (field) {
    case ChildField::Number:
        number_->setFocus();
        break;
    case ChildField::Class:
        class_->setFocus();
        break;
    case ChildField::Name:
        name_->setFocus();
        break;
    case ChildField::BirthDate:
        birthDate_->setFocus();
        break;
    case ChildField::EntryDate:
        entryDate_->setFocus();
        break;
    }
}

void StudentDetailPage::loadPhotoClick()
{
    const QString path = ctx().files->openFile(this, QStringLiteral("载入照片"), QString(),
                                               QStringLiteral("图片 (*.jpg *.jpeg *.png)"));
    // An empty path leaves the shown photo and both photo members as they were.
    if (path.isEmpty())
        return;
    // The bytes are shown at once and kept in pendingPhoto_, so typedChild can carry them with
    // photoLoaded set.
    pendingPhoto_ = ReadPhotoFile(path);
    photoLoaded_ = true;
    showPhoto(pendingPhoto_);
}

// Every photo, whether read from the database or loaded from a file, is shown through
// ShowChildPhoto in the fixed 150 by 190 box.
void StudentDetailPage::showPhoto(const QByteArray &jpeg)
{
    ShowChildPhoto(photo_, jpeg);
}
