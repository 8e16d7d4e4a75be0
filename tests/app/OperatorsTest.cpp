/*
 * Tests of operator maintenance, password change and login against a fixture database, checking
 * the messages the fake records, the rows left behind and the logged-in operator. A refused
 * operation shows one message and throws StopOperation, which completes turns into false, and a
 * refused run is expected to leave the table as it was. Maintenance starts with three operators
 * and logs in as 001: 001 is an enabled administrator, 002 an enabled ordinary account and 003 a
 * disabled one. PasswordChange logs in as 002 through LoginAttempts, so CurrentOperator holds that
 * login.
 */
#include "OperatorFixture.h"

#include <functional>

namespace {

// Runs one operation as the guard does; answers whether it ran to its end.
bool completes(const std::function<void()> &operation)
{
    // Only StopOperation counts as a refusal; any other exception escapes and fails the test, so
    // an unexpected error can't pass as an ordinary refusal.
    try {
        operation();
        return true;
    } catch (const StopOperation &) {
        return false;
    }
}

// Arguments follow OperatorInput's field order: name, account, password, repeated password, then
// the enabled and administrator flags. rowOf shows the flags as status and type, so enabled=false
// with administrator=true reads as "|0|1".
OperatorInput input(const char *name, const char *account, const char *pwd = "", const char *again = "",
                    bool enabled = true, bool administrator = false)
{
    return {QString::fromUtf8(name), QString::fromUtf8(account), QString::fromUtf8(pwd), QString::fromUtf8(again),
            enabled, administrator};
}

class Maintenance : public OperatorDb {
protected:
    void SetUp() override
    {
        OperatorDb::SetUp();
        // The last two arguments are status and type, in the same order as the "name|status|type"
        // text of rowOf.
        addOperator(QStringLiteral("管理员"), QStringLiteral("001"), hashOf(QStringLiteral("admin")), 1, 1);
        addOperator(QStringLiteral("张三"), QStringLiteral("002"), hashOf(QStringLiteral("zs")), 1, 0);
        addOperator(QStringLiteral("李四"), QStringLiteral("003"), hashOf(QStringLiteral("ls")), 0, 0);
        // Every Maintenance test starts as the administrator 001 unless it logs in again.
        logInAs(QStringLiteral("001"));
    }

