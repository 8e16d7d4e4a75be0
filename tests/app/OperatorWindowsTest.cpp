/*
 * Tests the two operator windows. TUserManageFrm lists, adds, changes and deletes operators.
 * TChgPwdFrm changes the logged-in operator's own password. The MaintenanceWindow fixture stores
 * an enabled administrator 001 and a disabled ordinary operator 002, each with a hashed password,
 * logs in as 001 and builds the window. states() turns which controls are enabled into a
 * five-character string, so each mode is checked in one comparison. The tests drive both windows
 * with clicks and key events. They check the result in the widgets, in the Operator rows and in
 * the prompts FakeContext records.
 */
#include "OperatorFixture.h"

#include "app/TChgPwdFrm.h"
#include "app/TUserManageFrm.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Types text into a widget key by key (QTest::keyClicks takes ASCII only).
void type(QWidget *widget, const QString &text)
{
    // Sends each character as a key press and a key release, with Key_unknown and the character as
    // the event text, so that the widget's own input filtering still applies.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

class MaintenanceWindow : public OperatorDb {
protected:
    void SetUp() override
    {
        OperatorDb::SetUp();
        addOperator(QStringLiteral("管理员"), QStringLiteral("001"), hashOf(QStringLiteral("admin")), 1, 1);
        addOperator(QStringLiteral("张三"), QStringLiteral("002"), hashOf(QStringLiteral("zs")), 0, 0);
        logInAs(QStringLiteral("001"));
    }

    // Returns the texts of list row r in column order.
    QStringList listRow(int r) const
    {
        QStringList cells;
        for (int c = 0; c < w->list()->columnCount(); ++c)
            cells << w->list()->item(r, c)->text();
        return cells;
    }

    // enabled states of: edit area, 添加, 修改, 删除, 保存
    QString states() const
    {
        QString s;
        for (QWidget *x : {w->editArea(), static_cast<QWidget *>(w->addButton()),
                           static_cast<QWidget *>(w->changeButton()), static_cast<QWidget *>(w->deleteButton()),
                           static_cast<QWidget *>(w->saveButton())})
            s += x->isEnabled() ? u'1' : u'0';
        return s;
    }

    // Built anew for each test. The tests call show() themselves, since showing loads the list.
    std::unique_ptr<TUserManageFrm> w = std::make_unique<TUserManageFrm>();
};

TEST_F(MaintenanceWindow, ShowsTheListAndCopiesTheCurrentRowWithoutPasswords)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("操作员信息维护"));
    w->show();
    QStringList headers;
    for (int c = 0; c < w->list()->columnCount(); ++c)
        headers << w->list()->horizontalHeaderItem(c)->text();
    // Status and type are shown as words, not as the stored 1 and 0.
    EXPECT_EQ(headers, (QStringList{"姓名", "帐号", "状态", "权限"}));
    ASSERT_EQ(w->list()->rowCount(), 2);
    EXPECT_EQ(listRow(0), (QStringList{"管理员", "001", "启用", "管理员"}));
    EXPECT_EQ(listRow(1), (QStringList{"张三", "002", "禁用", "普通账户"}));
    EXPECT_EQ(w->list()->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(w->list()->editTriggers(), QAbstractItemView::NoEditTriggers);

    EXPECT_EQ(w->mode(), OperatorEditMode::None);
    // On showing, the first row is current and its name and account fill the edit fields.
    EXPECT_EQ(states(), QStringLiteral("01110"));
    EXPECT_EQ(w->nameField()->text(), QStringLiteral("管理员"));
    EXPECT_EQ(w->accountField()->text(), QStringLiteral("001"));

    w->list()->setCurrentCell(1, 0);
    EXPECT_EQ(w->nameField()->text(), QStringLiteral("张三"));
    EXPECT_EQ(w->accountField()->text(), QStringLiteral("002"));
    // Moving to another row copies the name, account, status and type, but never the stored
    // password.
    EXPECT_TRUE(w->passwordField()->text().isEmpty());
    EXPECT_TRUE(w->confirmationField()->text().isEmpty());
    EXPECT_EQ(w->statusList()->currentText(), QStringLiteral("禁用"));
    // The type list says 普通用户, while the list column shows 普通账户 for the same type.
    EXPECT_EQ(w->typeList()->currentText(), QStringLiteral("普通用户"));
    EXPECT_EQ(w->passwordField()->echoMode(), QLineEdit::Password);
}

