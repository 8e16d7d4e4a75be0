/*
 * Turns the register's filters and edits into SQL over StudentInfo and runs it on the Database it
 * is given. The list statements share one select list, RegisterListFields plus iuk, so every list
 * row has the same columns and RecordFromRow can read any of them. Photos are read one child at a
 * time through LoadChildPhotoBytes. FindSaveProblem and NumberTakenByOther judge a record, while
 * SaveChild writes it without checking and chooses insert or update by iuk. Several entry points
 * catch DbError and pass a fixed message to StopWith.
 */
#include "ChildRegister.h"

#include "ClassCategories.h"
#include "data/Messages.h"
#include "data/TfrmDM.h"
#include "data/StoredValues.h"

#include <QStringList>

namespace {

// Built once at start-up. RegisterListFields keeps its list in a function-local static, so the
// list already exists while this namespace-scope constant is being initialised.
const QString kSelectList = [] {
    return QStringLiteral("select ") + RegisterListFields().join(u',') + QStringLiteral(",iuk from StudentInfo");
}();

// An invalid date becomes an empty string, not NULL, so the between condition is still bound with
// both bounds.
QString dateText(const QDate &d)
{
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

// Optional text is stored as NULL when empty, so a cleared field leaves no empty string in the
// row.
QVariant orNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QVariant dateOrNull(const QDate &d)
{
    return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant();
}

}  // namespace

const QStringList &RegisterListFields()
{
    static const QStringList fields{
        QStringLiteral("编号"),     QStringLiteral("幼儿姓名"),     QStringLiteral("班级类别"),
        QStringLiteral("性别"),     QStringLiteral("父亲姓名"),     QStringLiteral("母亲姓名"),
        QStringLiteral("父亲工作单位"), QStringLiteral("母亲工作单位"), QStringLiteral("家庭住址"),
        QStringLiteral("籍贯"),     QStringLiteral("联系电话"),     QStringLiteral("状态"),
        QStringLiteral("备注"),     QStringLiteral("出生年月"),     QStringLiteral("入园日期"),
        QStringLiteral("离园日期")};
    return fields;
}

// Turns the two boxes into a LIKE value for 性别. Male alone gives 男 and female alone gives 女. Both,
// or neither, give %, which matches every row.
QString SexPattern(bool male, bool female)
{
    if (male && !female)
        return QStringLiteral("男");
    if (female && !male)
        return QStringLiteral("女");
    return QStringLiteral("%");
}

// A blank name matches everyone through %. Otherwise the trimmed text is bound unchanged, so it
// matches exactly unless it contains its own wildcards.
QString NamePattern(const QString &typed)
{
    const QString name = typed.trimmed();
    return name.isEmpty() ? QStringLiteral("%") : name;
}

SqlStatement BuildRegisterQuery(const RegisterFilter &filter)
{
    SqlStatement s;
    // The four parameters follow the placeholders in order: status, sex pattern, class pattern,
    // then name pattern.
    s.sql = kSelectList + QStringLiteral(" where 状态=? and 性别 like ? and 班级类别 like ? and 幼儿姓名 like ?");
    s.params = {filter.status, SexPattern(filter.male, filter.female),
                ClassCategories::FilterPattern(filter.classChoice), NamePattern(filter.name)};
    if (filter.birthRange) {
        // A reversed range is refused before any SQL runs. Equal ends are allowed and select a
        // single day, because between includes both ends.
        if (filter.birthTo < filter.birthFrom)
            StopWith(QString::fromUtf8(kBirthRangeReversedText));
        // The time part of a stored birth date is not used.
        s.sql += QStringLiteral(" and substr(出生年月,1,10) between ? and ?");
        // Both bounds are ISO text. The first ten characters of a stored YYYY-MM-DD hh:mm:ss value
        // are YYYY-MM-DD, so comparing them as text orders them as dates.
        s.params << dateText(filter.birthFrom) << dateText(filter.birthTo);
    }
    s.sql += QStringLiteral(" order by 编号");
    return s;
}

Rows RunRegisterQuery(Database &db, const RegisterFilter &filter)
{
    const SqlStatement s = BuildRegisterQuery(filter);
    try {
        return db.query(s.sql, s.params);
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kQueryChildrenFailedText));
    }
}

Rows LoadChildrenInKindergarten(Database &db)
{
    try {
        return db.query(kSelectList + QStringLiteral(" where 状态=? order by 编号"), {kStatusInKindergarten});
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kShowChildrenFailedText));
    }
}

// This function and the photo loader have no catch of their own, so a DbError from the query
// reaches the caller.
Rows LoadChildRow(Database &db, qint64 iuk)
{
    return db.query(kSelectList + QStringLiteral(" where iuk=?"), {iuk});
}

QByteArray LoadChildPhotoBytes(Database &db, qint64 iuk)
{
    return db.scalar(QStringLiteral("select photo from StudentInfo where iuk=?"), {iuk}).toByteArray();
}

void ResetPromotedChildren(Database &db)
{
    try {
        // Touches only rows still marked promoted. 班级类别 is not written, so each child returns to
        // in-kindergarten and keeps the class it was promoted to.
        db.exec(QStringLiteral("update StudentInfo set 状态=? where 状态=?"), {kStatusInKindergarten, kStatusPromoted});
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kUpdateChildrenFailedText));
    }
}

QString NextChildNumber(Database &db)
{
    // Passes the 编号 column of both StudentInfo and TGFY to NextCode, with the width 4.
    return NextCode(db,
                    {{QStringLiteral("编号"), QStringLiteral("StudentInfo")}, {QStringLiteral("编号"), QStringLiteral("TGFY")}},
                    4);
}

