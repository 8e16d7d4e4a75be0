/*
 * One dialog serves both modes, and its window title is the only mode switch: openAs sets the
 * caption and backupMode compares it with backupCaption. Every show clears the fields, proposes
 * the last archive in restore mode, and shows only that mode's groups. The Start button runs
 * through guarded, which takes the stops raised by BackupCommands. Progress owns a progress dialog
 * for one backup or restore and feeds it through its observer. After a completed restore the
 * window closes, tells the operator, and calls the restored handler.
 */
#include "TDataBackupfrm.h"

#include "BackupCommands.h"
#include "BackupPathFile.h"
#include "DatabaseRestore.h"
#include "data/AppContext.h"
#include "data/Guard.h"
#include "data/Messages.h"
#include "data/TfrmDM.h"

#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace {

QLabel *note(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: #c00000;"));
    return label;
}

// Every other stage, including Placed of a backup and the last restore stages, shows the text for
// replacing the database.
QString stageText(const QString &stage)
{
    if (stage == BackupStage::Copying)
        return QStringLiteral("正在复制数据库……");
    if (stage == BackupStage::Zipping)
        return QStringLiteral("正在压缩备份文件……");
    if (stage == BackupStage::Extracting)
        return QStringLiteral("正在解压备份文件……");
    if (stage == BackupStage::Checking)
        return QStringLiteral("正在检查备份的数据库……");
    return QStringLiteral("正在替换数据库……");
}

// The progress window of one backup or restore; its observer moves the bar.
class Progress {
public:
    // Auto close and auto reset are off, so a stage that reaches 100 neither hides nor resets the
    // dialog before the next stage starts again at 0. Minimum duration 0 lets it appear without
    // the usual delay.
    explicit Progress(QWidget *parent) : dialog_(new QProgressDialog(parent))
    {
        dialog_->setWindowTitle(QStringLiteral("请稍候"));
        dialog_->setCancelButton(nullptr);
        dialog_->setWindowModality(Qt::ApplicationModal);
        dialog_->setMinimumDuration(0);
        dialog_->setMinimumWidth(320);
        dialog_->setRange(0, 100);
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
    }
    // The unique_ptr deletes the dialog after it is closed, which also takes it out of its parent.
    ~Progress() { dialog_->close(); }

    BackupObserver observer()
    {
        // The lambda captures this, so it must not outlive the Progress; backup() and restore()
        // keep both in one scope. The label is set only when the stage changes, and the value is
        // clamped to 0..100.
        return [this](const QString &stage, int percent) {
            const QString text = stageText(stage);
            if (dialog_->labelText() != text)
                dialog_->setLabelText(text);
            dialog_->setValue(qBound(0, percent, 100));
        };
    }

private:
    std::unique_ptr<QProgressDialog> dialog_;
};

}  // namespace

