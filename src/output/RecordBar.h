#pragma once
// The tool bar under a list: the record buttons "首笔", "前笔", "后笔", "末笔", bound to the
// grid through a RecordNavigator, followed by any further buttons of the window ("打印",
// "表格", "插入", ...), all in one row.
#include <QWidget>

class QHBoxLayout;
class QToolButton;
class ListGrid;
class RecordNavigator;

class RecordBar : public QWidget {
    Q_OBJECT
public:
    explicit RecordBar(ListGrid *grid, QWidget *parent = nullptr);

    // Object names firstButton, priorButton, nextButton, lastButton.
    QToolButton *first() const { return first_; }
    QToolButton *prior() const { return prior_; }
    QToolButton *next() const { return next_; }
    QToolButton *last() const { return last_; }
    RecordNavigator *navigator() const { return navigator_; }

    // Appends a button (the object name lets tests find it); connect its clicked signal
    // through guarded().
    QToolButton *addButton(const QString &text, const QString &objectName = QString());
    void addSpacing(int pixels);
    // Closes the row: the buttons keep to the left.
    void addStretch();

private:
    QHBoxLayout *layout_;
    QToolButton *first_, *prior_, *next_, *last_;
    RecordNavigator *navigator_;
};
