#pragma once
// The filter controls the children's lists share (the register and the examinations):
// status, a date range, the two sex boxes and the class list.
#include <QDate>
#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QRadioButton;
class QWidget;

// "现在园" / "已离园" (object names inKindergarten, left); 现在园 at first.
class StatusChoice : public QGroupBox {
    Q_OBJECT
public:
    explicit StatusChoice(QWidget *parent = nullptr);
    bool leftChosen() const;
    void chooseInKindergarten();

private:
    QRadioButton *inKindergarten_, *left_;
};

// A check box with its caption and the dates "从" … "到", enabled only while it is ticked.
class DateRangeChoice : public QGroupBox {
    Q_OBJECT
public:
    DateRangeChoice(const QString &caption, const char *boxName, const char *fromName, const char *toName,
                    QWidget *parent = nullptr);
    bool ticked() const;
    QDate from() const;
    QDate to() const;
    void setFrom(const QDate &date);
    void setTo(const QDate &date);

private:
    QCheckBox *box_;
    QDateEdit *from_, *to_;
};

// The boys' and girls' boxes (object names male, female), both ticked at first; at least one
// stays ticked: unticking one ticks the other.
class SexChoice : public QGroupBox {
    Q_OBJECT
public:
    SexChoice(const QString &title, const QString &maleText, const QString &femaleText, QWidget *parent = nullptr);
    bool male() const;
    bool female() const;

private:
    QCheckBox *male_, *female_;
};

// "全部" followed by the class categories (object name classFilter).
QComboBox *MakeClassFilter(QWidget *parent);
