#pragma once
// The tool bar of a detail page: "增加", "修改", " 保存", "删除", "取消", "返回", with the one
// state rule of EditState.h for the buttons, the page's fields (read-only while browsing)
// and an optional list page that is locked while a record is edited, and the question
// "数据已修改，是否保存？" when the window closes during an edit.
#include "EditState.h"

#include <QList>
#include <QWidget>
#include <functional>

class QTabWidget;
class QToolButton;

class DetailToolBar : public QWidget {
    Q_OBJECT
public:
    // What the buttons do; each runs through the guard. 返回 usually closes the window
    // (QDialog::reject), which then asks closeAllowed().
    struct Actions {
        std::function<void()> add, modify, save, remove, cancel, back;
    };

    explicit DetailToolBar(QWidget *parent = nullptr);

    // Object names addButton, modifyButton, saveButton, deleteButton, cancelButton,
    // returnButton.
    QToolButton *addButton() const { return add_; }
    QToolButton *modifyButton() const { return modify_; }
    QToolButton *saveButton() const { return save_; }
    QToolButton *deleteButton() const { return delete_; }
    QToolButton *cancelButton() const { return cancel_; }
    QToolButton *returnButton() const { return return_; }

    void setActions(const Actions &actions);

    // Fields that are read-only (line edits, text edits, date and spin boxes) or disabled
    // (combo boxes, buttons) while browsing, and editable while adding or modifying.
    void addFields(const QList<QWidget *> &fields);
    // Makes one field read-only (or disabled) or editable, with the read-only look; for a
    // window's exception after stateChanged.
    static void setFieldEditable(QWidget *field, bool editable);
    // A page of the window (the list) that cannot be shown while a record is edited.
    void lockWhileEditing(QTabWidget *pages, int index);

    EditState state() const { return state_; }
    // Applies the state to the buttons, the fields and the locked page, then emits
    // stateChanged (a window adjusts its exceptions there).
    void setState(EditState state);

    // Whether the window may close now. Browsing: yes. Adding or modifying: asks
    // "数据已修改，是否保存？"; 是 runs the save action and answers yes once it has
    // returned to browsing (a refused save keeps the window open with the edit); 否 runs
    // the cancel action and answers yes; 取消 answers no.
    bool closeAllowed();

signals:
    void stateChanged(EditState state);

private:
    QToolButton *button(const QString &text, const char *name);

    QToolButton *add_, *modify_, *save_, *delete_, *cancel_, *return_;
    Actions actions_;
    QList<QWidget *> fields_;
    QTabWidget *lockedPages_ = nullptr;
    int lockedIndex_ = -1;
    EditState state_ = EditState::Browsing;
};
