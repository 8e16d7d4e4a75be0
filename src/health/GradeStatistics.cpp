/*
 * Counts how many examinations matching the list's last filter carry each of the seven grade words
 * in tzpj or sgpj, stores those counts in zpj, and reads them back as sums and percentages.
 * RunGradeStatistics has to run before ReadGradeSums for the sums to belong to the current list.
 * GradePercent works only on the sums it is given and touches no database.
 */
#include "GradeStatistics.h"

#include "GrowthGrading.h"
#include "data/Messages.h"

#include <QHash>

namespace {

const char *kNothingQueriedText = "请先查询出数据";
const char *kEmptyingForWeightFailedText = "新统计数据库出错！";
const char *kEmptyingForHeightFailedText = "更新统计数据库出错！";
const char *kQueryExaminationsFailedText = "查询体检表出错!";

}  // namespace

void RunGradeStatistics(Database &db, const ExaminationFilter &lastQuery, int listRows, GrowthMode mode)
{
    // A list with no rows means nothing has been queried yet, so the statistics refuse to run.
    if (listRows <= 0)
        StopWith(QString::fromUtf8(kNothingQueriedText));
    const SqlStatement conditions = ExaminationConditions(lastQuery);
    const QString column = mode == GrowthMode::Weight ? QStringLiteral("a.tzpj") : QStringLiteral("a.sgpj");

    // The transaction is kept in an optional so that it can be opened inside the first try block
    // and committed in the second.
    std::optional<Transaction> tx;
    try {
        tx.emplace(db);
        db.exec(QStringLiteral("delete from zpj"));
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(mode == GrowthMode::Weight ? kEmptyingForWeightFailedText
                                                              : kEmptyingForHeightFailedText));
    }
    try {
        const Rows counts = db.query(QStringLiteral("select %1 as grade, count(*) as n").arg(column) + conditions.sql
                                         + QStringLiteral(" group by %1").arg(column),
                                     conditions.params);
        QHash<QString, qint64> byGrade;
        for (const auto &row : counts.values)
            byGrade.insert(row.at(0).toString(), row.at(1).toLongLong());
        const QStringList &words = GradeWords();
        for (int k = 0; k < words.size(); ++k)
            db.exec(QStringLiteral("insert into zpj(a%1) values (?)").arg(k + 1), {byGrade.value(words.at(k))});
        tx->commit();
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kQueryExaminationsFailedText));
    }
}

GradeSums ReadGradeSums(Database &db)
{
    QStringList parts;
    for (int k = 1; k <= 7; ++k)
        parts << QStringLiteral("select 'a%1' as name, sum(a%1) as ss from zpj").arg(k);
    GradeSums sums{};
    try {
        // Ordering by name keeps a1 ... a7 in sequence; an empty zpj gives null sums, which read
        // as 0.
        const Rows rows = db.query(parts.join(QStringLiteral(" union all ")) + QStringLiteral(" order by name"));
        for (qsizetype i = 0; i < rows.size() && i < 7; ++i)
            sums[size_t(i)] = rows.at(i, QStringLiteral("ss")).toDouble();
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kQueryExaminationsFailedText));
    }
    return sums;
}

double GradePercent(const GradeSums &sums, int index)
{
    double total = 0;
    for (double v : sums)
        total += v;
    // With sums {1, 2, 3, 4, 0, 0, 0}, index 3 gives 4 * 100 / 10 = 40.
    return total > 0 ? sums[size_t(index)] * 100.0 / total : 0.0;
}