TEST_F(MaintenanceWindow, AddThroughTheButtonsAndTheKeys)
{
    w->show();
    w->addButton()->click();
    EXPECT_EQ(w->mode(), OperatorEditMode::Adding);
    EXPECT_EQ(states(), QStringLiteral("10001"));
    // Adding proposes the account 003 while 001 and 002 exist, clears the name and puts focus on
    // the account field.
    EXPECT_EQ(w->accountField()->text(), QStringLiteral("003"));
    EXPECT_TRUE(w->nameField()->text().isEmpty());
    EXPECT_EQ(w->focusWidget(), w->accountField());

    // The fields refuse what they must not hold.
    type(w->nameField(), QStringLiteral("王 \"'(),:;`五"));
    // Typing dropped the blank, the quotes, the parentheses, the comma, colon, semicolon and
    // backquote. From 0a.4x5 the account field keeps only 0.4.
    EXPECT_EQ(w->nameField()->text(), QStringLiteral("王五"));
    w->accountField()->clear();
    QTest::keyClicks(w->accountField(), QStringLiteral("0a.4x5"));
    EXPECT_EQ(w->accountField()->text(), QStringLiteral("0.4"));
    w->accountField()->setText(QStringLiteral("003"));

    // Enter moves focus along the fields instead of saving: from the name to the status list, and
    // later from the confirmation to save.
    QTest::keyClick(w->nameField(), Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), w->statusList());
    w->typeList()->setCurrentIndex(0);
    QTest::keyClicks(w->passwordField(), QStringLiteral("pw"));
    QTest::keyClicks(w->confirmationField(), QStringLiteral("pw"));
    EXPECT_EQ(w->passwordField()->displayText(), QStringLiteral("**"));
    EXPECT_EQ(w->confirmationField()->displayText(), QStringLiteral("**"));
    QTest::keyClick(w->confirmationField(), Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), w->saveButton());
    EXPECT_EQ(operatorCount(), 2);  // Enter only moved the focus

    // Enter on the focused save button saves. The row is written with status and type 1 and the
    // password as a hash, and the window returns to idle with the new row last.
    QTest::keyClick(w->saveButton(), Qt::Key_Return);
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_EQ(rowOf(QStringLiteral("003")), QStringLiteral("王五|1|1"));
    EXPECT_TRUE(PasswordMatches(QStringLiteral("pw"), storedPwd(QStringLiteral("003"))));
    EXPECT_EQ(w->mode(), OperatorEditMode::None);
    EXPECT_EQ(states(), QStringLiteral("01110"));
    ASSERT_EQ(w->list()->rowCount(), 3);
    EXPECT_EQ(listRow(2), (QStringList{"王五", "003", "启用", "管理员"}));

    QTest::keyClick(w->passwordField(), Qt::Key_Return);
    // In idle mode, Enter in the password field moves focus to the change button.
    EXPECT_EQ(w->focusWidget(), w->changeButton());
    // Enter elsewhere presses nothing.
    QTest::keyClick(w->list(), Qt::Key_Return);
    EXPECT_EQ(w->mode(), OperatorEditMode::None);
}

TEST_F(MaintenanceWindow, ChangeKeepsThePasswordAndEscapeCancels)
{
    w->show();
    // Changing 002 with empty password fields updates the name and status but keeps the stored
    // hash.
    w->list()->setCurrentCell(1, 0);
    const QString before = storedPwd(QStringLiteral("002"));
    w->changeButton()->click();
    EXPECT_EQ(w->mode(), OperatorEditMode::Changing);
    EXPECT_EQ(states(), QStringLiteral("10001"));
    w->nameField()->setText(QStringLiteral("张三丰"));
    w->statusList()->setCurrentIndex(0);
    w->saveButton()->click();
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_EQ(rowOf(QStringLiteral("002")), QStringLiteral("张三丰|1|0"));
    EXPECT_EQ(storedPwd(QStringLiteral("002")), before);

    // A refused save leaves the window in its mode for a correction.
    w->changeButton()->click();
    // A password with an empty confirmation does not match, so the save is refused with the
    // mismatch prompt.
    w->passwordField()->setText(QStringLiteral("a"));
    w->saveButton()->click();
    EXPECT_EQ(texts(), QStringList{"前后密码不一致！"});
    EXPECT_EQ(w->mode(), OperatorEditMode::Changing);
    EXPECT_EQ(states(), QStringLiteral("10001"));

    // Escape cancels the edit, leaves the window open and clears the fields.
    QTest::keyClick(w->passwordField(), Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->mode(), OperatorEditMode::None);
    EXPECT_EQ(states(), QStringLiteral("01110"));
    EXPECT_TRUE(w->nameField()->text().isEmpty());
    EXPECT_TRUE(w->accountField()->text().isEmpty());
}

