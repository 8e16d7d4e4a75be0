/*
 * Keeps a password field to a length limit. It sets the field's maximum length, turns off its
 * context menu and drops, and installs a filter that refuses any paste that would make the text
 * too long. The filter is a child of the field, so it is deleted with the field.
 */
#include "PasswordLength.h"

#include "data/Guard.h"
#include "data/Messages.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

// Looks at every way a paste reaches the field: the paste keys and the middle button
// (the field has no context menu and takes no drops).
class PasteLimit : public QObject {
public:
    PasteLimit(QLineEdit *edit, int limit) : QObject(edit), limit_(limit) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The cast holds because LimitPasswordLength installs this filter only on the line edit it
        // is parented to.
        auto *edit = static_cast<QLineEdit *>(watched);
        // Returning true swallows the paste key, so nothing is inserted; returning false lets the
        // field paste as usual.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste))
            return refused(edit, QGuiApplication::clipboard()->text(QClipboard::Clipboard));
        // A middle-button release pastes the selection clipboard, but only on systems that have
        // one.
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton
            && QGuiApplication::clipboard()->supportsSelection())
            return refused(edit, QGuiApplication::clipboard()->text(QClipboard::Selection));
        return false;
    }

private:
    bool refused(QLineEdit *edit, const QString &pasted) const
    {
        // The pasted text replaces the selection. For example, "abcdef" with "cd" selected and a
        // paste of 17 characters gives 6 - 2 + 17 = 21, which is refused at limit 20.
        const qsizetype length = edit->text().size() - edit->selectedText().size() + pasted.size();
        if (length <= limit_)
            return false;
        const int limit = limit_;
        RunGuarded([limit] { ShowWarning(QStringLiteral("密码不能超过%1个字符，粘贴的内容未被接受").arg(limit)); });
        return true;
    }

    int limit_;
};

}  // namespace

void LimitPasswordLength(QLineEdit *edit, int limit)
{
    edit->setMaxLength(limit);
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->setAcceptDrops(false);
    edit->installEventFilter(new PasteLimit(edit, limit));
}
