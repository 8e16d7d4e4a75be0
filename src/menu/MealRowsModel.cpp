/*
 * Presents one meal's rows to a grid as three columns (dish, ingredient, grams) and lays at most
 * one row being edited over the saved list. The caller supplies the saved rows through showRows,
 * finishEdit and removeSavedRow. edit_ holds the pending row: a new row sits one past the saved
 * ones, and a changed row shadows the saved record at its index. Typing into the dish or grams
 * column goes through setData, which starts an edit on the first real change and emits
 * editStarted. The ingredient changes only through setEditedRecord, and the edited row carries "*"
 * in the vertical header.
 */
#include "MealRowsModel.h"

#include "analysis/NumberTexts.h"
#include "data/NumberText.h"

#include <QColor>

MealRowsModel::MealRowsModel(QObject *parent) : RowsModel(parent)
{
    // Builds a Column from UTF-8 literals, since the captions are Chinese text.
    auto column = [](const char *field, const char *caption, Kind kind, int width) {
        Column c;
        c.field = QString::fromUtf8(field);
        c.caption = QString::fromUtf8(caption);
        c.kind = kind;
        c.width = width;
        return c;
    };
    // The order must match DishColumn, FoodColumn and GramsColumn (0, 1, 2), which data, flags and
    // setData use to pick a column.
    setColumns({column("caiming", "食谱名", Kind::Text, 130), column("pei", "配料", Kind::Text, 150),
                column("zhi", "克数", Kind::Number, 70)});
}

void MealRowsModel::showRows(const QList<MenuRow> &rows)
{
    // A full reset is needed because the saved list and the edit overlay both change, and dropping
    // a new row being edited shrinks rowCount.
    beginResetModel();
    saved_ = rows;
    edit_.reset();
    endResetModel();
}

const MenuRow &MealRowsModel::recordAt(int row) const
{
    // The overlay wins for the edited row; a new row's index equals saved_.size(), so saved_.at
    // could not serve it.
    if (edit_ && edit_->row == row)
        return edit_->record;
    return saved_.at(row);
}

int MealRowsModel::beginNewRow(const MenuRow &row)
{
    // The new row goes after the saved ones: with 4 saved rows it gets index 4 and rowCount
    // becomes 5. edit_ is set between the insert notifications because rowCount counts the row
    // only once editingNewRow() is true.
    const int at = int(saved_.size());
    beginInsertRows({}, at, at);
    // touched starts false, so the starting values do not count as a change.
    edit_ = Edit{at, true, false, row};
    endInsertRows();
    return at;
}

void MealRowsModel::beginChange(int row)
{
    // Indices outside the saved rows are ignored, so a new row cannot be taken into a change here.
    if (row < 0 || row >= saved_.size())
        return;
    edit_ = Edit{row, false, false, saved_.at(row)};
    // The data still equals the saved row, so only the header is refreshed to show "*".
    emit headerDataChanged(Qt::Vertical, row, row);
}

void MealRowsModel::setEditedRecord(const MenuRow &record)
{
    // Without an edit the picker's choice is dropped.
    if (!edit_)
        return;
    edit_->record = record;
    edit_->touched = true;
    rowChanged(edit_->row);
}

void MealRowsModel::finishEdit(const QList<MenuRow> &rows)
{
    // The count is taken before the reset because rowCount includes a new row only while edit_
    // holds it. With 3 saved rows plus a new one the grid shows 4; a list of 4 updates in place,
    // and any other size resets the model.
    const qsizetype shown = rowCount();
    edit_.reset();
    if (rows.size() != shown) {
        showRows(rows);
        return;
    }
    saved_ = rows;
    // An empty list would make rowCount() - 1 equal -1, so nothing is emitted.
    if (!saved_.isEmpty()) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    }
}

void MealRowsModel::cancelEdit()
{
    if (!edit_)
        return;
    // A copy is taken because edit_ is reset before its row is needed for the notifications.
    const Edit edit = *edit_;
    if (edit.isNew) {
        // edit_ is cleared between begin and end so that rowCount has dropped by one when views
        // query after endRemoveRows.
        beginRemoveRows({}, edit.row, edit.row);
        edit_.reset();
        endRemoveRows();
    } else {
        // The overlay is dropped first, so the view rereads the saved values and the "*" goes
        // away.
        edit_.reset();
        rowChanged(edit.row);
    }
}

