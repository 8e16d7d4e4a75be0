/*
 * Keeps the logged-in operator in one process-wide static and implements login and operator
 * maintenance on the Operator table. Every failed rule calls StopWith with a fixed message, and
 * the function does not go on after it. An administrator is an operator of type 1; an enabled
 * administrator also has Status 1, and changes or deletions that would remove the last enabled
 * administrator are refused. Passwords are stored as hashes, and plain-text rows are replaced by a
 * hash at their next login.
 */
#include "Operators.h"

#include "PasswordHash.h"
#include "data/Messages.h"
#include "data/TfrmDM.h"

namespace {

const char *kQueryFailedText = "查询操作员信息时数据库出错！";
const char *kNotAdministratorText = "你不是管理员，不能进行删除";
const char *kKeepOneAdministratorText = "至少要保留一个启用的管理员帐号";
const char *kTooManyAttemptsText = "你已经错误登录三次";
const char *kLoginQueryFailedText = "数据库连接出错";
const char *kNoSuchOperatorText = "此操作员不存在!";
const char *kWrongPasswordText = "口令不正确,请重新输入!";
const char *kOwnRowOnlyText = "普通账户只能修改自己的信息";
const char *kAccountTooShortText = "账号不能为空或小于三位";
const char *kNameEmptyText = "姓名不能不能为空！";
const char *kPasswordsDifferText = "前后密码不一致！";
const char *kAccountTakenText = "帐号重复,请重新输入帐号！";
const char *kAddFailedText = "增加操作员失败！";
const char *kNoSuchAccountText = " 此帐号不存在,请重新输入帐号！";
const char *kOrdinaryKeepsRightsText = "普通账户不能修改帐态和权限";
const char *kUpdateFailedText = "更新操作员信息时数据库出错！";
const char *kDeleteSelfText = "您不能删除当前操作员";
const char *kDeleteQuestionText = "您真的要删除操作员%s吗？";
const char *kDeleteFailedText = "删除操作员信息时数据库出错！";
const char *kOldPasswordWrongText = "原密码输入错误!";
const char *kNewPasswordsDifferText = "新密码输入错误,请重新输入!";
const char *kPasswordUpdateFailedText = "修改密码时数据库服务出错!";
const char *kPasswordChangedText = "修改密码成功！";

struct StoredOperator {
    int status = 0;
    int type = 0;
    // Both values must be 1; a disabled administrator does not count.
    bool enabledAdministrator() const { return status == 1 && type == 1; }
};

std::optional<StoredOperator> findOperator(Database &db, const QString &account)
{
    Rows rows;
    try {
        rows = db.query(QStringLiteral("select Status, type from Operator where Login = ?"), {account});
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kQueryFailedText));
    }
    if (rows.empty())
        return std::nullopt;
    // Only the first matching row is used.
    return StoredOperator{rows.values[0][0].toInt(), rows.values[0][1].toInt()};
}

// Stops when the operator about to lose his rights is the last enabled administrator.
void keepOneAdministrator(Database &db)
{
    qint64 count = 0;
    try {
        // The count includes the operator being changed, so 1 means he is the last: with two
        // enabled administrators one may lose his rights.
        count = db.scalar(QStringLiteral("select count(*) from Operator where Status = 1 and type = 1")).toLongLong();
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kQueryFailedText));
    }
    if (count <= 1)
        StopWith(QString::fromUtf8(kKeepOneAdministratorText));
}

}  // namespace

LoggedInOperator &CurrentOperator()
{
    static LoggedInOperator current;
    return current;
}

bool IsAdministrator()
{
    // Only the type is checked here; login already admits only rows with Status 1.
    return CurrentOperator().type == 1;
}

const QRegularExpression &OperatorNamePattern()
{
    // Matches any run of characters other than space, double and single quotes, parentheses,
    // comma, colon, semicolon and backtick; the * also matches an empty string.
    static const QRegularExpression pattern(QStringLiteral("[^ \"'(),:;`]*"));
    return pattern;
}

const QRegularExpression &OperatorAccountPattern()
{
    // Digits and dots only, the empty string included.
    static const QRegularExpression pattern(QStringLiteral("[0-9.]*"));
    return pattern;
}