TEST_F(MaintenanceWindow, DeleteAsksAndReloads)
{
    w->show();
    // The current row is 001, the logged-in operator, so deleting it is refused.
    w->deleteButton()->click();
    EXPECT_EQ(texts(), QStringList{"您不能删除当前操作员"});
    w->list()->setCurrentCell(1, 0);
    // The queued yes confirms deleting 002. The list reloads with 001 current again.
    fake.messages->answers = {true};
    w->deleteButton()->click();
    EXPECT_EQ(texts().last(), QStringLiteral("您真的要删除操作员002吗？"));
    EXPECT_EQ(operatorCount(), 1);
    EXPECT_EQ(w->list()->rowCount(), 1);
    EXPECT_EQ(w->accountField()->text(), QStringLiteral("001"));
}

TEST_F(MaintenanceWindow, OrdinaryOperatorMayOpenOnlyHisOwnRow)
{
    // Logged in as ordinary operator 002, changing another row is refused and adding is refused as
    // a non-administrator.
    logInAs(QStringLiteral("002"));
    w->show();
    w->changeButton()->click();  // current row: 001
    EXPECT_EQ(texts(), QStringList{"普通账户只能修改自己的信息"});
    EXPECT_EQ(w->mode(), OperatorEditMode::None);
    EXPECT_EQ(states(), QStringLiteral("01110"));
    w->addButton()->click();
    EXPECT_EQ(texts().last(), QStringLiteral("你不是管理员，不能进行删除"));

    w->list()->setCurrentCell(1, 0);
    w->changeButton()->click();
    EXPECT_EQ(w->mode(), OperatorEditMode::Changing);
    // Saving a new type for his own row is refused, and the row keeps status 0 and type 0.
    w->typeList()->setCurrentIndex(0);
    w->saveButton()->click();
    EXPECT_EQ(texts().last(), QStringLiteral("普通账户不能修改帐态和权限"));
    EXPECT_EQ(rowOf(QStringLiteral("002")), QStringLiteral("张三|0|0"));
}

TEST_F(MaintenanceWindow, ShowingAgainResets)
{
    w->show();
    w->addButton()->click();
    // Hiding while in Adding mode and then showing again returns to idle. The list reloads, so 007
    // appears, and the first row becomes current.
    w->hide();
    addOperator(QStringLiteral("新"), QStringLiteral("007"), QString(), 1, 0);
    w->show();
    EXPECT_EQ(w->mode(), OperatorEditMode::None);
    EXPECT_EQ(states(), QStringLiteral("01110"));
    EXPECT_EQ(w->list()->rowCount(), 3);
    EXPECT_EQ(w->accountField()->text(), QStringLiteral("001"));
}

class PasswordWindow : public OperatorDb {};

