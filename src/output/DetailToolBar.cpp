/*
 * Builds the six-button bar of a detail page. setState drives it: it applies the DetailButtonsFor
 * rule to the buttons, makes the registered fields read-only or editable, and locks or frees the
 * list page. Button clicks run the page's Actions through RunGuarded. The save and cancel actions
 * are expected to call setState back to Browsing. closeAllowed depends on this.
 */
#include "DetailToolBar.h"

#include "data/Guard.h"
#include "data/Messages.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

namespace {

// Read-only text looks it: grey, like a disabled field, but still selectable.
const char *kReadOnlyLook =
    "QLineEdit[readOnly=\"true\"], QPlainTextEdit[readOnly=\"true\"], QTextEdit[readOnly=\"true\"], "
    "QAbstractSpinBox[readOnly=\"true\"] { background-color: #f0f0f0; color: #202020; }";

}  // namespace

void DetailToolBar::setFieldEditable(QWidget *field, bool editable)
{
    // Text and spin fields become read-only, so their text can still be selected. Any other
    // widget, such as a combo box or a button, is disabled instead.
    if (auto *e = qobject_cast<QLineEdit *>(field))
        e->setReadOnly(!editable);
    else if (auto *p = qobject_cast<QPlainTextEdit *>(field))
        p->setReadOnly(!editable);
    else if (auto *t = qobject_cast<QTextEdit *>(field))
        t->setReadOnly(!editable);
    else if (auto *s = qobject_cast<QAbstractSpinBox *>(field))
        s->setReadOnly(!editable);
    else
        field->setEnabled(editable);
    // Re-polishing makes the style sheet re-match the readOnly property selector. Without it, the
    // grey look would not follow the change.
    field->style()->unpolish(field);  // the read-only look follows the property
    field->style()->polish(field);
}

namespace {

void run(const std::function<void()> &action)
{
    // An unset action does nothing, so a page may leave buttons without behaviour.
    if (action)
        RunGuarded(action);
}

}  // namespace

DetailToolBar::DetailToolBar(QWidget *parent) : QWidget(parent)
{
    add_ = button(QStringLiteral("增加"), "addButton");
    modify_ = button(QStringLiteral("修改"), "modifyButton");
    save_ = button(QStringLiteral(" 保存"), "saveButton");
    delete_ = button(QStringLiteral("删除"), "deleteButton");
    cancel_ = button(QStringLiteral("取消"), "cancelButton");
    return_ = button(QStringLiteral("返回"), "returnButton");
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QToolButton *b : {add_, modify_, save_, delete_, cancel_, return_})
        layout->addWidget(b);
    connect(add_, &QToolButton::clicked, this, [this] { run(actions_.add); });
    connect(modify_, &QToolButton::clicked, this, [this] { run(actions_.modify); });
    connect(save_, &QToolButton::clicked, this, [this] { run(actions_.save); });
    connect(delete_, &QToolButton::clicked, this, [this] { run(actions_.remove); });
    connect(cancel_, &QToolButton::clicked, this, [this] { run(actions_.cancel); });
    connect(return_, &QToolButton::clicked, this, [this] { run(actions_.back); });
    // Starts in the browsing rule: everything except 保存 is enabled.
    setState(EditState::Browsing);
}

QToolButton *DetailToolBar::button(const QString &text, const char *name)
{
    auto *b = new QToolButton(this);
    b->setText(text);
    b->setObjectName(QString::fromUtf8(name));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumWidth(56);
    return b;
}

void DetailToolBar::setActions(const Actions &actions)
{
    actions_ = actions;
}

void DetailToolBar::addFields(const QList<QWidget *> &fields)
{
    for (QWidget *f : fields) {
        // Only fields with a readOnly property get the grey read-only style sheet. The others show
        // their state by being disabled.
        if (qobject_cast<QLineEdit *>(f) || qobject_cast<QPlainTextEdit *>(f) || qobject_cast<QTextEdit *>(f) ||
            qobject_cast<QAbstractSpinBox *>(f))
            f->setStyleSheet(QString::fromUtf8(kReadOnlyLook));
        // A field added later takes the bar's current state at once.
        setFieldEditable(f, IsEditing(state_));
        fields_ << f;
    }
}

void DetailToolBar::lockWhileEditing(QTabWidget *pages, int index)
{
    // Only one locked page is kept; a later call replaces the earlier page and index.
    lockedPages_ = pages;
    lockedIndex_ = index;
    pages->setTabEnabled(index, !IsEditing(state_));
}

void DetailToolBar::setState(EditState state)
{
    state_ = state;
    const DetailButtons b = DetailButtonsFor(state);
    add_->setEnabled(b.add);
    modify_->setEnabled(b.modify);
    save_->setEnabled(b.save);
    delete_->setEnabled(b.remove);
    cancel_->setEnabled(b.cancel);
    return_->setEnabled(b.back);
    const bool editing = IsEditing(state);
    for (QWidget *f : std::as_const(fields_))
        setFieldEditable(f, editing);
    if (lockedPages_)
        lockedPages_->setTabEnabled(lockedIndex_, !editing);
    // Emitted last, after the buttons, fields and locked page are set. A handler can then override
    // a single field with setFieldEditable.
    emit stateChanged(state);
}

bool DetailToolBar::closeAllowed()
{
    if (!IsEditing(state_))
        return true;
    switch (AskYesNoCancel(QString::fromUtf8(kSaveChangesText))) {
    case Answer::Yes:
        run(actions_.save);
        // The save action leaves the state editing when it refuses, for example on invalid input.
        // The window then stays open with the edit.
        return !IsEditing(state_);
    case Answer::No:
        run(actions_.cancel);
        return true;
    case Answer::Cancel:
        break;
    }
    return false;
}
