#pragma once
// "体检": asks for the number of the child a new examination is for.
#include "Examination.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;

class TtishiForm : public QDialog {
    Q_OBJECT
public:
    explicit TtishiForm(QWidget *parent = nullptr);

    // Shows the window modally; the child chosen by "确定(&O)", nothing after "取消".
    std::optional<ChildSummary> chooseChild();
    // The child of the last "确定(&O)" that found one (cleared when the window is shown).
    const std::optional<ChildSummary> &chosenChild() const { return chosen_; }

    QLineEdit *numberEdit() const { return number_; }
    QPushButton *okButton() const { return ok_; }
    QPushButton *cancelButton() const { return cancel_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void okClick();

    QLineEdit *number_;
    QPushButton *ok_, *cancel_;
    std::optional<ChildSummary> chosen_;
};