QStringList OperatorAccounts(Database &db)
{
    const Rows rows = db.query(QStringLiteral("select Login from Operator order by rowid"));
    QStringList accounts;
    for (const auto &row : rows.values)
        accounts << row.at(0).toString();
    return accounts;
}

LoginAttempts::Outcome LoginAttempts::confirm(Database &db, const QString &chosenAccount, const QString &typedPassword)
{
    // The counter rises before any check, so attempts 1 to 3 proceed and the fourth call is
    // refused.
    if (++count_ > 3) {
        ShowWarning(QString::fromUtf8(kTooManyAttemptsText));
        return Outcome::TooManyAttempts;
    }
    const QString account = chosenAccount.trimmed();
    Rows rows;
    try {
        // Only enabled rows are searched, so a disabled account gets the same message as a missing
        // one.
        rows = db.query(QStringLiteral("select OperatorName, PWD, type from Operator where Status = 1 and Login = ?"),
            {account});
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kLoginQueryFailedText));
    }
    if (rows.empty())
        StopWith(QString::fromUtf8(kNoSuchOperatorText));

    // stored may be a hash or, in rows from older databases, plain text; the check below tells the
    // two apart.
    QString stored = rows.at(0, QStringLiteral("PWD")).toString();
    if (!PasswordMatches(typedPassword, stored))
        StopWith(QString::fromUtf8(kWrongPasswordText));

    if (!IsPasswordHash(stored)) {
        // A row from an older database: replace its plain text by the hash.
        const QString hash = HashPassword(stored.trimmed());
        try {
            db.exec(QStringLiteral("update Operator set PWD = ? where Login = ?"), {hash, account});
            // stored changes only after a successful update, so the in-memory value matches what
            // the table holds.
            stored = hash;
        } catch (const DbError &) {
            // The plain value still works; the next login tries again.
        }
    }

    LoggedInOperator &op = CurrentOperator();
    op.account = account;
    op.passwordHash = stored;
    op.name = rows.at(0, QStringLiteral("OperatorName")).toString().trimmed();
    op.type = rows.at(0, QStringLiteral("type")).toInt();
    return Outcome::Accepted;
}

QString OperatorStatusText(int status)
{
    return status == 1 ? QStringLiteral("启用") : QStringLiteral("禁用");
}

QString OperatorTypeText(int type)
{
    return type == 1 ? QStringLiteral("管理员") : QStringLiteral("普通账户");
}

QList<OperatorRow> ListOperators(Database &db)
{
    Rows rows;
    try {
        rows = db.query(QStringLiteral("select OperatorName, Login, Status, type from Operator order by rowid"));
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kQueryFailedText));
    }
    QList<OperatorRow> list;
    list.reserve(rows.size());
    for (const auto &row : rows.values)
        list.append({row[0].toString(), row[1].toString(), row[2].toInt(), row[3].toInt()});
    return list;
}

QString BeginAddOperator(Database &db)
{
    // Only administrators may start adding an operator.
    if (!IsAdministrator())
        StopWith(QString::fromUtf8(kNotAdministratorText));
    return NextCode(db, {{QStringLiteral("Login"), QStringLiteral("Operator")}}, 3);
}

void CheckMayChangeOperator(const QString &account)
{
    // Both sides are compared after trimming, so trailing spaces in the edited account still count
    // as the operator's own row.
    if (!IsAdministrator() && account.trimmed() != CurrentOperator().account)
        StopWith(QString::fromUtf8(kOwnRowOnlyText));
}

