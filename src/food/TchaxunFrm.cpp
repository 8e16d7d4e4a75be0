/*
 * Builds the nutrient query dialog: two combo boxes pick a FoodNutrition column and a comparison,
 * a line edit holds the number per 100 g, and the matching foods fill a list that can be printed.
 * The combos' index signals keep column_, sign_ and the unit label in step with the NutrientQuery
 * lists. search hands column_, sign_ and the typed text to RunNutrientQuery, which checks them.
 * Each programmatic showing resets both combos to their first entries and runs the query once.
 */
#include "TchaxunFrm.h"

#include "FoodFields.h"
#include "NutrientQuery.h"
#include "data/Guard.h"
#include "data/TfrmDM.h"
#include "output/GridPrinter.h"
#include "output/ListGrid.h"
#include "output/OutputChecks.h"
#include "output/NumberField.h"
#include "output/RecordBar.h"
#include "output/RowsModel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

QStringList TchaxunFrm::listFields()
{
    // foodid and foodname come first and are the two columns that setFrozenColumns(2) keeps.
    return {QStringLiteral("foodid"), QStringLiteral("foodname"), QStringLiteral("foodish"), QStringLiteral("water"),
            QStringLiteral("energy"), QStringLiteral("protein"),  QStringLiteral("fat"),     QStringLiteral("fiber"),
            QStringLiteral("carbohydra"), QStringLiteral("vita"), QStringLiteral("VitC"),    QStringLiteral("vite"),
            QStringLiteral("ca"),     QStringLiteral("p"),        QStringLiteral("k"),       QStringLiteral("na"),
            QStringLiteral("mg"),     QStringLiteral("fe"),       QStringLiteral("zn"),      QStringLiteral("se"),
            QStringLiteral("cu"),     QStringLiteral("mn"),       QStringLiteral("Spell")};
}

TchaxunFrm::TchaxunFrm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("营养素查询"));
    setModal(true);

    nutrient_ = new QComboBox(this);
    for (const NutrientChoice &c : NutrientChoices())
        nutrient_->addItem(c.name);
    condition_ = new QComboBox(this);
    for (const NutrientComparison &c : NutrientComparisons())
        condition_->addItem(c.name);
    // The value box starts at 0 and is not reset on later showings, so the first query is protein
    // > 0 and later ones reuse the last typed number.
    value_ = new QLineEdit(QStringLiteral("0"), this);
    MakeNumberField(value_);
    unit_ = new QLabel(this);
    unit_->setMinimumWidth(64);
    search_ = new QPushButton(QStringLiteral("查询(&Q)"), this);
    search_->setDefault(true);
    back_ = new QPushButton(QStringLiteral("返回(&B)"), this);

    auto *filters = new QGridLayout;
    filters->addWidget(new QLabel(QStringLiteral("营养素名称："), this), 0, 0);
    filters->addWidget(nutrient_, 0, 1);
    filters->addWidget(new QLabel(QStringLiteral("条件(每100克)："), this), 0, 2);
    filters->addWidget(condition_, 0, 3);
    filters->addWidget(new QLabel(QStringLiteral("值："), this), 0, 4);
    filters->addWidget(value_, 0, 5);
    filters->addWidget(unit_, 0, 6);
    filters->addWidget(search_, 0, 7);
    filters->addWidget(back_, 0, 8);
    filters->setColumnStretch(9, 1);

    model_ = new RowsModel(this);
    model_->setColumns(FoodColumnsFor(listFields()));
    grid_ = new ListGrid(this);
    grid_->setRowsModel(model_);
    grid_->setFrozenColumns(2);

    bar_ = new RecordBar(grid_, this);
    print_ = bar_->addButton(QStringLiteral("打印"), QStringLiteral("printButton"));
    bar_->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(grid_, 1);
    layout->addWidget(bar_);
    resize(1080, 640);

    connect(nutrient_, &QComboBox::currentIndexChanged, this, [this](int i) {
        // i is -1 only when the combo is emptied; column_ then becomes empty and RunNutrientQuery
        // stops with its empty-nutrient message.
        column_ = i < 0 ? QString() : NutrientChoices().at(i).column;
        unit_->setText(i < 0 ? QString() : NutrientChoices().at(i).unit);
    });
    connect(condition_, &QComboBox::currentIndexChanged, this,
            [this](int i) { sign_ = i < 0 ? QString() : NutrientComparisons().at(i).sign; });
    connect(search_, &QPushButton::clicked, this, guarded([this] { search(); }));
    connect(back_, &QPushButton::clicked, this, &QDialog::accept);
    connect(print_, &QToolButton::clicked, this, guarded([this] { printPressed(); }));
    // The items were added before these connections existed, so the signals of the first addItem
    // were missed and the first entries are set here by hand.
    column_ = NutrientChoices().first().column;
    sign_ = NutrientComparisons().first().sign;
    unit_->setText(NutrientChoices().first().unit);
}

void TchaxunFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    nutrient_->setCurrentIndex(0);
    condition_->setCurrentIndex(0);
    // setCurrentIndex(0) emits nothing when the index is already 0, so the members are set again
    // directly.
    column_ = NutrientChoices().first().column;
    sign_ = NutrientComparisons().first().sign;
    unit_->setText(NutrientChoices().first().unit);
    RunGuarded([this] { search(); });
}

void TchaxunFrm::done(int result)
{
    model_->clear();
    QDialog::done(result);
}

void TchaxunFrm::search()
{
    Rows rows = RunNutrientQuery(DM().db(), column_, sign_, value_->text());
    model_->setRows(std::move(rows));
}

void TchaxunFrm::printPressed()
{
    CheckListForOutput(model_->queried(), model_->rowCount());
    // The printout is a preview of the grid itself, under the title 食物信息.
    GridPrinter::preview(this, *grid_, QStringLiteral("食物信息"));
}
