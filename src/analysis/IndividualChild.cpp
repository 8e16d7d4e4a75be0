/*
 * Looks a child up in StudentInfo by number, derives the whole-year age from the stored birth
 * date, and picks the child's standard from that age's YYbz row by sex. Each database failure
 * becomes a stop with its own message.
 */
#include "IndividualChild.h"

#include "data/DateDiff.h"
#include "data/Messages.h"
#include "data/TfrmDM.h"

#include <algorithm>

namespace {

QDate dateOf(const QVariant &value)
{
    // Only the first ten characters are parsed as an ISO date, so a stored value with a time after
    // the date is read by its date part. An unparseable value gives an invalid date and so no age.
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

}  // namespace

std::optional<int> ChildAge(const QDate &birth, const QDate &today)
{
    if (!birth.isValid())
        return std::nullopt;
    return YearsBetween(birth, today);
}

QString AgeText(std::optional<int> age)
{
    return age ? QString::number(*age) : QStringLiteral("—");
}

IndividualChild ChooseChild(Database &db, const QString &typedNumber, const QDate &today)
{
    const QString number = typedNumber.trimmed();
    // The number must first be found by FindChildren; the exact select below then confirms it.
    if (number.isEmpty() || FindChildren(db, number, QStringLiteral("%")).empty())
        StopWith(QString::fromUtf8(kNoSuchChildText));
    Rows rows;
    try {
        rows = db.query(QStringLiteral("select * from StudentInfo where 编号=?"), {number});
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kChildReadFailedText));
    }
    // The look-up matches a pattern; a number with % or _ in it names no child exactly.
    if (rows.empty())
        StopWith(QString::fromUtf8(kNoSuchChildText));
    IndividualChild child;
    child.number = rows.at(0, QStringLiteral("编号")).toString();
    child.name = rows.at(0, QStringLiteral("幼儿姓名")).toString();
    // The sex is trimmed so that a padded "男 " still matches in ChildStandards.
    child.sex = rows.at(0, QStringLiteral("性别")).toString().trimmed();
    QVariant birth;
    try {
        birth = db.scalar(QStringLiteral("select 出生年月 from StudentInfo where 编号=?"), {number});
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kAgeReadFailedText));
    }
    child.age = ChildAge(dateOf(birth), today);
    return child;
}

std::optional<NutrientStandards> ChildStandards(Database &db, const IndividualChild &child)
{
    // Without an age or a known sex no row is read, so no query runs and no stop is possible.
    if (!child.age || (child.sex != QStringLiteral("男") && child.sex != QStringLiteral("女")))
        return std::nullopt;
    std::optional<AgeStandardRow> row;
    try {
        row = ReadAgeStandard(db, *child.age);
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kStandardQueryFailedText));
    }
    if (!row)
        return std::nullopt;
    const NutrientStandards standards = StandardsForSex(*row, child.sex);
    // A row without a single usable value is no standard either.
    if (std::none_of(standards.begin(), standards.end(), [](const auto &s) { return s.has_value(); }))
        return std::nullopt;
    return standards;
}
