#pragma once
// One meal's list as the editable grid of the menu window shows it: the saved rows of the
// meal and, while the operator adds or changes one, that row as typed. "食谱名" and "克数"
// are typed; "配料" comes only from the food picker. The grid takes a RowsModel for its
// captions and widths; the rows themselves are held here, not in RowsModel's rows.
#include "MealList.h"
#include "output/RowsModel.h"

#include <optional>

class MealRowsModel : public RowsModel {
    Q_OBJECT
public:
    enum MealColumn { DishColumn = 0, FoodColumn = 1, GramsColumn = 2 };

    explicit MealRowsModel(QObject *parent = nullptr);

    // Shows the meal's saved rows; a row being edited is dropped.
    void showRows(const QList<MenuRow> &rows);
    const QList<MenuRow> &savedRows() const { return saved_; }

    // The row being added or changed.
    bool editing() const { return edit_.has_value(); }
    int editedRow() const { return edit_ ? edit_->row : -1; }
    bool editingNewRow() const { return edit_ && edit_->isNew; }
    // Whether the operator changed anything in the row since its edit began.
    bool editTouched() const { return edit_ && edit_->touched; }
    const MenuRow &editedRecord() const { return edit_->record; }

    // A new row appended at the end, as the planner starts it; answers its row.
    int beginNewRow(const MenuRow &row);
    // A saved row taken into editing.
    void beginChange(int row);
    // Replaces the edited row's ingredient (the food picker's choice) and marks it changed.
    void setEditedRecord(const MenuRow &record);
    // The edit is over: the meal's rows as saved now (the edited row among them).
    void finishEdit(const QList<MenuRow> &rows);
    // The edit is dropped: a new row disappears, a changed one shows its saved values.
    void cancelEdit();
    // A saved row deleted: the meal's rows as they are now.
    void removeSavedRow(int row, const QList<MenuRow> &rows);

    const MenuRow &recordAt(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // The row being edited is marked "*" in front of the rows.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // The list keeps the order in which the rows were entered.
    void sort(int, Qt::SortOrder) override {}

signals:
    // Typing into a saved row took it into editing.
    void editStarted(int row);

private:
    struct Edit {
        int row = -1;
        bool isNew = false;
        bool touched = false;
        MenuRow record;
    };
    void rowChanged(int row);

    QList<MenuRow> saved_;
    std::optional<Edit> edit_;
};
