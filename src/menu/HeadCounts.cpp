/*
 * Reads and writes the planned boys and girls of an age group in table renshu. A load answers
 * zeros with stored false when nothing is found. A save checks both typed counts first, then
 * updates the group's row or inserts it inside one transaction.
 */
#include "HeadCounts.h"

#include "Meals.h"
#include "data/Database.h"
#include "data/Messages.h"
#include "data/NumberText.h"

#include <limits>

HeadCount LoadHeadCount(Database &db, const QString &ageGroup)
{
    const QString group = ageGroup.trimmed();
    HeadCount count;
    try {
        // Only the rows of ages 2 to 6 are summed, so a row stored under the all-ages name adds
        // nothing; count(*) tells whether any of those rows exists.
        if (group == QString::fromUtf8(kAllAgesGroup)) {
            const Rows rows = db.query(
                QStringLiteral("select sum(nan) as w1, sum(nv) as w2, count(*) as n from renshu "
                               "where nl in ('2', '3', '4', '5', '6')"));
            count.boys = rows.at(0, QStringLiteral("w1")).toInt();
            count.girls = rows.at(0, QStringLiteral("w2")).toInt();
            count.stored = rows.at(0, QStringLiteral("n")).toInt() > 0;
        } else {
            // When a group has several rows, only the first by rowid is read.
            const Rows rows = db.query(QStringLiteral("select nan, nv from renshu where nl = ? order by rowid"), {group});
            if (!rows.empty()) {
                count.boys = rows.at(0, QStringLiteral("nan")).toInt();
                count.girls = rows.at(0, QStringLiteral("nv")).toInt();
                count.stored = true;
            }
        }
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kHeadCountOpenFailedText));
    }
    return count;
}

// A typed count: a whole number from 0 that fits a head count; nothing otherwise.
static std::optional<int> HeadCountValue(const QString &text)
{
    const std::optional<long long> n = ParseWholeNumber(text);
    // A text too large for an int, such as 3000000000, is refused like one that is not a whole
    // number.
    if (!n || *n > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*n);
}

SavedHeadCount SaveHeadCount(Database &db, const QString &ageGroup, const QString &boysText, const QString &girlsText)
{
    SavedHeadCount result;
    const QString boys = boysText.trimmed(), girls = girlsText.trimmed();
    if (boys.isEmpty() && girls.isEmpty())
        return result;
    // An empty text counts 0 only here, because the case of both texts being empty has already
    // returned unsaved.
    const std::optional<int> b = boys.isEmpty() ? std::optional<int>(0) : HeadCountValue(boys);
    const std::optional<int> g = girls.isEmpty() ? std::optional<int>(0) : HeadCountValue(girls);
    if (!b || !g)
        StopWith(QString::fromUtf8(kHeadCountNotWholeText));
    const QString group = ageGroup.trimmed();
    try {
        Transaction tx(db);
        db.exec(QStringLiteral("update renshu set nan = ?, nv = ? where nl = ?"), {*b, *g, group});
        // No matched row means the group has none yet, so one is inserted; commit is reached only
        // after both statements.
        if (db.changes() == 0)
            db.exec(QStringLiteral("insert into renshu (nl, nan, nv) values (?, ?, ?)"), {group, *b, *g});
        tx.commit();
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kHeadCountUpdateFailedText));
    }
    result.saved = true;
    result.boys = *b;
    result.girls = *g;
    return result;
}
