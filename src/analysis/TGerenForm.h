#pragma once
// "选择编号": the operator types a child's number; "确定(&O)" finds the child in the register
// and opens "个体分析" for it. This window stays open behind "个体分析" and closes with it.
#include <QDialog>

class QLineEdit;
class QPushButton;
class TgerenfenForm;

class TGerenForm : public QDialog {
    Q_OBJECT
public:
    explicit TGerenForm(QWidget *parent = nullptr);

    QLineEdit *numberBox() const { return number_; }
    QPushButton *okButton() const { return ok_; }
    QPushButton *cancelButton() const { return cancel_; }
    TgerenfenForm *analysisWindow() const { return analysis_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void okClick();

    QLineEdit *number_;
    QPushButton *ok_, *cancel_;
    TgerenfenForm *analysis_;
};
