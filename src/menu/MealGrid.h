#pragma once
// The editable list of one meal: typing edits "食谱名" and "克数" (numbers only), Enter
// moves to the next cell and from the last cell of the last row asks for a new row, and a
// double click on "配料" (or F2 there) asks for the food picker.
#include "output/ListGrid.h"

#include <QPointer>

class MealRowsModel;

class MealGrid : public ListGrid {
    Q_OBJECT
public:
    explicit MealGrid(QWidget *parent = nullptr);

    void setMealModel(MealRowsModel *model);
    // Writes an open cell editor into the row and closes it (before a save from a button).
    void commitEdit();
    // Makes a cell current (scrolled into view); editCell also opens its editor when the
    // cell can be typed.
    void showCell(int row, int column);
    void editCell(int row, int column);
    // What Enter does: the next cell of the row, the first cell of the next row, or from the
    // last cell of the last row newRowRequested.
    void moveToNextCell();

signals:
    void foodPickRequested(int row);
    void newRowRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void fitColumns();

    friend class MealCellDelegate;
    QPointer<QWidget> editor_;
};
