/*
 * Runs the food maintenance dialog. It has a search page, whose list (a RowsModel shown by a
 * ListGrid) is filled from food queries, and a details page with one line edit per FoodEditFields
 * entry, kept in fields_ by column. Moving the current row copies that row into the fields unless
 * the DetailToolBar reports an editing state. Add and change switch the toolbar to Adding or
 * Modifying; save checks, stores, reads the saved row back and puts it into the list. originalId_
 * carries the id being changed across these calls, and autoSpell_ remembers the last spell made
 * from the name.
 */
#include "TmainenanceFrm.h"

#include "FoodDeletion.h"
#include "FoodFields.h"
#include "FoodWindowParts.h"
#include "PinyinTable.h"
#include "data/Guard.h"
#include "data/Messages.h"
#include "data/TfrmDM.h"
#include "output/CellValues.h"
#include "output/DetailToolBar.h"
#include "output/GridPrinter.h"
#include "output/ListContextMenu.h"
#include "output/ListGrid.h"
#include "output/NumberField.h"
#include "output/OutputChecks.h"
#include "output/RecordBar.h"
#include "output/RowsModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Texts for StopWith when the search or the whole-table reload fails with DbError; they are kept
// as UTF-8 and converted where used.
const char *kSearchFailedText = "查询食物信息时出错!";
const char *kReloadFailedText = "食物显示出错！";

}  // namespace

TmainenanceFrm::TmainenanceFrm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("食物基本信息维护"));
    setModal(true);
    pages_ = new QTabWidget(this);
    pages_->addTab(buildSearchPage(), QStringLiteral("查询"));
    pages_->addTab(buildDetailsPage(), QStringLiteral("明细与编辑"));
    // tools_ is created inside buildDetailsPage, so this call has to follow both addTab calls;
    // index 0 is the search page.
    tools_->lockWhileEditing(pages_, 0);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    resize(1080, 680);

    // Opening the details page outside editing resets the toolbar to Browsing and fills the fields
    // from the current row, so the page shows the row now selected.
    connect(pages_, &QTabWidget::currentChanged, this, guarded([this] {
                if (pages_->currentIndex() == 1 && !IsEditing(editState())) {
                    tools_->setState(EditState::Browsing);
                    showRow(grid_->currentRow());
                }
            }));
}

TmainenanceFrm::~TmainenanceFrm() = default;

// The edit state lives only in the toolbar; the dialog keeps no copy of it.
EditState TmainenanceFrm::editState() const
{
    return tools_->state();
}

