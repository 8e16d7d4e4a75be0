/*
 * Re-grades every stored examination inside one transaction. It reads all TGFY rows with the
 * child's sex and birth date and supplies an age key where one is missing and can be derived. Each
 * row is graded against the growth reference tables and the shipped WHO LMS reference, and the
 * results are written back with one prepared update. The cood marker is set last and the
 * transaction is committed only after it; each database failure becomes a RegradeError carrying
 * the message for its stage.
 */
#include "Regrading.h"

#include "GrowthGrading.h"
#include "ZScores.h"
#include "data/DateDiff.h"
#include "data/Database.h"
#include "data/StoredValues.h"

#include <QStringList>
#include <optional>

namespace {

// This order is the order of the update's placeholders and of the values bound in
// RegradeAllExaminations; the id is bound after them.
const char *const kFields[] = {"age", "NLSG", "SGPJ", "NLTZ", "TZPJ", "SGTZ", "ZNLSG", "ZNLTZ", "ZSGTZ"};

const char *kReadFailedText = "打开幼儿体检信息时数据库出错！";
const char *kUpdateFailedText = "更新幼儿信息时数据库出错！";
const char *kMarkerFailedText = "更新数据库出错！";

// Empty grades and absent z-scores are stored as NULL rather than as empty text or zero.
QVariant textOrNull(const QString &s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}

QVariant numberOrNull(std::optional<double> v)
{
    return v ? QVariant(*v) : QVariant();
}

[[noreturn]] void fail(const char *message)
{
    throw RegradeError(QString::fromUtf8(message));
}

void setMarker(Database &db)
{
    try {
        // Only the first row of cood is compared; the write is skipped when it already reads "200"
        // after trimming.
        const Rows marker = db.query(QStringLiteral("select b from cood"));
        if (marker.empty())
            db.exec(QStringLiteral("insert into cood (b) values ('200')"));
        else if (marker.values.at(0).at(0).toString().trimmed() != QLatin1String("200"))
            db.exec(QStringLiteral("update cood set b='200'"));
    } catch (const DbError &) {
        fail(kMarkerFailedText);
    }
}

}  // namespace

RegradeError::RegradeError(const QString &message) : std::runtime_error(message.toStdString()) {}

QString RegradeError::message() const
{
    return QString::fromStdString(what());
}

QString RegradeUpdateStatement()
{
    QStringList sets;
    for (const char *f : kFields)
        sets << QString::fromUtf8(f) + QStringLiteral("=?");
    return QStringLiteral("update TGFY set %1 where id=?").arg(sets.join(u','));
}

RegradeSummary RegradeAllExaminations(Database &db, const std::function<void(int, int)> &progress)
{
    std::optional<Transaction> tx;
    Rows rows;
    try {
        // Opening the transaction is inside the try, so a failure to begin it is reported with the
        // read message.
        tx.emplace(db);
        rows = db.query(QStringLiteral(
            "select a.id, a.TJRQ, a.SG, a.TZ, a.age,"
            " (select b.性别 from StudentInfo b where b.编号=a.编号 limit 1) as sex,"
            " (select b.出生年月 from StudentInfo b where b.编号=a.编号 limit 1) as birth"
            " from TGFY a order by a.id"));
    } catch (const DbError &) {
        fail(kReadFailedText);
    }

    RegradeSummary summary;
    summary.total = int(rows.size());
    const WhoLmsReference *who = WhoLmsReference::shipped();
    GrowthReferenceTables tables(db);
    try {
        Statement update = db.prepare(RegradeUpdateStatement());
        for (int i = 0; i < summary.total; ++i) {
            const auto &row = rows.values.at(i);
            const qint64 id = row.at(0).toLongLong();
            // Column indexes follow the select list: 0 id, 1 TJRQ, 2 SG, 3 TZ, 4 age, 5 sex, 6
            // birth.
            const QDate date = StoredDate(row.at(1)), birth = StoredDate(row.at(6));
            const std::optional<double> height = StoredNumber(row.at(2)), weight = StoredNumber(row.at(3));
            const QString sex = row.at(5).toString();

            QString key = row.at(4).toString().trimmed();
            // A stored key that MonthsOfAgeKey accepts is kept; otherwise one is derived from the
            // dates. An age under 12 months gives an empty key, which counts the row as ungraded
            // and leaves it unwritten.
            if (!MonthsOfAgeKey(key) && birth.isValid() && date.isValid()) {
                const int months = MonthsBetween(birth, date);
                key = months >= 12 ? AgeKeyOf(months) : QString();
            }
            if (!MonthsOfAgeKey(key)) {
                ++summary.ungraded;
            } else {
                GrowthGrades g;
                GradeAgainstReferences(tables, sex, key, height, weight, g);
                ZScores z;
                // Without a shipped WHO reference, z keeps its default values and the grades are
                // still written.
                if (who)
                    z = ComputeZScores(*who, sex, birth, date, height, weight);
                update.reset();
                update.bindAll({key, textOrNull(g.nlsg), textOrNull(g.sgpj), textOrNull(g.nltz), textOrNull(g.tzpj),
                                textOrNull(g.sgtz), numberOrNull(z.heightForAge), numberOrNull(z.weightForAge),
                                numberOrNull(z.weightForHeight), id});
                update.run();
                ++summary.graded;
            }
            // Progress is reported for ungraded rows too, so done reaches total.
            if (progress)
                progress(i + 1, summary.total);
        }
    } catch (const DbError &) {
        fail(kUpdateFailedText);
    }

    // The marker is written inside the same transaction, so it is committed together with the
    // re-graded rows.
    setMarker(db);
    try {
        tx->commit();
    } catch (const DbError &) {
        fail(kMarkerFailedText);
    }
    return summary;
}
