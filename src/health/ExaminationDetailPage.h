#pragma once
// The detail page of "体格检查": the child (read-only, with photo), the examination's date,
// measurements, findings, remarks and unit, the panel "体检评价" with the grades and z-scores,
// the buttons "体重生长发育评价", "身高生长发育评价", "打印体检表", "返回", and the detail tool
// bar (增加, 编辑, 删除, 保存, 取消). The page shows and reads back an examination; the window
// runs the flows. Controls carry object names (tzEdit, msBox, grade1, ...).
#include "Examination.h"

#include <QHash>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class DetailToolBar;

class ExaminationDetailPage : public QWidget {
    Q_OBJECT
public:
    explicit ExaminationDetailPage(QWidget *parent = nullptr);

    DetailToolBar *toolBar() const { return tools_; }
    QPushButton *weightChartButton() const { return weightChart_; }
    QPushButton *heightChartButton() const { return heightChart_; }
    QPushButton *printFormButton() const { return printForm_; }
    QPushButton *backButton() const { return back_; }

    // Shows the child and the examination with its grades.
    void showExamination(const ChildSummary &child, const ExaminationRecord &record);
    // Empties the child's fields (the examination's stay).
    void clearChild();
    // The examination as the controls now hold it, over base (id, number and grades kept).
    ExaminationRecord typedRecord(const ExaminationRecord &base) const;
    void focusWeight();

private:
    void stateChanged();
    void showPhoto(const QByteArray &jpeg);

    DetailToolBar *tools_;
    QLineEdit *number_, *name_, *class_, *sex_, *birth_, *father_, *mother_, *address_, *phone_;
    QLabel *photo_;
    QDateEdit *date_;
    QHash<QString, QLineEdit *> measurements_;  // by column
    QHash<QString, QComboBox *> findings_;      // by column
    QPlainTextEdit *bz_;
    QLineEdit *tjdw_;
    QList<QLabel *> grades_, zScores_;
    QLabel *age_;
    QPushButton *weightChart_, *heightChart_, *printForm_, *back_;
};
