/*
 * Builds the real services behind the application context and installs them together. These are
 * message boxes with Chinese button texts, Qt's file dialogs, the system clock, print preview, the
 * desktop opener and the food picker. Every box is modal over the window that is active when it
 * opens.
 */
#include "RealContext.h"

#include "data/AppContext.h"
#include "food/TSelectFoodFrm.h"
#include "output/DesktopOpener.h"
#include "output/PrintPreviewReport.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

class MessageBoxes : public IMessageBoxes {
public:
    // The answer is true for the single-button kinds. For Question it is true only when Yes was
    // clicked.
    bool show(BoxKind kind, const QString &caption, const QString &text) override
    {
        // The active window may be null, for example before any window is shown; the box then has
        // no parent.
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(caption);
        box.setText(text);
        switch (kind) {
        case BoxKind::QuestionWithCancel:
            // Both No and Cancel count as false here.
            return askYesNoCancel(caption, text) == Answer::Yes;
        case BoxKind::Question: {
            box.setIcon(QMessageBox::Question);
            QPushButton *yes = box.addButton(QStringLiteral("是(&Y)"), QMessageBox::YesRole);
            QPushButton *no = box.addButton(QStringLiteral("否(&N)"), QMessageBox::NoRole);
            // Enter picks Yes; Escape or closing the box picks No, so the answer is false.
            box.setDefaultButton(yes);
            box.setEscapeButton(no);
            box.exec();
            return box.clickedButton() == yes;
        }
        case BoxKind::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case BoxKind::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case BoxKind::Error:
            box.setIcon(QMessageBox::Critical);
            break;
        }
        // Information, Warning and Error all end here with one 确定 button.
        box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
        box.exec();
        return true;
    }

    Answer askYesNoCancel(const QString &caption, const QString &text) override
    {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(caption);
        box.setText(text);
        box.setIcon(QMessageBox::Question);
        QPushButton *yes = box.addButton(QStringLiteral("是(&Y)"), QMessageBox::YesRole);
        QPushButton *no = box.addButton(QStringLiteral("否(&N)"), QMessageBox::NoRole);
        QPushButton *cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
        box.setDefaultButton(yes);
        // Escape or closing the box counts as Cancel. Any click other than Yes or No also falls
        // through to Cancel below.
        box.setEscapeButton(cancel);
        box.exec();
        if (box.clickedButton() == yes)
            return Answer::Yes;
        return box.clickedButton() == no ? Answer::No : Answer::Cancel;
    }
};

class FileDialogs : public IFileDialogs {
public:
    QString openFile(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) override
    {
        return QFileDialog::getOpenFileName(parent, caption, dir, filter);
    }
    QString saveFile(QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
                     OverwriteQuestion question) override
    {
        // With CallerAsks the dialog's own overwrite question is turned off, so the user is not
        // asked twice.
        const QFileDialog::Options options =
            question == OverwriteQuestion::CallerAsks ? QFileDialog::DontConfirmOverwrite : QFileDialog::Options();
        return QFileDialog::getSaveFileName(parent, caption, dir, filter, nullptr, options);
    }
    QString chooseDirectory(QWidget *parent, const QString &caption, const QString &dir) override
    {
        return QFileDialog::getExistingDirectory(parent, caption, dir);
    }
};

class SystemClock : public IClock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

}  // namespace

// The context is filled completely before install, so no caller ever sees a context with some
// services missing.
void InstallRealContext(const QString &programDir)
{
    auto c = std::make_unique<AppContext>();
    c->messages = std::make_unique<MessageBoxes>();
    c->files = std::make_unique<FileDialogs>();
    c->clock = std::make_unique<SystemClock>();
    c->preview = std::make_unique<PrintPreviewReport>();
    c->opener = std::make_unique<DesktopOpener>();
    c->foodPicker = std::make_unique<SelectFoodPicker>();
    c->programDir = programDir;
    AppContext::install(std::move(c));
}
