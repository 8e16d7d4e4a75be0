/*
 * Declares the food maintenance dialog; its public getters expose the widgets, model, toolbar,
 * edit state and search patterns, while the search, editing and printing steps stay private.
 */
#pragma once
// "食物基本信息维护": the food list with its search, and the details page on which foods
// are added, changed and deleted.
#include "FoodEditing.h"
#include "FoodSearch.h"
#include "output/EditState.h"

#include <QDialog>
#include <QHash>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class DetailToolBar;
class ListContextMenu;
class ListGrid;
class RecordBar;
class RowsModel;

class TmainenanceFrm : public QDialog {
    Q_OBJECT
public:
    explicit TmainenanceFrm(QWidget *parent = nullptr);
    ~TmainenanceFrm() override;

    QTabWidget *pages() const { return pages_; }
    QLineEdit *numberBox() const { return number_; }
    QLineEdit *nameBox() const { return name_; }
    QComboBox *categoryList() const { return category_; }
    QCheckBox *fuzzyBox() const { return fuzzy_; }
    QPushButton *searchButton() const { return search_; }
    ListGrid *grid() const { return grid_; }
    RowsModel *model() const { return model_; }
    RecordBar *recordBar() const { return bar_; }
    QToolButton *printButton() const { return print_; }
    ListContextMenu *contextMenu() const { return menu_; }

    // The details page's field of a FoodNutrition column.
    QLineEdit *field(const QString &column) const { return fields_.value(column); }
    DetailToolBar *toolBar() const { return tools_; }
    EditState editState() const;
    const FoodSearchPatterns &patterns() const { return patterns_; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    QWidget *buildSearchPage();
    QWidget *buildDetailsPage();
    void search();
    void reloadAll();
    void showRow(int row);
    FoodTexts typedTexts() const;
    QString currentFoodId() const;
    void nameEdited();
    void addPressed();
    void changePressed();
    void savePressed();
    void cancelPressed();
    void deletePressed();
    void printPressed();

    QTabWidget *pages_;
    QLineEdit *number_, *name_;
    QComboBox *category_;
    QCheckBox *fuzzy_;
    QPushButton *search_, *back_;
    ListGrid *grid_;
    RowsModel *model_;
    RecordBar *bar_;
    QToolButton *print_;
    ListContextMenu *menu_;
    // The details page's edits by FoodNutrition column, filled once by buildDetailsPage; looking
    // up a column that is not there gives null.
    QHash<QString, QLineEdit *> fields_;
    DetailToolBar *tools_;

    // The category pattern is set by the combo box, and the number and name patterns by search();
    // all are reset on each opening.
    FoodSearchPatterns patterns_;
    // Id of the food being changed, empty while adding; set by changePressed and cleared by
    // addPressed.
    QString originalId_;
    // The spell last made from the name, or empty when the current spell was not made that way.
    QString autoSpell_;
};