void MealRowsModel::removeSavedRow(int row, const QList<MenuRow> &rows)
{
    // With an edit pending, a list that is not exactly one shorter, or a bad index, the model
    // falls back to showRows, which also drops any edit.
    if (edit_ || rows.size() != saved_.size() - 1 || row < 0 || row >= saved_.size()) {
        showRows(rows);
        return;
    }
    beginRemoveRows({}, row, row);
    saved_ = rows;
    endRemoveRows();
}

void MealRowsModel::rowChanged(int row)
{
    // Data and vertical header are announced together so that the values and the "*" change at
    // once.
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    emit headerDataChanged(Qt::Vertical, row, row);
}

int MealRowsModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // For example, 5 saved rows and a new row being edited give 6.
    return int(saved_.size()) + (editingNewRow() ? 1 : 0);
}

int MealRowsModel::columnCount(const QModelIndex &parent) const
{
    // Fixed at the three columns set up in the constructor.
    return parent.isValid() ? 0 : 3;
}

QVariant MealRowsModel::data(const QModelIndex &index, int role) const
{
    // Rows past rowCount give an empty value for every role.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const MenuRow &r = recordAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case DishColumn:
            return r.dish;
        case FoodColumn:
            return r.foodText();
        case GramsColumn:
            // Display shows two decimals, while EditRole below gives the shortest form so the
            // editor starts without padding zeros; missing grams show blank in both roles.
            return r.grams ? TwoDecimals(*r.grams) : QString();
        }
        break;
    case Qt::EditRole:
        switch (index.column()) {
        case DishColumn:
            return r.dish;
        case FoodColumn:
            return r.food;
        case GramsColumn:
            return r.grams ? ShortestDecimal(*r.grams) : QString();
        }
        break;
    case Qt::TextAlignmentRole:
        if (index.column() == GramsColumn)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        break;
    case Qt::ForegroundRole:
        // An ingredient flagged foodDeleted is drawn in red.
        if (index.column() == FoodColumn && r.foodDeleted)
            return QColor(0xc6, 0x28, 0x28);
        break;
    case Qt::ToolTipRole:
        if (index.column() == FoodColumn)
            return r.foodId.isEmpty() ? QStringLiteral("双击选择配料") : r.foodText() + QStringLiteral("  ") + r.foodId;
        break;
    }
    return {};
}

QVariant MealRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only the displayed text of the edited row's section is replaced; everything else comes from
    // RowsModel.
    if (orientation == Qt::Vertical && role == Qt::DisplayRole && edit_ && edit_->row == section)
        return QStringLiteral("*");
    return RowsModel::headerData(section, orientation, role);
}

Qt::ItemFlags MealRowsModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = RowsModel::flags(index);
    // The ingredient column stays read-only, because it is set only through setEditedRecord.
    if (index.isValid() && index.column() != FoodColumn)
        f |= Qt::ItemIsEditable;
    return f;
}

bool MealRowsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() == FoodColumn)
        return false;
    // While one row is being edited, typing into any other row is refused.
    if (edit_ && edit_->row != index.row())
        return false;
    const QString text = value.toString();
    // Starting from recordAt makes a second typed field build on the first one's pending value.
    MenuRow record = recordAt(index.row());
    if (index.column() == DishColumn) {
        // An unchanged value succeeds without starting an edit or setting touched.
        if (record.dish == text)
            return true;
        record.dish = text;
    } else {
        // A blank text clears grams when ParseNumber gives no value for it; any other text that
        // does not parse is refused.
        const std::optional<double> grams = ParseNumber(text);
        if (!grams && !text.trimmed().isEmpty())
            return false;
        if (record.grams == grams)
            return true;
        record.grams = grams;
    }
    // Whether this call opened the edit is noted first. beginChange then copies the saved row, the
    // typed record overwrites it, and editStarted is emitted only after the row shows the new
    // value.
    const bool started = !edit_;
    if (started)
        beginChange(index.row());
    edit_->record = record;
    edit_->touched = true;
    rowChanged(index.row());
    if (started)
        emit editStarted(index.row());
    return true;
}