QWidget *TmainenanceFrm::buildSearchPage()
{
    auto *page = new QWidget(this);
    number_ = new QLineEdit(page);
    // Eight characters, the same limit the details page puts on foodid.
    number_->setMaxLength(8);
    name_ = new QLineEdit(page);
    category_ = MakeCategoryList(page);
    fuzzy_ = new QCheckBox(QStringLiteral("模糊查询"), page);
    // Fuzzy matching starts on; search() passes this flag to FoodNamePattern.
    fuzzy_->setChecked(true);
    search_ = new QPushButton(QStringLiteral("查询(&Q)"), page);
    back_ = new QPushButton(QStringLiteral("返回(&B)"), page);
    search_->setDefault(true);

    auto *filters = new QGridLayout;
    filters->addWidget(new QLabel(QStringLiteral("食物编号："), page), 0, 0);
    filters->addWidget(number_, 0, 1);
    filters->addWidget(new QLabel(QStringLiteral("食物简拼或名称"), page), 0, 2);
    filters->addWidget(name_, 0, 3);
    filters->addWidget(new QLabel(QStringLiteral("食物类别："), page), 0, 4);
    filters->addWidget(category_, 0, 5);
    filters->addWidget(fuzzy_, 1, 1);
    filters->addWidget(new QLabel(QStringLiteral("(选模糊查询 如白菜 输入bc或白菜即可)"), page), 1, 2, 1, 4);
    filters->addWidget(search_, 0, 6);
    filters->addWidget(back_, 1, 6);
    filters->setColumnStretch(1, 1);
    filters->setColumnStretch(3, 2);
    filters->setColumnStretch(5, 1);

    model_ = new RowsModel(this);
    model_->setColumns(FoodListColumns());
    grid_ = new ListGrid(page);
    grid_->setRowsModel(model_);
    grid_->setFrozenColumns(2);

    bar_ = new RecordBar(grid_, page);
    print_ = bar_->addButton(QStringLiteral("打印"), QStringLiteral("printButton"));
    bar_->addStretch();

    menu_ = new ListContextMenu(grid_);
    // Rows deleted from the context menu are identified by their foodid column and removed with
    // the same FoodRowDeletion that deletePressed uses.
    menu_->setDeletion(QStringLiteral("foodid"), FoodRowDeletion());

    auto *layout = new QVBoxLayout(page);
    layout->addLayout(filters);
    layout->addWidget(grid_, 1);
    layout->addWidget(bar_);

    connect(search_, &QPushButton::clicked, this, guarded([this] { search(); }));
    connect(back_, &QPushButton::clicked, this, &QDialog::accept);
    // The category pattern is updated on every choice, while number and name are read only when
    // search() runs.
    connect(category_, &QComboBox::currentIndexChanged, this,
            [this](int i) { patterns_.category = FoodCategoryPattern(i); });
    connect(print_, &QToolButton::clicked, this, guarded([this] { printPressed(); }));
    // The grid's row is followed only outside editing, so an edit in progress is not overwritten
    // by another row's values.
    connect(grid_, &ListGrid::currentRowChanged, this, guarded([this] {
                if (!IsEditing(editState()))
                    showRow(grid_->currentRow());
            }));
    // Activating a row opens the details page; the currentChanged handler then fills the fields.
    connect(grid_, &ListGrid::rowActivated, this, guarded([this] {
                if (!IsEditing(editState()))
                    pages_->setCurrentIndex(1);
            }));
    // The details page is opened first, so the currentChanged handler fills the row in Browsing
    // state before changePressed switches to Modifying.
    connect(menu_, &ListContextMenu::modifyRequested, this, guarded([this] {
                pages_->setCurrentIndex(1);
                changePressed();
            }));
    // The whole table again after deleting, also when the answer was no.
    connect(menu_, &ListContextMenu::deleteFinished, this, guarded([this] { reloadAll(); }));
    // Refresh runs the current filter again, unlike deleteFinished, which loads every food.
    connect(menu_, &ListContextMenu::refreshRequested, this, guarded([this] { search(); }));
    return page;
}

QWidget *TmainenanceFrm::buildDetailsPage()
{
    auto *page = new QWidget(this);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    const auto &fields = FoodEditFields();
    const int perRow = 4;
    // Fields are placed four per row as label and edit pairs: field i goes to row i / 4, with its
    // label in column (i % 4) * 2 and its edit one column to the right. For example, field 5 lands
    // in row 1, with its label in column 2 and its edit in column 3.
    for (int i = 0; i < fields.size(); ++i) {
        const FoodField &f = fields.at(i);
        auto *edit = new QLineEdit(page);
        // Numeric fields get MakeNumberField's input handling. The length limits on foodid,
        // foodname and Spell match the 8-character search box and the limit of 30 passed to
        // PinyinTable::convert.
        if (f.numeric) {
            MakeNumberField(edit);
        } else if (f.field == QLatin1String("foodid")) {
            edit->setMaxLength(8);
        } else if (f.field == QLatin1String("foodname")) {
            edit->setMaxLength(60);
        } else if (f.field == QLatin1String("Spell")) {
            edit->setMaxLength(30);
        }
        auto *label = new QLabel(f.label, page);
        label->setBuddy(edit);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const int r = i / perRow, c = (i % perRow) * 2;
        grid->addWidget(label, r, c);
        grid->addWidget(edit, r, c + 1);
        grid->setColumnStretch(c + 1, 1);
        fields_.insert(f.field, edit);
    }
    // textEdited fires only when the operator types, not for setText from showRow, so filling the
    // fields never makes a new spell.
    connect(fields_.value(QStringLiteral("foodname")), &QLineEdit::textEdited, this, [this] { nameEdited(); });

    tools_ = new DetailToolBar(page);
    // The editable widgets are handed over in FoodEditFields order rather than in the hash's
    // unordered iteration.
    QList<QWidget *> editable;
    for (const FoodField &f : fields)
        editable << fields_.value(f.field);
    tools_->addFields(editable);
    // The last action closes through accept(), which goes through done() and so through its
    // closeAllowed check.
    tools_->setActions({[this] { addPressed(); }, [this] { changePressed(); }, [this] { savePressed(); },
                        [this] { deletePressed(); }, [this] { cancelPressed(); }, [this] { accept(); }});
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(tools_);

    auto *layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttons);
    return page;
}

void TmainenanceFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system and are skipped, so only an opening by
    // the program resets the filters and runs the search again.
    if (event->spontaneous())
        return;
    tools_->setState(EditState::Browsing);
    pages_->setCurrentIndex(0);
    number_->clear();
    name_->clear();
    // patterns_ is reset after this category change, so whatever the change handler stored is
    // replaced by the default patterns.
    category_->setCurrentIndex(int(FoodCategories().size()) - 1);
    patterns_ = FoodSearchPatterns();
    // RunGuarded wraps search() here in the way guarded() wraps the signal handlers.
    RunGuarded([this] { search(); });
    number_->setFocus();
}

void TmainenanceFrm::done(int result)
{
    // When the toolbar refuses the close, the dialog stays open in its current state.
    if (!tools_->closeAllowed())
        return;
    tools_->setState(EditState::Browsing);
    // The list is emptied on every close; showEvent fills it again with a new search.
    model_->clear();
    QDialog::done(result);
}

void TmainenanceFrm::search()
{
    // Number and name patterns are rebuilt from the boxes on each search; the category pattern
    // comes from the combo box handler.
    patterns_.number = FoodNumberPattern(number_->text());
    patterns_.name = FoodNamePattern(name_->text(), fuzzy_->isChecked());
    try {
        model_->setRows(SearchFoods(DM().db(), patterns_));
    } catch (const DbError &) {
        model_->clear();
        StopWith(QString::fromUtf8(kSearchFailedText));
    }
}

void TmainenanceFrm::reloadAll()
{
    try {
        // Loads every food, whatever the filter fields hold.
        model_->setRows(AllFoods(DM().db()));
    } catch (const DbError &) {
        model_->clear();
        StopWith(QString::fromUtf8(kReloadFailedText));
    }
}

void TmainenanceFrm::showRow(int row)
{
    // A negative row blanks every field; otherwise each column's value is formatted by
    // DisplayText.
    for (auto it = fields_.cbegin(); it != fields_.cend(); ++it)
        it.value()->setText(row < 0 ? QString() : DisplayText(model_->value(row, it.key())));
}

FoodTexts TmainenanceFrm::typedTexts() const
{
    FoodTexts texts;
    for (auto it = fields_.cbegin(); it != fields_.cend(); ++it)
        texts.insert(it.key(), it.value()->text());
    return texts;
}

QString TmainenanceFrm::currentFoodId() const
{
    const int row = grid_->currentRow();
    return row < 0 ? QString() : model_->value(row, QStringLiteral("foodid")).toString();
}

void TmainenanceFrm::nameEdited()
{
    if (!IsEditing(editState()))
        return;
    QLineEdit *spell = fields_.value(QStringLiteral("Spell"));
    if (!spell->text().isEmpty() && spell->text() != autoSpell_)
        return;  // typed by the operator
    // The spell is made again only while it is empty or still equals the last made text; once the
    // operator types a different spell, it is kept. convert gets the trimmed name and a limit of
    // 30, the Spell field's maximum length.
    autoSpell_ = PinyinTable::instance().convert(fields_.value(QStringLiteral("foodname"))->text().trimmed(), 30);
    spell->setText(autoSpell_);
}