TDataBackupfrm::TDataBackupfrm(QWidget *parent) : QDialog(parent)
{
    // Starts in backup mode until openAs sets another caption.
    setWindowTitle(backupCaption());

    // Backup: the destination folder and the archive's name.
    backupGroup_ = new QGroupBox(this);
    destination_ = new QLineEdit(backupGroup_);
    destination_->setObjectName(QStringLiteral("destination"));
    chooseDirectory_ = new QPushButton(QStringLiteral("浏 览"), backupGroup_);
    chooseDirectory_->setAutoDefault(false);
    fileName_ = new QLineEdit(backupGroup_);
    fileName_->setObjectName(QStringLiteral("fileName"));
    // Lets eventFilter drop the keys that would add an extension or a folder.
    fileName_->installEventFilter(this);
    auto *backupLayout = new QGridLayout(backupGroup_);
    backupLayout->setVerticalSpacing(8);
    backupLayout->addWidget(note(QStringLiteral("注意：备份前关闭除主界面外所有窗口！"), backupGroup_), 0, 0, 1, 2);
    backupLayout->addWidget(new QLabel(QStringLiteral("选择目的路径："), backupGroup_), 1, 0);
    backupLayout->addWidget(chooseDirectory_, 1, 1, Qt::AlignRight);
    backupLayout->addWidget(new QLabel(QStringLiteral("你选择目的路径："), backupGroup_), 2, 0, 1, 2);
    backupLayout->addWidget(destination_, 3, 0, 1, 2);
    backupLayout->addWidget(new QLabel(QStringLiteral("文件名输入完毕，按[开始]键开始备份。"), backupGroup_), 4, 0, 1, 2);
    backupLayout->addWidget(fileName_, 5, 0, 1, 2);
    backupLayout->setRowStretch(6, 1);

    // Restore: the archive, proposed from the last backup.
    restoreGroup_ = new QGroupBox(this);
    archive_ = new QLineEdit(restoreGroup_);
    archive_->setObjectName(QStringLiteral("archive"));
    browse_ = new QPushButton(QStringLiteral("浏 览"), restoreGroup_);
    browse_->setAutoDefault(false);
    auto *restoreLayout = new QGridLayout(restoreGroup_);
    restoreLayout->setVerticalSpacing(8);
    restoreLayout->addWidget(note(QStringLiteral("注意：恢复前前关闭除主界面外所有窗口！"), restoreGroup_), 0, 0, 1, 2);
    restoreLayout->addWidget(new QLabel(QStringLiteral("选择上次备份的路径和文件名："), restoreGroup_), 1, 0, 1, 2);
    restoreLayout->addWidget(archive_, 2, 0);
    restoreLayout->addWidget(browse_, 2, 1);
    restoreLayout->setRowStretch(3, 1);

    warningGroup_ = new QGroupBox(this);
    auto *warningLayout = new QVBoxLayout(warningGroup_);
    warningLayout->addWidget(note(QStringLiteral("请注意：恢复备份将会覆盖现有数据库，为了保险"), warningGroup_));
    warningLayout->addWidget(note(QStringLiteral("请将现有数据备份到别处，在执行备份操作！"), warningGroup_));

    start_ = new QPushButton(QStringLiteral("开始(&S)"), this);
    // Enter starts the work. The other buttons are not auto-default, so focusing them does not
    // take the Enter key away from Start.
    start_->setDefault(true);
    close_ = new QPushButton(QStringLiteral("关闭(&C)"), this);
    close_->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(start_);
    buttons->addSpacing(24);
    buttons->addWidget(close_);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(10);
    layout->addWidget(backupGroup_, 1);
    layout->addWidget(restoreGroup_, 1);
    layout->addWidget(warningGroup_);
    layout->addLayout(buttons);
    setFixedSize(442, 388);

    connect(chooseDirectory_, &QPushButton::clicked, this, guarded([this] {
                // Starts in the typed destination, or in the home folder when the field is empty,
                // and shows the choice with native separators.
                const QString chosen = ctx().files->chooseDirectory(
                    this, QStringLiteral("选择目的路径"),
                    destination_->text().trimmed().isEmpty() ? QDir::homePath() : destination_->text().trimmed());
                if (!chosen.isEmpty())
                    destination_->setText(QDir::toNativeSeparators(chosen));
            }));
    connect(browse_, &QPushButton::clicked, this, guarded([this] {
                const QString chosen = ctx().files->openFile(this, QStringLiteral("选择备份文件"),
                                                             archive_->text().trimmed(),
                                                             QStringLiteral("所有文件 (*)"));
                if (!chosen.isEmpty())
                    archive_->setText(QDir::toNativeSeparators(chosen));
            }));
    // guarded takes the stops raised inside startPressed, so a refusal ends only this click.
    connect(start_, &QPushButton::clicked, this, guarded([this] { startPressed(); }));
    connect(close_, &QPushButton::clicked, this, &QDialog::close);
}

bool TDataBackupfrm::backupMode() const
{
    // restore() later puts the archive path in the title, which still reads as restore mode.
    return windowTitle() == backupCaption();
}

void TDataBackupfrm::openAs(const QString &caption)
{
    // Hiding first makes the next show run showEvent again, so the fields are refilled for the new
    // mode.
    if (isVisible())
        hide();
    setWindowTitle(caption);
    if (backupMode()) {
        // exec blocks until the backup window closes; a restore window is shown without blocking.
        exec();
    } else {
        setModal(false);
        show();
        raise();
        activateWindow();
    }
}

void TDataBackupfrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // All three fields are cleared on every show, so nothing typed earlier survives a reopen.
    archive_->clear();
    destination_->clear();
    fileName_->clear();
    const bool backup = backupMode();
    if (!backup)
        archive_->setText(QDir::toNativeSeparators(ReadLastBackupPath(ctx().programDir)));
    backupGroup_->setVisible(backup);
    restoreGroup_->setVisible(!backup);
    warningGroup_->setVisible(!backup);
    layout()->activate();  // the groups of the other mode give up their room now
    (backup ? destination_ : archive_)->setFocus();
}

bool TDataBackupfrm::eventFilter(QObject *watched, QEvent *event)
{
    // The name is typed without an extension and without a folder.
    if (watched == fileName_ && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent *>(event)->text();
        // Only typed keys are stopped here; StartBackup checks the name again for text that
        // arrives another way.
        if (text == QLatin1String(".") || text == QLatin1String("/"))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TDataBackupfrm::startPressed()
{
    if (backupMode())
        backup();
    else
        restore();
}

void TDataBackupfrm::backup()
{
    // The Progress lives for the whole StartBackup call and closes its dialog when backup() is
    // left.
    Progress progress(this);
    StartBackup(destination_->text(), fileName_->text(), progress.observer());
}

void TDataBackupfrm::restore()
{
    const QString archive = archive_->text().trimmed();
    if (!ConfirmRestore(archive))
        return;
    // Shows which archive is being restored; the new title still counts as restore mode.
    setWindowTitle(archive);
    {
        // The inner scope closes the progress dialog before the window closes and the final
        // message appears.
        Progress progress(this);
        DatabaseRestore restore(DM());
        restore.observer = progress.observer();
        RestoreFromArchive(archive, restore);
    }
    close();
    ShowInfo(QStringLiteral("恢复备份正确完成,程序将自动退出,请重新登陆！"));
    // Runs only after the success message, and only when a handler was set.
    if (restored_)
        restored_();
}