void SaveOperator(Database &db, OperatorEditMode mode, const OperatorInput &input)
{
    if (mode == OperatorEditMode::Adding && !IsAdministrator())
        StopWith(QString::fromUtf8(kNotAdministratorText));

    const QString account = input.account.trimmed();
    const QString name = input.name.trimmed();
    const QString password = input.password.trimmed();
    // The length is taken after trimming: " 12 " becomes "12" and is refused.
    if (account.size() < 3)
        StopWith(QString::fromUtf8(kAccountTooShortText));
    if (name.isEmpty())
        StopWith(QString::fromUtf8(kNameEmptyText));
    // Two empty fields are equal and pass; when changing an operator, this keeps the stored
    // password.
    if (password != input.confirmation.trimmed())
        StopWith(QString::fromUtf8(kPasswordsDifferText));
    const int status = input.enabled ? 1 : 0;
    const int type = input.administrator ? 1 : 0;

    // The lookup uses the trimmed account, the same value that is inserted or updated below.
    const std::optional<StoredOperator> stored = findOperator(db, account);

    if (mode == OperatorEditMode::Adding) {
        if (stored)
            StopWith(QString::fromUtf8(kAccountTakenText));
        // An empty password is hashed like any other value, as for the start account of a new
        // database.
        const QString hash = HashPassword(password);
        try {
            db.exec(QStringLiteral("insert into Operator (OperatorName, Login, PWD, Status, type) "
                                   "values (?, ?, ?, ?, ?)"),
                    {name, account, hash, status, type});
        } catch (const DbError &) {
            StopWith(QString::fromUtf8(kAddFailedText));
        }
    } else if (mode == OperatorEditMode::Changing) {
        if (!stored)
            StopWith(QString::fromUtf8(kNoSuchAccountText));
        CheckMayChangeOperator(account);
        // An ordinary operator may not change the status or type even of his own row.
        if (!IsAdministrator() && (status != stored->status || type != stored->type))
            StopWith(QString::fromUtf8(kOrdinaryKeepsRightsText));
        // The last-administrator check runs only when an enabled administrator would stop being
        // one, for example by being disabled or turned into an ordinary account.
        if (stored->enabledAdministrator() && !(status == 1 && type == 1))
            keepOneAdministrator(db);

        // Both password fields left empty keep the stored hash: it cannot be shown.
        const bool keepPassword = password.isEmpty();
        const QString hash = keepPassword ? QString() : HashPassword(password);
        try {
            if (keepPassword)
                db.exec(QStringLiteral("update Operator set OperatorName = ?, Status = ?, type = ? where Login = ?"),
                        {name, status, type, account});
            else
                db.exec(QStringLiteral("update Operator set OperatorName = ?, PWD = ?, Status = ?, type = ? "
                                       "where Login = ?"),
                        {name, hash, status, type, account});
        } catch (const DbError &) {
            StopWith(QString::fromUtf8(kUpdateFailedText));
        }
        // Keeps the in-memory hash in step, so ChangeOwnPassword compares against the new
        // password.
        if (!keepPassword && account == CurrentOperator().account)
            CurrentOperator().passwordHash = hash;
    }
}

bool DeleteOperator(Database &db, const std::optional<QString> &account)
{
    if (!IsAdministrator())
        StopWith(QString::fromUtf8(kNotAdministratorText));
    // With no account selected, the answer is false without any message, but only after the
    // administrator check.
    if (!account)
        return false;
    // The current operator cannot delete his own row.
    if (account->trimmed() == CurrentOperator().account)
        StopWith(QString::fromUtf8(kDeleteSelfText));
    const std::optional<StoredOperator> stored = findOperator(db, *account);
    // An account that is not found skips the administrator check.
    if (stored && stored->enabledAdministrator())
        keepOneAdministrator(db);
    // When the user declines, false is returned and nothing is deleted.
    if (!AskYesNoFmt(QString::fromUtf8(kDeleteQuestionText), {*account}))
        return false;
    try {
        db.exec(QStringLiteral("delete from Operator where Login = ?"), {*account});
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kDeleteFailedText));
    }
    return true;
}

void ChangeOwnPassword(Database &db, const QString &oldPassword, const QString &newPassword, const QString &newPasswordAgain)
{
    LoggedInOperator &op = CurrentOperator();
    // The old password is checked against the hash held in memory, not read again from the table.
    if (!PasswordMatches(oldPassword, op.passwordHash))
        StopWith(QString::fromUtf8(kOldPasswordWrongText));
    // The two new entries are compared before trimming, so "abc" and "abc " differ, while "abc "
    // twice is stored as the hash of "abc".
    if (newPassword != newPasswordAgain)
        StopWith(QString::fromUtf8(kNewPasswordsDifferText));
    const QString hash = HashPassword(newPassword.trimmed());
    try {
        db.exec(QStringLiteral("update Operator set PWD = ? where Login = ?"), {hash, op.account});
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kPasswordUpdateFailedText));
    }
    // The in-memory hash changes only after the table update has succeeded.
    op.passwordHash = hash;
    ShowInfo(QString::fromUtf8(kPasswordChangedText));
}
