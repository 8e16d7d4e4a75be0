#pragma once
// The backup window: backup mode when its caption is "数据备份", restore mode otherwise.
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class TDataBackupfrm : public QDialog {
    Q_OBJECT
public:
    explicit TDataBackupfrm(QWidget *parent = nullptr);

    static QString backupCaption() { return QStringLiteral("数据备份"); }
    static QString restoreCaption() { return QStringLiteral("数据恢复"); }

    // Sets the caption and opens the window: modally for a backup, beside the main window
    // for a restore.
    void openAs(const QString &caption);
    bool backupMode() const;

    // Runs after a completed restore, once its message was shown: it ends the program.
    void setRestoredHandler(std::function<void()> handler) { restored_ = std::move(handler); }

    QLineEdit *destinationField() const { return destination_; }
    QLineEdit *fileNameField() const { return fileName_; }
    QLineEdit *archiveField() const { return archive_; }
    QPushButton *chooseDirectoryButton() const { return chooseDirectory_; }
    QPushButton *browseButton() const { return browse_; }
    QPushButton *startButton() const { return start_; }
    QWidget *backupGroup() const { return backupGroup_; }
    QWidget *restoreGroup() const { return restoreGroup_; }
    QWidget *warningGroup() const { return warningGroup_; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void startPressed();
    void backup();
    void restore();

    QWidget *backupGroup_ = nullptr;
    QWidget *restoreGroup_ = nullptr;
    QWidget *warningGroup_ = nullptr;
    QLineEdit *destination_ = nullptr;
    QLineEdit *fileName_ = nullptr;
    QLineEdit *archive_ = nullptr;
    QPushButton *chooseDirectory_ = nullptr;
    QPushButton *browse_ = nullptr;
    QPushButton *start_ = nullptr;
    QPushButton *close_ = nullptr;
    std::function<void()> restored_;
};
