/*
 * Builds the filter widgets that the children's lists share: two status radio buttons, a date
 * range behind a check box, two sex check boxes and a class combo box. Each widget keeps its own
 * state and offers read accessors, so a window reads them when it builds its query. Only the date
 * range also takes dates from outside.
 */
#include "ChildFilterControls.h"

#include "ClassCategories.h"
#include "StudentFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

// Both buttons have this box as parent, so Qt makes them mutually exclusive without a button
// group. That is why leftChosen is the only question the class needs.
StatusChoice::StatusChoice(QWidget *parent) : QGroupBox(parent)
{
    inKindergarten_ = new QRadioButton(QStringLiteral("现在园"), this);
    inKindergarten_->setObjectName(QStringLiteral("inKindergarten"));
    left_ = new QRadioButton(QStringLiteral("已离园"), this);
    left_->setObjectName(QStringLiteral("left"));
    inKindergarten_->setChecked(true);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(inKindergarten_);
    layout->addWidget(left_);
}

bool StatusChoice::leftChosen() const
{
    return left_->isChecked();
}

void StatusChoice::chooseInKindergarten()
{
    inKindergarten_->setChecked(true);
}

DateRangeChoice::DateRangeChoice(const QString &caption, const char *boxName, const char *fromName,
                                 const char *toName, QWidget *parent)
    : QGroupBox(parent)
{
    box_ = new QCheckBox(caption, this);
    box_->setObjectName(QString::fromUtf8(boxName));
    from_ = MakeLongDateEdit(fromName, this);
    to_ = MakeLongDateEdit(toName, this);
    auto *fromLabel = new QLabel(QStringLiteral("从"), this);
    auto *toLabel = new QLabel(QStringLiteral("到"), this);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(box_);
    layout->addWidget(fromLabel);
    layout->addWidget(from_);
    layout->addWidget(toLabel);
    layout->addWidget(to_);
    // Both dates and both labels follow the box. They start disabled, and each toggle enables or
    // disables all four together. The box itself stays enabled, so the operator can always turn
    // the range on.
    auto enableRange = [this, fromLabel, toLabel](bool on) {
        for (QWidget *w : QList<QWidget *>{from_, to_, fromLabel, toLabel})
            w->setEnabled(on);
    };
    enableRange(false);
    connect(box_, &QCheckBox::toggled, this, enableRange);
}

bool DateRangeChoice::ticked() const
{
    return box_->isChecked();
}

QDate DateRangeChoice::from() const
{
    return from_->date();
}

QDate DateRangeChoice::to() const
{
    return to_->date();
}

// A date can be set while the range is disabled, so a window can fill in the range before it is
// ticked.
void DateRangeChoice::setFrom(const QDate &date)
{
    from_->setDate(date);
}

void DateRangeChoice::setTo(const QDate &date)
{
    to_->setDate(date);
}

SexChoice::SexChoice(const QString &title, const QString &maleText, const QString &femaleText, QWidget *parent)
    : QGroupBox(title, parent)
{
    male_ = new QCheckBox(maleText, this);
    male_->setObjectName(QStringLiteral("male"));
    female_ = new QCheckBox(femaleText, this);
    female_->setObjectName(QStringLiteral("female"));
    male_->setChecked(true);
    female_->setChecked(true);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(male_);
    layout->addWidget(female_);
    // Each box ticks the other when it is cleared, so male() and female() are never both false
    // after a click.
    connect(male_, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            female_->setChecked(true);
    });
    connect(female_, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            male_->setChecked(true);
    });
}

bool SexChoice::male() const
{
    return male_->isChecked();
}

bool SexChoice::female() const
{
    return female_->isChecked();
}

// The all-classes choice is added first, at index 0, so a new combo starts on it. Up to 20 entries
// show before the list scrolls.
QComboBox *MakeClassFilter(QWidget *parent)
{
    auto *classFilter = new QComboBox(parent);
    classFilter->setObjectName(QStringLiteral("classFilter"));
    classFilter->addItem(kAllClassesChoice);
    classFilter->addItems(ClassCategories::All());
    classFilter->setMaxVisibleItems(20);
    return classFilter;
}