void TmainenanceFrm::addPressed()
{
    // A new food has an empty original id. Clearing autoSpell_ lets the first name typed fill the
    // spell.
    originalId_.clear();
    autoSpell_.clear();
    showRow(-1);
    tools_->setState(EditState::Adding);
    fields_.value(QStringLiteral("foodid"))->setFocus();
}

void TmainenanceFrm::changePressed()
{
    if (grid_->currentRow() < 0) {
        // Nothing to change: the empty list gets a new food instead.
        addPressed();
        return;
    }
    // originalId_ holds the id from before editing, so the row being changed can still be found
    // after foodid is retyped.
    originalId_ = currentFoodId();
    showRow(grid_->currentRow());
    const QString name = fields_.value(QStringLiteral("foodname"))->text().trimmed();
    const QString spell = fields_.value(QStringLiteral("Spell"))->text();
    const QString derived = PinyinTable::instance().convert(name, 30);
    // autoSpell_ is kept only if the stored spell equals what the name would give. A hand-made
    // spell leaves autoSpell_ empty, so nameEdited will not overwrite it while it is not empty.
    autoSpell_ = spell == derived ? derived : QString();
    tools_->setState(EditState::Modifying);
    fields_.value(QStringLiteral("foodid"))->setFocus();
}

void TmainenanceFrm::savePressed()
{
    if (!IsEditing(editState()))
        return;
    QLineEdit *spell = fields_.value(QStringLiteral("Spell"));
    // An empty spell is filled from the name before the checks, so the checks and the stored row
    // both see it.
    if (spell->text().trimmed().isEmpty())
        spell->setText(PinyinTable::instance().convert(fields_.value(QStringLiteral("foodname"))->text().trimmed(), 30));
    const FoodTexts texts = typedTexts();
    Database &db = DM().db();
    // The first problem found moves focus to its column's field, when there is one, before its
    // message is shown.
    if (const auto problem = FindFoodProblem(db, texts, originalId_)) {
        if (QLineEdit *e = fields_.value(problem->field))
            e->setFocus();
        StopWith(problem->message);
    }
    // A failure of the engine goes to the general error box; the food stays in editing.
    SaveFood(db, texts, originalId_);

    const QString id = texts.value(QStringLiteral("foodid")).trimmed();
    // The saved row is read back under the trimmed typed id, so the list shows what the table now
    // holds rather than the raw typed texts.
    const Rows saved = db.query(QStringLiteral("select * from FoodNutrition where foodid = ?"), {id});
    Rows rows = model_->rows();
    // A change replaces the row found by the old id, so a changed id still reaches its row. An
    // addition appends the row, taking the saved columns when the list had none yet. The state is
    // tested here, before it is set to Browsing below.
    if (editState() == EditState::Modifying) {
        const int row = model_->findRow(QStringLiteral("foodid"), originalId_);
        if (row >= 0 && !saved.empty())
            rows.values[row] = saved.values.first();
    } else if (!saved.empty()) {
        if (rows.columns.isEmpty())
            rows.columns = saved.columns;
        rows.values << saved.values.first();
    }
    tools_->setState(EditState::Browsing);
    model_->setRows(rows);
    // The current row is looked up by the new id after setRows, and the fields are filled again
    // from it.
    grid_->setCurrentRow(model_->findRow(QStringLiteral("foodid"), id));
    showRow(grid_->currentRow());
}

void TmainenanceFrm::cancelPressed()
{
    // Cancel restores the fields from the current list row and writes nothing.
    tools_->setState(EditState::Browsing);
    showRow(grid_->currentRow());
}

void TmainenanceFrm::deletePressed()
{
    const QString id = currentFoodId();
    // The message is formatted with the id. reloadAll runs only when DeleteRows returns true, and
    // it ignores the search filters.
    if (DeleteRows(DM().db(), {id}, FormatMessage(QString::fromUtf8(kDeleteFoodQuestionText), {id}),
                   FoodRowDeletion()))
        reloadAll();
}

void TmainenanceFrm::printPressed()
{
    // The list's queried flag and row count are checked before the preview opens.
    CheckListForOutput(model_->queried(), model_->rowCount());
    GridPrinter::preview(this, *grid_, QStringLiteral("食物信息"));
}