TEST_F(PasswordWindow, ChangesThePasswordWithTheKeysAndTheButtons)
{
    addOperator(QStringLiteral("张三"), QStringLiteral("002"), HashPassword(QStringLiteral("old")), 1, 0);
    logInAs(QStringLiteral("002"));
    // The window works on the logged-in 002, whose stored password is the hash of old.
    TChgPwdFrm w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("修改密码"));
    EXPECT_EQ(w.oldPasswordField()->maxLength(), 20);  // as long as maintenance stores it
    for (QLineEdit *e : {w.newPasswordField(), w.confirmationField()})
        EXPECT_EQ(e->maxLength(), 8);
    for (QLineEdit *e : {w.oldPasswordField(), w.newPasswordField(), w.confirmationField()})
        EXPECT_EQ(e->echoMode(), QLineEdit::Password);
    w.oldPasswordField()->setText(QStringLiteral("stale"));
    w.show();
    // Showing clears any text left in the fields and puts focus on the old password.
    EXPECT_TRUE(w.oldPasswordField()->text().isEmpty());
    EXPECT_EQ(w.focusWidget(), w.oldPasswordField());

    QTest::keyClicks(w.oldPasswordField(), QStringLiteral("old"));
    // Enter walks from old to new to confirmation to OK, without pressing OK.
    QTest::keyClick(w.oldPasswordField(), Qt::Key_Return);
    EXPECT_EQ(w.focusWidget(), w.newPasswordField());
    QTest::keyClicks(w.newPasswordField(), QStringLiteral("123456789"));  // the ninth is refused
    QTest::keyClick(w.newPasswordField(), Qt::Key_Return);
    EXPECT_EQ(w.focusWidget(), w.confirmationField());
    QTest::keyClicks(w.confirmationField(), QStringLiteral("12345678"));
    for (QLineEdit *e : {w.oldPasswordField(), w.newPasswordField(), w.confirmationField()})
        EXPECT_EQ(e->displayText(), QString(e->text().size(), u'*'));
    QTest::keyClick(w.confirmationField(), Qt::Key_Return);
    EXPECT_EQ(w.focusWidget(), w.okButton());
    EXPECT_TRUE(texts().isEmpty());

    w.okButton()->click();
    // Success keeps the window open, and the stored hash now matches 12345678.
    EXPECT_EQ(texts(), QStringList{"修改密码成功！"});
    EXPECT_TRUE(PasswordMatches(QStringLiteral("12345678"), storedPwd(QStringLiteral("002"))));
    EXPECT_TRUE(w.isVisible());

    w.okButton()->click();  // the old password is now the new one
    EXPECT_EQ(texts().last(), QStringLiteral("原密码输入错误!"));
    w.cancelButton()->click();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(PasswordWindow, APastedPasswordLongerThanTheFieldIsRefusedNotCut)
{
    TChgPwdFrm change;
    TUserManageFrm maintenance;
    struct Case {
        QLineEdit *field;
        QString before;  // typed first
        QString pasted;
        QString after;
        QString message;  // empty: accepted
    };
    // A paste that would take the field past its limit is refused whole, with a warning, and the
    // field keeps what it held. For example, abc plus 123456 would be nine characters against a
    // limit of eight, so it is refused, while abc plus 12345 makes eight and is accepted. The
    // maintenance fields allow 20, so 21 characters are refused.
    const Case cases[] = {
        {change.newPasswordField(), {}, QStringLiteral("123456789"), {},
         QStringLiteral("密码不能超过8个字符，粘贴的内容未被接受")},
        {change.newPasswordField(), QStringLiteral("abc"), QStringLiteral("123456"), QStringLiteral("abc"),
         QStringLiteral("密码不能超过8个字符，粘贴的内容未被接受")},
        {change.newPasswordField(), QStringLiteral("abc"), QStringLiteral("12345"), QStringLiteral("abc12345"), {}},
        {change.oldPasswordField(), {}, QStringLiteral("twelve chars"), QStringLiteral("twelve chars"), {}},
        {maintenance.passwordField(), {}, QString(21, u'x'), {},
         QStringLiteral("密码不能超过20个字符，粘贴的内容未被接受")},
        {maintenance.confirmationField(), {}, QString(20, u'x'), QString(20, u'x'), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pasted.toStdString());
        c.field->clear();
        QTest::keyClicks(c.field, c.before);
        QApplication::clipboard()->setText(c.pasted);
        fake.messages->clear();
        // Pastes through the standard key sequence, so the field's own paste handling decides what
        // happens.
        QTest::keySequence(c.field, QKeySequence::Paste);
        EXPECT_EQ(c.field->text(), c.after);
        EXPECT_EQ(texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        if (!c.message.isEmpty()) {
            EXPECT_EQ(fake.messages->boxes.first().kind, BoxKind::Warning);
        }
    }
}

}  // namespace
