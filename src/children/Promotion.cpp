/*
 * Moves children up a grade or out of the kindergarten by updating 状态 and 班级类别 in StudentInfo. Two
 * private builders make the leave and promote statements, each optionally narrowed to one 编号.
 * PromoteSelection runs one of them, PromoteAll runs the whole PromoteAllStatements list inside a
 * Transaction, and TransferChild marks one child as left whatever its status. Both builders match
 * only in-kindergarten rows while promotion writes kStatusPromoted, so a child moved by one
 * statement is not matched by a later one. Refusals and failures end in StopWith, and outcomes are
 * reported through ShowInfo.
 */
#include "Promotion.h"

#include "ChildRegister.h"
#include "ClassCategories.h"
#include "data/AppContext.h"
#include "data/Messages.h"
#include "data/TfrmDM.h"

namespace {

const char *kWildcardInNumberText = "幼儿编号中不能含有“%”或“_”，请输入完整的幼儿编号！";
const char *kClassMissingText = "班级类别不能为空";
const char *kNothingMatchesText = "不存在此条件信息!";
const char *kTopGradeCannotMoveText = "大班不能升班,只能离园！";
const char *kTopGradeLeftText = "大班离园成功！";
const char *kPromotedText = "升园成功！";
const char *kNotSeptemberText = "现在的时间不是9月,您真的要执行幼儿升班操作吗？";
const char *kPromoteAllQuestionText = "执行此操作，所有幼儿的班级类别都将改变,执行幼儿升班操作吗？";
const char *kTopGradeMustLeaveText = "如果以前大班有儿童不能升班,只能离园！";
const char *kAllPromotedText = "全部升园成功！";
const char *kTransferNumberEmptyText = "编号不能为空";
const char *kNoSuchChildText = "不存在此小朋友信息!";

// Matches the whole grade 大 through GradePattern, not one class, so without a number every
// in-kindergarten child of that grade leaves.
SqlStatement leaveStatement(const QString &number)
{
    SqlStatement s{QStringLiteral("update StudentInfo set 状态=? where 班级类别 like ? and 状态=?"),
                   {int(kStatusLeft), ClassCategories::GradePattern(QStringLiteral("大")),
                    int(kStatusInKindergarten)}};
    if (!number.isEmpty()) {
        s.sql += QStringLiteral(" and 编号=?");
        s.params << number;
    }
    return s;
}

// Matches the class exactly and writes its successor. For a category X whose successor is Y, a
// matching child ends with class Y and the promoted status, so a later statement for Y does not
// move it again.
SqlStatement promoteStatement(const QString &category, const QString &number)
{
    SqlStatement s{QStringLiteral("update StudentInfo set 状态=?,班级类别=? where 班级类别=? and 状态=?"),
                   {int(kStatusPromoted), ClassCategories::Promoted(category), category,
                    int(kStatusInKindergarten)}};
    if (!number.isEmpty()) {
        s.sql += QStringLiteral(" and 编号=?");
        s.params << number;
    }
    return s;
}

// Runs one statement with no transaction and turns a DbError into the update failure message.
void run(Database &db, const SqlStatement &s)
{
    try {
        db.exec(s.sql, s.params);
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kUpdateChildrenFailedText));
    }
}

}  // namespace

QString CheckedChildNumber(const QString &typed)
{
    const QString number = typed.trimmed();
    // An empty number passes unchanged; only the two LIKE wildcards are refused.
    if (number.contains(u'%') || number.contains(u'_'))
        StopWith(QString::fromUtf8(kWildcardInNumberText));
    return number;
}

QList<SqlStatement> PromoteAllStatements()
{
    // Leaving comes first, and categories without a successor are skipped because the top grade is
    // handled by leaving.
    QList<SqlStatement> out{leaveStatement(QString())};
    for (const QString &category : ClassCategories::All())
        if (!ClassCategories::Promoted(category).isEmpty())
            out << promoteStatement(category, QString());
    return out;
}

