/*
 * Builds widgets the food windows share: a category list, and an age-group radio choice that can
 * sit beside browse, print and back buttons. The choice keeps its radio buttons in an exclusive
 * QButtonGroup whose ids are AgeGroups() indices, so chosen(), choose() and button() all speak in
 * those indices.
 */
#include "FoodWindowParts.h"

#include "FoodFields.h"
#include "MenuTemplates.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

QComboBox *MakeCategoryList(QWidget *parent)
{
    auto *list = new QComboBox(parent);
    for (const FoodCategory &c : FoodCategories())
        list->addItem(c.name);
    list->setMaxVisibleItems(22);
    // Starts on the last category; if FoodCategories() were empty the index would be -1, meaning
    // no selection.
    list->setCurrentIndex(int(FoodCategories().size()) - 1);
    return list;
}

AgeGroupChoice::AgeGroupChoice(QWidget *parent) : QGroupBox(QStringLiteral("年龄"), parent)
{
    group_ = new QButtonGroup(this);
    group_->setExclusive(true);
    auto *grid = new QGridLayout(this);
    const auto &groups = AgeGroups();
    for (int i = 0; i < groups.size(); ++i) {
        auto *b = new QRadioButton(groups.at(i).name, this);
        group_->addButton(b, i);
        // Five per row: index 7 lands in row 1, column 2.
        grid->addWidget(b, i / 5, i % 5);
    }
    // idClicked is emitted only for clicks, so choose() checking a button programmatically raises
    // no chosenByUser.
    connect(group_, &QButtonGroup::idClicked, this, &AgeGroupChoice::chosenByUser);
}

int AgeGroupChoice::chosen() const
{
    return group_->checkedId();
}

QString AgeGroupChoice::chosenName() const
{
    const int i = chosen();
    // checkedId() is -1 when nothing is checked, which maps to an empty name.
    return i < 0 ? QString() : AgeGroups().at(i).name;
}

void AgeGroupChoice::choose(int index)
{
    if (QAbstractButton *b = group_->button(index))
        b->setChecked(true);
}

QRadioButton *AgeGroupChoice::button(int index) const
{
    return qobject_cast<QRadioButton *>(group_->button(index));
}

AgeGroupBar MakeAgeGroupBar(QWidget *parent)
{
    AgeGroupBar bar;
    bar.groups = new AgeGroupChoice(parent);
    bar.browse = new QPushButton(QStringLiteral("浏览"), parent);
    bar.print = new QPushButton(QStringLiteral("打印"), parent);
    bar.back = new QPushButton(QStringLiteral("返回"), parent);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {bar.browse, bar.print, bar.back}) {
        // With autoDefault off, these buttons do not become the default button when they get
        // focus.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    bar.layout = new QHBoxLayout;
    // Stretch 1 gives the age-group choice the row's spare width.
    bar.layout->addWidget(bar.groups, 1);
    bar.layout->addLayout(buttons);
    return bar;
}