    bool save(OperatorEditMode mode, const OperatorInput &in)
    {
        return completes([&] { SaveOperator(db(), mode, in); });
    }
    bool remove(const QString &account)
    {
        return completes([&] { DeleteOperator(db(), account); });
    }
};

struct RefusedSave {
    const char *what;
    OperatorEditMode mode;
    OperatorInput in;
    const char *message;
};

TEST_F(Maintenance, SaveRefusesInTheOrderOfItsChecks)
{
    using M = OperatorEditMode;
    // Where a label names two rules, the input breaks both, so the single message shown tells
    // which check runs first. " 04 " trims to two characters and counts as too short. In Changing
    // mode an empty password with a non-empty repeat still counts as differing.
    const RefusedSave cases[] = {
        {"empty account before empty name", M::Adding, input("", "", "a", "b"), "账号不能为空或小于三位"},
        {"short account after trimming", M::Adding, input("王", " 04 "), "账号不能为空或小于三位"},
        {"blank name before differing passwords", M::Adding, input("  ", "004", "a", "b"), "姓名不能不能为空！"},
        {"differing passwords", M::Adding, input("王", "004", "a", "b"), "前后密码不一致！"},
        {"differing passwords when changing", M::Changing, input("王", "002", "", "x"), "前后密码不一致！"},
        {"duplicate account", M::Adding, input("王", "002"), "帐号重复,请重新输入帐号！"},
        {"missing account when changing", M::Changing, input("王", "009"), " 此帐号不存在,请重新输入帐号！"},
    };
    for (const RefusedSave &c : cases) {
        SCOPED_TRACE(c.what);
        // Messages are cleared for each case, so the list holds only that case's refusal.
        fake.messages->clear();
        EXPECT_FALSE(save(c.mode, c.in));
        EXPECT_EQ(texts(), QStringList{QString::fromUtf8(c.message)});
    }
    // None of the refusals may add a row or touch 002's row.
    EXPECT_EQ(operatorCount(), 3);
    EXPECT_EQ(rowOf(QStringLiteral("002")), QStringLiteral("张三|1|0"));
}

TEST_F(Maintenance, AddStoresTheHashOfTheTrimmedPassword)
{
    // The next free account follows the largest existing number, 003, and is padded to three
    // digits.
    EXPECT_EQ(BeginAddOperator(db()), QStringLiteral("004"));
    // The name " 赵六 " is trimmed, and " pw " with "pw" is accepted as the same password once
    // trimmed.
    ASSERT_TRUE(save(OperatorEditMode::Adding, input(" 赵六 ", "004", " pw ", "pw", false, true)));
    EXPECT_EQ(rowOf(QStringLiteral("004")), QStringLiteral("赵六|0|1"));
    const QString stored = storedPwd(QStringLiteral("004"));
    EXPECT_TRUE(IsPasswordHash(stored));
    EXPECT_TRUE(PasswordMatches(QStringLiteral("pw"), stored));
    // The hash is made from the trimmed text, so the untrimmed form must not match it.
    EXPECT_FALSE(PasswordMatches(QStringLiteral(" pw "), stored));
    EXPECT_TRUE(texts().isEmpty());
}

TEST_F(Maintenance, NextAccountFollowsTheLargestNumber)
{
    // With the table empty, the first account offered is "001".
    db().exec(QStringLiteral("delete from Operator"));
    EXPECT_EQ(BeginAddOperator(db()), QStringLiteral("001"));
    addOperator(QStringLiteral("甲"), QStringLiteral("009"), QString(), 1, 1);
    addOperator(QStringLiteral("乙"), QStringLiteral("002"), QString(), 1, 1);
    // 009 was added before 002, yet the next account is 010, so the largest number decides, not
    // the last row added.
    EXPECT_EQ(BeginAddOperator(db()), QStringLiteral("010"));
}

TEST_F(Maintenance, OrdinaryOperatorCannotAddOrDelete)
{
    // As the ordinary 002, every adding or deleting entry point is refused with the same message.
    // This includes deleting with no account, which for an administrator returns quietly.
    logInAs(QStringLiteral("002"));
    const std::function<void()> refused[] = {
        [this] { BeginAddOperator(db()); },
        [this] { DeleteOperator(db(), QStringLiteral("003")); },
        [this] { DeleteOperator(db(), std::nullopt); },
        [this] { SaveOperator(db(), OperatorEditMode::Adding, input("王", "004")); },
    };
    for (const auto &operation : refused) {
        fake.messages->clear();
        EXPECT_FALSE(completes(operation));
        EXPECT_EQ(texts(), QStringList{"你不是管理员，不能进行删除"});
    }
    EXPECT_EQ(operatorCount(), 3);
}

TEST_F(Maintenance, OrdinaryOperatorChangesOnlyHisOwnNameAndPassword)
{
    logInAs(QStringLiteral("002"));
    // Only the refusal of another account leaves a message; the check of his own account shows
    // nothing.
    EXPECT_FALSE(completes([] { CheckMayChangeOperator(QStringLiteral("003")); }));
    EXPECT_TRUE(completes([] { CheckMayChangeOperator(QStringLiteral("002")); }));
    EXPECT_EQ(texts(), QStringList{"普通账户只能修改自己的信息"});

    // The first case names another account. The other two change his own status or type away from
    // the stored 1 and 0, once in each direction.
    struct Case {
        OperatorInput in;
        const char *message;
    } cases[] = {
        {input("李四", "003", "", "", false, false), "普通账户只能修改自己的信息"},
        {input("张三", "002", "", "", true, true), "普通账户不能修改帐态和权限"},
        {input("张三", "002", "", "", false, false), "普通账户不能修改帐态和权限"},
    };
    for (const Case &c : cases) {
        fake.messages->clear();
        EXPECT_FALSE(save(OperatorEditMode::Changing, c.in));
        EXPECT_EQ(texts(), QStringList{QString::fromUtf8(c.message)});
    }
    EXPECT_EQ(rowOf(QStringLiteral("002")), QStringLiteral("张三|1|0"));
    EXPECT_EQ(rowOf(QStringLiteral("003")), QStringLiteral("李四|0|0"));

    // Keeping status 1 and type 0 lets an ordinary operator change his own name and password.
    ASSERT_TRUE(save(OperatorEditMode::Changing, input("张三丰", "002", "new", "new", true, false)));
    EXPECT_EQ(rowOf(QStringLiteral("002")), QStringLiteral("张三丰|1|0"));
    EXPECT_TRUE(PasswordMatches(QStringLiteral("new"), storedPwd(QStringLiteral("002"))));
    // His own password changed: the password change now expects the new one.
    EXPECT_EQ(CurrentOperator().passwordHash, storedPwd(QStringLiteral("002")));
}

TEST_F(Maintenance, EmptyPasswordFieldsKeepTheStoredHash)
{
    const QString before = storedPwd(QStringLiteral("002"));
    // " " trims to empty and the repeat is empty, so the stored hash is kept. Meanwhile the
    // administrator changes 002's status and type to 0 and 1.
    ASSERT_TRUE(save(OperatorEditMode::Changing, input("张三", "002", " ", "", false, true)));
    EXPECT_EQ(storedPwd(QStringLiteral("002")), before);
    EXPECT_EQ(rowOf(QStringLiteral("002")), QStringLiteral("张三|0|1"));

    ASSERT_TRUE(save(OperatorEditMode::Changing, input("张三", "002", "x", "x", true, false)));
    EXPECT_TRUE(PasswordMatches(QStringLiteral("x"), storedPwd(QStringLiteral("002"))));
    // The login is 001's, so changing 002's password must leave the current login's hash equal to
    // 001's stored one.
    EXPECT_EQ(CurrentOperator().passwordHash, storedPwd(QStringLiteral("001")));  // not his row
}

TEST_F(Maintenance, LastEnabledAdministratorIsKept)
{
    // 004 is an administrator but disabled; 001 is the only enabled one.
    addOperator(QStringLiteral("停用管理员"), QStringLiteral("004"), QString(), 0, 1);
    // Disabling 001 or demoting 001 would each leave no enabled administrator.
    const OperatorInput lose[] = {input("管理员", "001", "", "", false, true),
                                  input("管理员", "001", "", "", true, false)};
    for (const OperatorInput &in : lose) {
        fake.messages->clear();
        EXPECT_FALSE(save(OperatorEditMode::Changing, in));
        EXPECT_EQ(texts(), QStringList{"至少要保留一个启用的管理员帐号"});
    }
    EXPECT_EQ(rowOf(QStringLiteral("001")), QStringLiteral("管理员|1|1"));

    // With a second enabled administrator, 001 may demote himself; then the other one is the last.
    addOperator(QStringLiteral("副管理员"), QStringLiteral("005"), QString(), 1, 1);
    // With 005 present, 001 may be demoted and one enabled administrator remains. The deletions
    // below are still expected to pass the administrator check of the session that logged in as
    // 001.
    ASSERT_TRUE(save(OperatorEditMode::Changing, input("管理员", "001", "", "", true, false)));
    fake.messages->clear();
    fake.messages->answers = {true};
    // Yes is queued, but only the refusal is recorded, so this check comes before the deletion
    // question.
    EXPECT_FALSE(remove(QStringLiteral("005")));
    EXPECT_EQ(texts(), QStringList{"至少要保留一个启用的管理员帐号"});
    // Five rows: the three from SetUp, plus 004 and 005.
    EXPECT_EQ(operatorCount(), 5);

    // A disabled administrator is no loss.
    fake.messages->clear();
    fake.messages->answers = {true};
    // 004 is disabled, so removing it takes away no enabled administrator; only the question is
    // shown.
    EXPECT_TRUE(remove(QStringLiteral("004")));
    EXPECT_EQ(texts(), QStringList{"您真的要删除操作员004吗？"});
    EXPECT_EQ(rowOf(QStringLiteral("004")), QString());
}

TEST_F(Maintenance, DeleteAsksAndNeverRemovesTheOperatorInUse)
{
    // Deleting the logged-in account is refused before any question is asked.
    EXPECT_FALSE(remove(QStringLiteral("001")));
    EXPECT_EQ(texts(), QStringList{"您不能删除当前操作员"});

    fake.messages->clear();
    fake.messages->answers = {false};
    EXPECT_TRUE(remove(QStringLiteral("002")));  // No: runs to its end, deleting nothing
    EXPECT_EQ(texts(), QStringList{"您真的要删除操作员002吗？"});
    EXPECT_EQ(fake.messages->boxes.last().kind, BoxKind::Question);
    EXPECT_EQ(operatorCount(), 3);

    fake.messages->answers = {true};
    bool deleted = false;
    // Called directly to read the result, which is true when a row was deleted.
    EXPECT_TRUE(completes([&] { deleted = DeleteOperator(db(), QStringLiteral("002")); }));
    EXPECT_TRUE(deleted);
    EXPECT_EQ(rowOf(QStringLiteral("002")), QString());

    fake.messages->clear();
    // With no account chosen, DeleteOperator returns false, shows nothing and does not throw.
    EXPECT_TRUE(completes([&] { deleted = DeleteOperator(db(), std::nullopt); }));
    EXPECT_FALSE(deleted);
    EXPECT_TRUE(texts().isEmpty());
}

TEST_F(Maintenance, NameWithAQuoteIsStoredAndFound)
{
    // Quotes in the name and password must survive adding, changing, listing and logging in.
    ASSERT_TRUE(save(OperatorEditMode::Adding, input("O'Brien", "004", "q'", "q'")));
    ASSERT_TRUE(save(OperatorEditMode::Changing, input("D'Arcy", "004", "", "", true, true)));
    const QList<OperatorRow> list = ListOperators(db());
    ASSERT_EQ(list.size(), 4);
    // The new account is listed after 001 to 003.
    EXPECT_EQ(list.last().name, QStringLiteral("D'Arcy"));
    EXPECT_EQ(list.last().account, QStringLiteral("004"));
    EXPECT_EQ(list.last().type, 1);

    LoginAttempts login;
    // Logging in with the quoted password makes 004 the current operator, carrying the changed
    // name.
    ASSERT_EQ(login.confirm(db(), QStringLiteral("004"), QStringLiteral("q'")), LoginAttempts::Outcome::Accepted);
    EXPECT_EQ(CurrentOperator().name, QStringLiteral("D'Arcy"));
}

TEST_F(Maintenance, DatabaseFailuresAreReportedInTheirOwnWords)
{
    struct Case {
        const char *failing;
        std::function<void()> operation;
        const char *message;
    } cases[] = {
        {"INSERT", [this] { SaveOperator(db(), OperatorEditMode::Adding, input("王", "004")); }, "增加操作员失败！"},
        {"UPDATE", [this] { SaveOperator(db(), OperatorEditMode::Changing, input("王", "002")); }, "更新操作员信息时数据库出错！"},
        {"DELETE", [this] { DeleteOperator(db(), QStringLiteral("002")); }, "删除操作员信息时数据库出错！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.failing);
        // failOn makes statements of the named kind fail, so each operation gets past its checks
        // and fails at its own write.
        failOn(c.failing);
        fake.messages->clear();
        // DELETE asks first; yes is queued so it reaches the statement, which makes the failure
        // the last message rather than the only one.
        fake.messages->answers = {true};
        EXPECT_FALSE(completes(c.operation));
        EXPECT_EQ(texts().last(), QString::fromUtf8(c.message));
    }
    // A failed write leaves the rows as they were.
    EXPECT_EQ(operatorCount(), 3);
    EXPECT_EQ(rowOf(QStringLiteral("002")), QStringLiteral("张三|1|0"));

    db().exec(QStringLiteral("drop table Operator"));  // every look-up fails
    fake.messages->clear();
    EXPECT_FALSE(completes([this] { ListOperators(db()); }));
    // With the table gone, changing 002 fails at its look-up of the account, before any update,
    // with the same message as listing.
    EXPECT_FALSE(completes([this] { SaveOperator(db(), OperatorEditMode::Changing, input("王", "002")); }));
    EXPECT_EQ(texts(), (QStringList{"查询操作员信息时数据库出错！", "查询操作员信息时数据库出错！"}));
}

TEST_F(Maintenance, ListShowsStatusAndTypeTexts)
{
    const QList<OperatorRow> list = ListOperators(db());
    ASSERT_EQ(list.size(), 3);
    QStringList shown;
    for (const OperatorRow &r : list)
        shown << r.account + OperatorStatusText(r.status) + OperatorTypeText(r.type);
    EXPECT_EQ(shown, (QStringList{"001启用管理员", "002启用普通账户", "003禁用普通账户"}));
}

class PasswordChange : public OperatorDb {
protected:
    void SetUp() override
    {
        OperatorDb::SetUp();
        // This row holds a plain text, not a hash made by hashOf. The login with "old" below is
        // expected to be accepted against it, and only then is 002 the current operator.
        addOperator(QStringLiteral("张三"), QStringLiteral("002"), QStringLiteral("old "), 1, 0);
        LoginAttempts login;
        ASSERT_EQ(login.confirm(db(), QStringLiteral("002"), QStringLiteral("old")), LoginAttempts::Outcome::Accepted);
    }
    bool change(const char *old, const char *pw, const char *again)
    {
        return completes([&] {
            ChangeOwnPassword(db(), QString::fromUtf8(old), QString::fromUtf8(pw), QString::fromUtf8(again));
        });
    }
};

TEST_F(PasswordChange, ChecksTheOldPasswordThenTheNewPair)
{
    // None of the refusals may change the stored value.
    const QString before = storedPwd(QStringLiteral("002"));
    // The old password is checked first and compared exactly, so a trailing space or a change of
    // case fails even when the new pair also differs. The new pair is then compared untrimmed, so
    // "a" and "a " differ.
    const struct {
        const char *old, *pw, *again, *message;
    } refused[] = {
        {"", "a", "a", "原密码输入错误!"},
        {"old ", "a", "a", "原密码输入错误!"},
        {"OLD", "a", "b", "原密码输入错误!"},
        {"old", "a", "a ", "新密码输入错误,请重新输入!"},
        {"old", "a", "b", "新密码输入错误,请重新输入!"},
    };
    for (const auto &c : refused) {
        fake.messages->clear();
        EXPECT_FALSE(change(c.old, c.pw, c.again));
        EXPECT_EQ(texts(), QStringList{QString::fromUtf8(c.message)});
    }
    EXPECT_EQ(storedPwd(QStringLiteral("002")), before);
}

TEST_F(PasswordChange, StoresTheTrimmedNewPasswordAndRefreshesTheLogin)
{
    // The pair is compared before trimming and stored after it, so " new " is stored as the hash
    // of "new".
    ASSERT_TRUE(change("old", " new ", " new "));
    EXPECT_EQ(texts(), QStringList{"修改密码成功！"});
    EXPECT_EQ(fake.messages->boxes.last().kind, BoxKind::Information);
    const QString stored = storedPwd(QStringLiteral("002"));
    EXPECT_TRUE(PasswordMatches(QStringLiteral("new"), stored));
    // The login is refreshed with the new hash, so the next change must give the new password.
    EXPECT_EQ(CurrentOperator().passwordHash, stored);

    fake.messages->clear();
    // The password that was replaced is now refused as the old one.
    EXPECT_FALSE(change("old", "x", "x"));
    // An empty new pair is accepted and stores the hash of an empty text.
    EXPECT_TRUE(change("new", "", ""));
    EXPECT_EQ(texts(), (QStringList{"原密码输入错误!", "修改密码成功！"}));
    EXPECT_TRUE(PasswordMatches(QString(), storedPwd(QStringLiteral("002"))));
}

TEST_F(PasswordChange, UpdateFailureIsReported)
{
    failOn("UPDATE");
    EXPECT_FALSE(change("old", "n", "n"));
    EXPECT_EQ(texts(), QStringList{"修改密码时数据库服务出错!"});
    // A failed update leaves the login holding the old password's hash.
    EXPECT_TRUE(PasswordMatches(QStringLiteral("old"), CurrentOperator().passwordHash));
}

}  // namespace
