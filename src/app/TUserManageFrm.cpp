/*
 * Runs the modal operator-maintenance dialog: an edit area of six fields, six command buttons and
 * a read-only table of operators loaded from the database. The dialog switches between browsing,
 * where add, change and delete are enabled and the edit area is locked, and editing, where only
 * save and the fields are enabled. mode_ records whether a save adds or changes an operator.
 * Selecting a table row copies it into the fields, and every save or delete reloads the list from
 * the database. An event filter redirects Enter, so it moves focus through the fields or presses
 * the focused button.
 */
#include "TUserManageFrm.h"

#include "PasswordLength.h"
#include "data/Guard.h"
#include "data/TfrmDM.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// No button is the dialog's default: Enter presses only the focused one (eventFilter).
QPushButton *makeButton(const QString &text, QDialog *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setAutoDefault(false);
    // The filter is the dialog's own eventFilter, which turns Enter on this button into a click.
    b->installEventFilter(parent);
    return b;
}

bool isEnterKey(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    // Both the main Return key and the keypad Enter key count.
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

TUserManageFrm::TUserManageFrm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("操作员信息维护"));
    setModal(true);

    editArea_ = new QGroupBox(this);
    name_ = new QLineEdit(editArea_);
    // Name and account lengths are capped here; their allowed characters come from the shared
    // operator patterns.
    name_->setMaxLength(12);
    name_->setValidator(new QRegularExpressionValidator(OperatorNamePattern(), name_));
    account_ = new QLineEdit(editArea_);
    account_->setMaxLength(3);
    account_->setValidator(new QRegularExpressionValidator(OperatorAccountPattern(), account_));
    password_ = new QLineEdit(editArea_);
    confirmation_ = new QLineEdit(editArea_);
    for (QLineEdit *e : {password_, confirmation_}) {
        e->setEchoMode(QLineEdit::Password);
        e->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));  // '*'
        // Both password fields use the stored-password limit, so the confirmation can never accept
        // more text than the password field.
        LimitPasswordLength(e, kStoredPasswordLimit);
    }
    // Index 0 means enabled or administrator throughout: copyCurrentRow maps the stored value 1 to
    // index 0, and savePressed reads index 0 back as true.
    status_ = new QComboBox(editArea_);
    status_->addItems({QStringLiteral("启用"), QStringLiteral("禁用")});
    type_ = new QComboBox(editArea_);
    type_->addItems({QStringLiteral("管理员"), QStringLiteral("普通用户")});

    auto *grid = new QGridLayout(editArea_);
    grid->setHorizontalSpacing(10);
    // Each label gets its field as buddy, so the label's mnemonic moves focus to that field.
    const auto label = [this](const char *text, QWidget *buddy) {
        auto *l = new QLabel(QString::fromUtf8(text), editArea_);
        l->setBuddy(buddy);
        return l;
    };
    grid->addWidget(label("姓    名", name_), 0, 0);
    grid->addWidget(name_, 0, 1);
    grid->addWidget(label("帐    号", account_), 0, 2);
    grid->addWidget(account_, 0, 3);
    grid->addWidget(label("密    码", password_), 1, 0);
    grid->addWidget(password_, 1, 1);
    grid->addWidget(label("确认密码", confirmation_), 1, 2);
    grid->addWidget(confirmation_, 1, 3);
    grid->addWidget(label("帐    态", status_), 2, 0);
    grid->addWidget(status_, 2, 1);
    grid->addWidget(label("权    限", type_), 2, 2);
    grid->addWidget(type_, 2, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnMinimumWidth(2, 60);

    add_ = makeButton(QStringLiteral("添加(&A)"), this);
    change_ = makeButton(QStringLiteral("修改(&M)"), this);
    delete_ = makeButton(QStringLiteral("删除(&D)"), this);
    save_ = makeButton(QStringLiteral(" 保存(&S)"), this);
    cancel_ = makeButton(QStringLiteral("取消(&C)"), this);
    back_ = makeButton(QStringLiteral("返回(&B)"), this);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {add_, change_, delete_, save_, cancel_, back_})
        buttons->addWidget(b);

    // The table has four read-only columns, and whole rows are selected one at a time.
    list_ = new QTableWidget(0, 4, this);
    list_->setHorizontalHeaderLabels(
        {QStringLiteral("姓名"), QStringLiteral("帐号"), QStringLiteral("状态"), QStringLiteral("权限")});
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->verticalHeader()->setVisible(false);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->setColumnWidth(0, 140);
    list_->setColumnWidth(1, 90);
    list_->setColumnWidth(2, 90);
    // Tab leaves the table instead of moving between its cells.
    list_->setTabKeyNavigation(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(editArea_);
    layout->addLayout(buttons);
    layout->addWidget(list_, 1);
    resize(560, 420);

    // The static_casts give the initializer list a single element type. Each field then routes
    // Enter through eventFilter.
    for (QWidget *w : {static_cast<QWidget *>(name_), static_cast<QWidget *>(account_),
                       static_cast<QWidget *>(password_), static_cast<QWidget *>(confirmation_),
                       static_cast<QWidget *>(status_), static_cast<QWidget *>(type_)})
        w->installEventFilter(this);

    // Changing the current cell refills the edit fields; loadList blocks this signal while it
    // rebuilds the rows.
    connect(list_, &QTableWidget::currentCellChanged, this, guarded([this] { copyCurrentRow(); }));
    connect(add_, &QPushButton::clicked, this, guarded([this] { addPressed(); }));
    connect(change_, &QPushButton::clicked, this, guarded([this] { changePressed(); }));
    connect(delete_, &QPushButton::clicked, this, guarded([this] { deletePressed(); }));
    connect(save_, &QPushButton::clicked, this, guarded([this] { savePressed(); }));
    connect(cancel_, &QPushButton::clicked, this, guarded([this] { cancelPressed(); }));
    // 返回 simply accepts the dialog; showEvent resets the mode and fields the next time the dialog
    // opens.
    connect(back_, &QPushButton::clicked, this, &QDialog::accept);
}

void TUserManageFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Each opening starts in browse mode with empty text fields, and then the list is reloaded.
    mode_ = OperatorEditMode::None;
    clearTextFields();
    setEditing(false);
    RunGuarded([this] { loadList(); });
}

void TUserManageFrm::keyPressEvent(QKeyEvent *event)
{
    // Escape goes through the cancel button instead of QDialog's default reject, so it leaves
    // editing while the dialog stays open.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cancel_->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TUserManageFrm::eventFilter(QObject *watched, QEvent *event)
{
    if (!isEnterKey(event))
        return QDialog::eventFilter(watched, event);
    // Enter on any push button clicks it, because no button is a default.
    if (auto *button = qobject_cast<QPushButton *>(watched)) {
        button->click();
        return true;
    }
    // Enter moves through the edit area and never presses a button by itself.
    if (watched == name_)
        status_->setFocus();
    else if (watched == status_)
        type_->setFocus();
    else if (watched == type_)
        password_->setFocus();
    else if (watched == account_)
        name_->setFocus();
    else if (watched == password_ || watched == confirmation_)
        (save_->isEnabled() ? save_ : change_)->setFocus();
    // Enter is consumed for every watched widget, so it never reaches the field itself or the
    // dialog.
    return true;
}

void TUserManageFrm::loadList()
{
    rows_ = ListOperators(DM().db());
    // Blocking list_'s signals stops currentCellChanged from calling copyCurrentRow during the
    // rebuild; copyCurrentRow is called once at the end instead.
    const QSignalBlocker block(list_);
    list_->clearContents();
    list_->setRowCount(int(rows_.size()));
    for (int r = 0; r < rows_.size(); ++r) {
        const OperatorRow &op = rows_.at(r);
        const QStringList cells = {op.name, op.account, OperatorStatusText(op.status), OperatorTypeText(op.type)};
        for (int c = 0; c < cells.size(); ++c)
            list_->setItem(r, c, new QTableWidgetItem(cells.at(c)));
    }
    // With an empty list the current cell is -1, so copyCurrentRow returns without touching the
    // fields.
    list_->setCurrentCell(rows_.isEmpty() ? -1 : 0, 0);
    copyCurrentRow();
}

void TUserManageFrm::copyCurrentRow()
{
    const int r = list_->currentRow();
    // Out-of-range rows, including -1 when nothing is selected, leave the fields unchanged.
    if (r < 0 || r >= rows_.size())
        return;
    const OperatorRow &op = rows_.at(r);
    name_->setText(op.name);
    account_->setText(op.account);
    // The stored password is a hash: it is never shown.
    password_->clear();
    confirmation_->clear();
    // A stored value of 1 selects index 0 (启用 or 管理员); any other value selects index 1.
    status_->setCurrentIndex(op.status == 1 ? 0 : 1);
    type_->setCurrentIndex(op.type == 1 ? 0 : 1);
}

void TUserManageFrm::clearTextFields()
{
    // The combo boxes are not reset here; they keep their last index.
    for (QLineEdit *e : {name_, account_, password_, confirmation_})
        e->clear();
}

void TUserManageFrm::setEditing(bool editing)
{
    // Browsing and editing are exclusive: save is enabled together with the edit area, and the
    // other three buttons only while browsing.
    editArea_->setEnabled(editing);
    save_->setEnabled(editing);
    add_->setEnabled(!editing);
    change_->setEnabled(!editing);
    delete_->setEnabled(!editing);
}

void TUserManageFrm::addPressed()
{
    // BeginAddOperator supplies the account shown in the account field. It is called before any
    // field or mode changes.
    const QString account = BeginAddOperator(DM().db());
    clearTextFields();
    mode_ = OperatorEditMode::Adding;
    account_->setText(account);
    setEditing(true);
    account_->setFocus();
}

void TUserManageFrm::changePressed()
{
    const int r = list_->currentRow();
    // The current row's account is checked before editing starts; with no row selected, the check
    // is skipped.
    if (r >= 0 && r < rows_.size())
        CheckMayChangeOperator(rows_.at(r).account);
    setEditing(true);
    account_->setFocus();
    mode_ = OperatorEditMode::Changing;
    // Copying the row again drops anything typed earlier and empties both password fields.
    copyCurrentRow();
}

void TUserManageFrm::savePressed()
{
    OperatorInput input;
    input.name = name_->text();
    input.account = account_->text();
    input.password = password_->text();
    input.confirmation = confirmation_->text();
    // Index 0 of each combo box is read back as enabled and as administrator.
    input.enabled = status_->currentIndex() == 0;
    input.administrator = type_->currentIndex() == 0;
    // mode_ tells SaveOperator whether to add or change. The mode reset and the reload run only
    // after SaveOperator returns.
    SaveOperator(DM().db(), mode_, input);
    mode_ = OperatorEditMode::None;
    setEditing(false);
    loadList();
}

void TUserManageFrm::deletePressed()
{
    const int r = list_->currentRow();
    // When no row is selected, an empty optional is passed to DeleteOperator.
    std::optional<QString> account;
    if (r >= 0 && r < rows_.size())
        account = rows_.at(r).account;
    DeleteOperator(DM().db(), account);
    loadList();
}

void TUserManageFrm::cancelPressed()
{
    // Cancel clears only the text fields; the selected row is copied back only when the current
    // cell changes again.
    clearTextFields();
    mode_ = OperatorEditMode::None;
    setEditing(false);
}