void PromoteSelection(Database &db, const QString &typedNumber, const QString &category)
{
    const QString number = CheckedChildNumber(typedNumber);
    const QString className = category.trimmed();
    if (className.isEmpty())
        StopWith(QString::fromUtf8(kClassMissingText));
    // The class must be a known category with at least one matching child. An empty number
    // searches with %, so any child of the class counts.
    if (!ClassCategories::IsCategory(className) ||
        FindChildren(db, number.isEmpty() ? QStringLiteral("%") : number, className).empty())
        StopWith(QString::fromUtf8(kNothingMatchesText));
    // An empty successor marks the top grade. The operator is told it cannot move up, and the
    // children leave instead: the whole grade, unless a number was given.
    if (ClassCategories::Promoted(className).isEmpty()) {  // grade 大
        ShowInfo(QString::fromUtf8(kTopGradeCannotMoveText));
        run(db, leaveStatement(number));
        ShowInfo(QString::fromUtf8(kTopGradeLeftText));
        return;
    }
    run(db, promoteStatement(className, number));
    ShowInfo(QString::fromUtf8(kPromotedText));
}

bool PromoteAll(Database &db)
{
    // Outside September the operator gets an extra yes/no question. Declining either question
    // returns false before the database is touched.
    if (ctx().clock->today().month() != 9 && !AskYesNo(QString::fromUtf8(kNotSeptemberText)))
        return false;
    if (!AskYesNo(QString::fromUtf8(kPromoteAllQuestionText)))
        return false;
    ShowInfo(QString::fromUtf8(kTopGradeMustLeaveText));
    try {
        // Commit is reached only after every statement has run. A DbError from any of them skips
        // it and stops with the update failure message.
        Transaction tx(db);
        for (const SqlStatement &s : PromoteAllStatements())
            db.exec(s.sql, s.params);
        tx.commit();
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kUpdateChildrenFailedText));
    }
    ShowInfo(QString::fromUtf8(kAllPromotedText));
    return true;
}

QString TransferChild(Database &db, const QString &typedNumber)
{
    // A blank number is refused here with its own message, because CheckedChildNumber lets an
    // empty number through.
    if (typedNumber.trimmed().isEmpty())
        StopWith(QString::fromUtf8(kTransferNumberEmptyText));
    const QString number = CheckedChildNumber(typedNumber);
    if (FindChildren(db, number, QStringLiteral("%")).empty())
        StopWith(QString::fromUtf8(kNoSuchChildText));
    // The status is set whatever it was before. Under SQL rules, like '%' leaves out rows whose
    // class is NULL.
    run(db, {QStringLiteral("update StudentInfo set 状态=? where 编号=? and 班级类别 like '%'"),
             {int(kStatusLeft), number}});
    return number;
}

Rows TransferNoteRows(Database &db, const QString &number)
{
    Rows rows;
    try {
        rows = db.query(
            QStringLiteral("select 编号,幼儿姓名,班级类别,性别,父亲姓名,母亲姓名,父亲工作单位,母亲工作单位,家庭住址,"
                           "籍贯,联系电话,备注,substr(出生年月,1,10) as 出生年月,substr(入园日期,1,10) as 入园日期,"
                           "substr(离园日期,1,10) as 离园日期 from StudentInfo where 编号=? and 班级类别 like '%' "
                           "order by iuk"),
            {number});
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kQueryChildrenFailedText));
    }
    const QDate today = ctx().clock->today();
    // The class column index is read before three columns are appended. Each row then gains the
    // class name and today twice: once as ISO text and once with 年月日 and an unpadded month and
    // day.
    const int category = rows.column(QStringLiteral("班级类别"));
    rows.columns << QStringLiteral("班级名称") << QStringLiteral("转园日期") << QStringLiteral("日期");
    for (auto &row : rows.values)
        row << ClassCategories::ClassName(row.at(category).toString()) << today.toString(Qt::ISODate)
            << QStringLiteral("%1年%2月%3日").arg(today.year()).arg(today.month()).arg(today.day());
    return rows;
}