ChildRecord RecordFromRow(const Rows &rows, qsizetype row)
{
    // Text fields go through toString, so a NULL column reads as an empty string. The two dates go
    // through StoredDate, and photoLoaded stays false because list rows carry no photo.
    auto text = [&](const char *field) { return rows.at(row, QString::fromUtf8(field)).toString(); };
    ChildRecord r;
    r.iuk = rows.at(row, QStringLiteral("iuk")).toLongLong();
    r.number = text("编号");
    r.name = text("幼儿姓名");
    r.className = text("班级类别");
    r.sex = text("性别");
    r.birthDate = StoredDate(rows.at(row, QStringLiteral("出生年月")));
    r.entryDate = StoredDate(rows.at(row, QStringLiteral("入园日期")));
    r.father = text("父亲姓名");
    r.mother = text("母亲姓名");
    r.fatherWork = text("父亲工作单位");
    r.motherWork = text("母亲工作单位");
    r.address = text("家庭住址");
    r.origin = text("籍贯");
    r.phone = text("联系电话");
    r.remarks = text("备注");
    return r;
}

std::optional<SaveProblem> FindSaveProblem(const ChildRecord &record, const QDate &today)
{
    // The checks run in a fixed order, and the first failure is returned: class, name, number,
    // birth after today, then birth after entry. The entry date is compared only when it is set.
    if (record.className.trimmed().isEmpty())
        return SaveProblem{ChildField::Class, QString::fromUtf8(kClassEmptyText)};
    if (record.name.trimmed().isEmpty())
        return SaveProblem{ChildField::Name, QString::fromUtf8(kNameEmptyText)};
    if (record.number.trimmed().isEmpty())
        return SaveProblem{ChildField::Number, QString::fromUtf8(kNumberEmptyText)};
    if (record.birthDate > today)
        return SaveProblem{ChildField::BirthDate, QString::fromUtf8(kBirthAfterTodayText)};
    if (record.entryDate.isValid() && record.birthDate > record.entryDate)
        return SaveProblem{ChildField::BirthDate, QString::fromUtf8(kBirthAfterEntryText)};
    return std::nullopt;
}

bool NumberTakenByOther(Database &db, const QString &number, const QString &originalNumber)
{
    const QString n = number.trimmed();
    // Both sides are trimmed before comparing, so saving a child under its own number answers
    // false. A blank number also answers false.
    if (n.isEmpty() || n == originalNumber.trimmed())
        return false;
    return !FindChildren(db, n, QStringLiteral("%")).empty();
}

namespace {

qint64 writeChild(Database &db, const ChildRecord &r)
{
    // Number, name and class are trimmed, and empty optional text and dates become NULL. The
    // status is written as in-kindergarten on both insert and update. The order of these values
    // must match columns below.
    const QVariantList values{r.number.trimmed(), r.name.trimmed(), r.className.trimmed(), r.sex,
                              orNull(r.father), orNull(r.mother), orNull(r.fatherWork), orNull(r.motherWork),
                              orNull(r.address), orNull(r.origin), orNull(r.phone), int(kStatusInKindergarten),
                              orNull(r.remarks), dateOrNull(r.birthDate), dateOrNull(r.entryDate)};
    static const QString columns = QStringLiteral(
        "编号,幼儿姓名,班级类别,性别,父亲姓名,母亲姓名,父亲工作单位,母亲工作单位,家庭住址,籍贯,联系电话,状态,备注,"
        "出生年月,入园日期");
    // An iuk of zero or less means the row was never stored. The child is inserted with the photo
    // as the sixteenth value, NULL unless a non-empty photo was loaded, and the new row id is
    // returned.
    if (r.iuk <= 0) {
        QVariantList params = values;
        params << (r.photoLoaded && !r.photo.isEmpty() ? QVariant(r.photo) : QVariant());
        db.exec(QStringLiteral("insert into StudentInfo (") + columns +
                    QStringLiteral(",photo) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                params);
        return db.lastInsertRowId();
    }
    // Turns the column list into assignments. For example, 编号,幼儿姓名 becomes 编号=?,幼儿姓名=?, where the
    // last =? is appended after the join.
    QString set = columns.split(u',').join(QStringLiteral("=?,")) + QStringLiteral("=?");
    QVariantList params = values;
    // The stored photo is replaced only when one was loaded during this edit, and a loaded but
    // empty photo writes NULL. The iuk goes last to fill the where clause.
    if (r.photoLoaded) {
        set += QStringLiteral(",photo=?");
        params << (r.photo.isEmpty() ? QVariant() : QVariant(r.photo));
    }
    params << r.iuk;
    db.exec(QStringLiteral("update StudentInfo set ") + set + QStringLiteral(" where iuk=?"), params);
    return r.iuk;
}

}  // namespace

qint64 SaveChild(Database &db, const ChildRecord &record)
{
    try {
        return writeChild(db, record);
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kUpdateChildrenFailedText));
    }
}

RowDeletion ChildRowDeletion()
{
    // Pairs the delete by iuk with its failure message. The statement names only StudentInfo.
    return {QStringLiteral("delete from StudentInfo where iuk=?"), QString::fromUtf8(kDeleteChildFailedText), {}};
}

bool IsRefusedNameCharacter(QChar c)
{
    // The refused characters are space, double and single quote, both parentheses, comma, colon,
    // semicolon and backtick.
    static const QString refused = QStringLiteral(" \"'(),:;`");
    return refused.contains(c);
}
