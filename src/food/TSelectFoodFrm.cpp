/*
 * Builds the modal food picker and drives one round of picking. Each programmatic showing clears
 * the previous choice, resets the three filters and reads the whole food table into foods_, then
 * lists what foods_.filter returns. Later changes of the text, the fuzzy box or the category
 * filter those same loaded rows again. OK or an activated row stores foodid and foodname in
 * PickedFoodId and PickedFoodName and accepts. done drops the loaded rows, and drops the choice
 * too unless the dialog was accepted. SelectFoodPicker creates a fresh dialog for each pick.
 */
#include "TSelectFoodFrm.h"

#include "FoodFields.h"
#include "FoodWindowParts.h"
#include "data/Guard.h"
#include "data/Messages.h"
#include "data/TfrmDM.h"
#include "output/ListGrid.h"
#include "output/RecordBar.h"
#include "output/RowsModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const char *kFoodsUnreadableText = "数据库连接出错,请检查网络";
const char *kNoFoodChosenText = "你未选择食品";

}  // namespace

QStringList TSelectFoodFrm::listFields()
{
    // The first two fields, foodid and foodname, are the columns kept by setFrozenColumns(2)
    // below.
    return {QStringLiteral("foodid"),   QStringLiteral("foodname"),    QStringLiteral("foodish"),
            QStringLiteral("energy"),   QStringLiteral("protein"),     QStringLiteral("fat"),
            QStringLiteral("fiber"),    QStringLiteral("carbohydra"),  QStringLiteral("ca"),
            QStringLiteral("fe"),       QStringLiteral("zn"),          QStringLiteral("vite"),
            QStringLiteral("vita"),     QStringLiteral("Riboflavin"),  QStringLiteral("carotene"),
            QStringLiteral("VitC"),     QStringLiteral("se"),          QStringLiteral("Thiamin"),
            QStringLiteral("Niacin"),   QStringLiteral("Retinol"),     QStringLiteral("cu"),
            QStringLiteral("Cholesterol"), QStringLiteral("a_Vit_E"),  QStringLiteral("mn"),
            QStringLiteral("na"),       QStringLiteral("mg"),          QStringLiteral("k"),
            QStringLiteral("p"),        QStringLiteral("water"),       QStringLiteral("Spell"),
            QStringLiteral("Remark")};
}

TSelectFoodFrm::TSelectFoodFrm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("选择食品(点击一个营养素名 使其右边小三角朝下 食物按此营养素含量大小排序)"));
    setModal(true);

    text_ = new QLineEdit(this);
    fuzzy_ = new QCheckBox(QStringLiteral("模糊查询"), this);
    fuzzy_->setChecked(true);
    category_ = MakeCategoryList(this);
    ok_ = new QPushButton(QStringLiteral("确定"), this);
    // OK is the default button and Cancel is not, so Enter in the search box presses OK.
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("取消"), this);
    cancel_->setAutoDefault(false);

    auto *filters = new QGridLayout;
    filters->addWidget(new QLabel(QStringLiteral("食物简拼或名称"), this), 0, 0);
    filters->addWidget(text_, 0, 1);
    filters->addWidget(fuzzy_, 0, 2);
    filters->addWidget(new QLabel(QStringLiteral("食物类别"), this), 0, 3);
    filters->addWidget(category_, 0, 4);
    filters->addWidget(ok_, 0, 5);
    filters->addWidget(cancel_, 0, 6);
    filters->addWidget(new QLabel(QStringLiteral("(选模糊查询 如白菜 输入bc或白菜即可)"), this), 1, 1, 1, 4);
    filters->setColumnStretch(1, 2);
    filters->setColumnStretch(4, 1);

    QList<RowsModel::Column> columns = FoodColumnsFor(listFields());
    for (RowsModel::Column &c : columns) {
        if (c.field == QLatin1String("Thiamin"))
            c.caption = QStringLiteral("硫胺素vb1(mg)");
        else if (c.field == QLatin1String("Riboflavin"))
            c.caption = QStringLiteral("核黄素vb2(mg)");
        else if (c.field == QLatin1String("Niacin"))
            c.caption = QStringLiteral("尼克酸vpp(mg)");
        else if (c.field == QLatin1String("Remark")) {
            c.caption = QStringLiteral("产地");
            c.width = 160;
        }
    }
    model_ = new RowsModel(this);
    model_->setColumns(columns);
    grid_ = new ListGrid(this);
    grid_->setRowsModel(model_);
    grid_->setFrozenColumns(2);

    bar_ = new RecordBar(grid_, this);
    bar_->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(grid_, 1);
    layout->addWidget(bar_);
    resize(1000, 600);

    connect(text_, &QLineEdit::textChanged, this, guarded([this] { search(); }));
    connect(fuzzy_, &QCheckBox::toggled, this, guarded([this] { search(); }));
    connect(category_, &QComboBox::currentIndexChanged, this, guarded([this] { search(); }));
    connect(ok_, &QPushButton::clicked, this, guarded([this] { okPressed(); }));
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid_, &ListGrid::rowActivated, this, [this](int row) { rowActivated(row); });
}

void TSelectFoodFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events, such as a restore by the window system, leave the choice and
    // filters as they are; only a show from the program resets them.
    if (event->spontaneous())
        return;
    PickedFoodId.clear();
    PickedFoodName.clear();
    // Clearing loaded_ makes each showing read the food table anew.
    loaded_ = false;
    {
        // The blockers keep the three resets from each firing search; a single search runs after
        // loading below.
        const QSignalBlocker blockText(text_), blockCategory(category_), blockFuzzy(fuzzy_);
        text_->clear();
        category_->setCurrentIndex(int(FoodCategories().size()) - 1);
        fuzzy_->setChecked(true);
    }
    RunGuarded([this] {
        loadFoods();
        search();
    });
    text_->setFocus();
}

void TSelectFoodFrm::done(int result)
{
    if (result != QDialog::Accepted) {
        PickedFoodId.clear();
        PickedFoodName.clear();
    }
    // The loaded food rows are dropped on close, so they are held only while the picker is open.
    model_->clear();
    foods_.setFoods(Rows());
    loaded_ = false;
    QDialog::done(result);
}

void TSelectFoodFrm::loadFoods()
{
    try {
        foods_.setFoods(AllFoods(DM().db()));
        loaded_ = true;
    } catch (const DbError &) {
        // loaded_ stays false here, and the list is emptied so that no stale rows can be picked.
        model_->clear();
        StopWith(QString::fromUtf8(kFoodsUnreadableText));
    }
}

void TSelectFoodFrm::search()
{
    // If loading failed at show time, loaded_ is still false and every search tries again.
    if (!loaded_)
        loadFoods();
    const int category = category_->currentIndex();
    const auto &categories = FoodCategories();
    // A category index outside FoodCategories, such as -1 for no selection, gives an empty prefix.
    const QString prefix = category >= 0 && category < categories.size() ? categories.at(category).prefix : QString();
    model_->setRows(foods_.filter(text_->text(), fuzzy_->isChecked(), prefix));
}

void TSelectFoodFrm::okPressed()
{
    const int row = grid_->currentRow();
    // Both id and name must be non-empty. With no current row both are empty and StopWith is
    // called.
    const QString id = row < 0 ? QString() : model_->value(row, QStringLiteral("foodid")).toString();
    const QString name = row < 0 ? QString() : model_->value(row, QStringLiteral("foodname")).toString();
    if (id.isEmpty() || name.isEmpty())
        StopWith(QString::fromUtf8(kNoFoodChosenText));
    PickedFoodId = id;
    PickedFoodName = name;
    accept();
}

void TSelectFoodFrm::rowActivated(int row)
{
    // An empty list ignores activation; otherwise the activated row is taken without the
    // empty-value check that okPressed makes.
    if (model_->rowCount() == 0)
        return;
    PickedFoodId = model_->value(row, QStringLiteral("foodid")).toString();
    PickedFoodName = model_->value(row, QStringLiteral("foodname")).toString();
    accept();
}

PickedFood SelectFoodPicker::pick(QWidget *parent)
{
    // A new dialog per call means the choice is read from this picker only, after run has
    // returned.
    TSelectFoodFrm picker(parent);
    run(picker);
    return {picker.PickedFoodId, picker.PickedFoodName};
}
