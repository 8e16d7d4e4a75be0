#pragma once
// The entry frame of a consumption list, shared by the group and the individual analysis:
// the green read-only name box (a double click opens the food picker), the amount with its
// unit list, the price with its unit label, the hints, and the four buttons 增加, 修改, 取消
// and 删除 with the switch between adding and changing. It works on the list shown by a
// ConsumptionListView: a double click on a row loads it for a change, 删除 takes the
// selected rows. After every change of the list it emits listChanged(); the host reloads
// the list and recomputes. The buttons belong to the frame but are placed by the host
// (in its tool bar).
#include "ConsumptionEntry.h"

#include <QWidget>
#include <functional>
#include <optional>

class ConsumptionListView;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class ConsumptionEntryFrame : public QWidget {
    Q_OBJECT
public:
    // The hints of the group page ("(双击绿框选择食物名称)", "输入量值后点增加按钮") or of
    // the individual page ("(双击选择食物名称)" only).
    enum class Hints { Group, Individual };

    ConsumptionEntryFrame(ConsumptionListView *list, Hints hints, QWidget *parent = nullptr);

    // The equivalent persons "增加" checks (the group analysis); without a provider there is
    // no such check (the individual analysis).
    void setPersonsCheck(std::function<double()> persons) { persons_ = std::move(persons); }

    // Back to adding with the amount and price emptied, the unit "公斤" and the label
    // "元/公斤"; the name box too when clearName is set.
    void reset(bool clearName);

    ConsumptionEditor::Mode mode() const { return editor_.mode(); }
    ConsumptionEntryTexts texts() const;

    QLineEdit *nameBox() const { return name_; }
    QLineEdit *amountBox() const { return amount_; }
    QLineEdit *priceBox() const { return price_; }
    QComboBox *unitList() const { return unit_; }
    QLabel *priceUnitLabel() const { return priceUnit_; }
    QPushButton *addButton() const { return add_; }
    QPushButton *changeButton() const { return change_; }
    QPushButton *cancelButton() const { return cancel_; }
    QPushButton *deleteButton() const { return delete_; }

    // The handlers, as the buttons and the double clicks run them (through the guard).
    void pickFood();
    void addClick();
    void rowActivated(int row);
    void changeClick();
    void cancelClick();
    void deleteClick();

signals:
    void listChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void typed(QLineEdit *box, EntryBox kind);
    void showMode();
    void clearBoxes();

    ConsumptionListView *list_;
    ConsumptionEditor editor_;
    std::function<double()> persons_;
    QLineEdit *name_, *amount_, *price_;
    QComboBox *unit_;
    QLabel *priceUnit_;
    QPushButton *add_, *change_, *cancel_, *delete_;
};
