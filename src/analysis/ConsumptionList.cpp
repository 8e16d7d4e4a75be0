/*
 * Reads and writes the consumption list in the table food as ConsumptionRecord values. Reads
 * include rowid, so each record carries the key that Update and Remove use. Inserts share kInsert,
 * with parameters taken from values(). Multi-row changes run in a Transaction that is committed
 * only after every statement succeeds. Failures end in StopWith, except in Replace, which lets the
 * error propagate.
 */
#include "ConsumptionList.h"

#include "data/Messages.h"
#include "data/TfrmDM.h"

namespace ConsumptionList {

namespace {

const QString kInsert = QStringLiteral("insert into food (foodid, foodname, sheru, price, Zprice, id) values (?, ?, ?, ?, ?, ?)");

// The parameter order matches the column list of kInsert. rowId is left out, so each inserted row
// gets a rowid assigned by the table.
QVariantList values(const ConsumptionRecord &r)
{
    return {r.foodid, r.foodname, r.sheru, r.price, r.zprice, r.id};
}

}  // namespace

QList<ConsumptionRecord> Load(Database &db, const char *failureText)
{
    Rows rows;
    try {
        rows = db.query(QStringLiteral("select rowid, foodid, foodname, sheru, price, Zprice, id from food order by rowid"));
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(failureText));
    }
    QList<ConsumptionRecord> out;
    out.reserve(rows.size());
    // The indexes follow the select list: 0 rowid, 3 sheru and 5 Zprice are read as numbers, and
    // the rest as text.
    for (const auto &v : rows.values)
        out.append({v[0].toLongLong(), v[1].toString(), v[2].toString(), v[3].toDouble(), v[4].toString(),
                    v[5].toDouble(), v[6].toString()});
    return out;
}

void Clear(Database &db)
{
    try {
        db.exec(QStringLiteral("delete from food"));
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kDeleteFoodFailedText));
    }
}

ConsumptionRecord Append(Database &db, const ConsumptionRecord &record)
{
    ConsumptionRecord stored = record;
    // Catches any std::exception, not only DbError, so numbering and inserting end with the same
    // message.
    try {
        Transaction tx(db);
        stored.id = DM().NextCode(QStringLiteral("id"), QStringLiteral("food"), 4);
        db.exec(kInsert, values(stored));
        stored.rowId = db.lastInsertRowId();
        tx.commit();
    } catch (const std::exception &) {
        StopWith(QString::fromUtf8(kStoreFoodFailedText));
    }
    return stored;
}

void Update(Database &db, qint64 rowId, const ConsumptionRecord &record)
{
    try {
        db.exec(QStringLiteral("update food set foodid = ?, foodname = ?, sheru = ?, price = ?, Zprice = ? where rowid = ?"),
                {record.foodid, record.foodname, record.sheru, record.price, record.zprice, rowId});
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kStoreFoodFailedText));
    }
}

void Remove(Database &db, const QList<qint64> &rowIds)
{
    try {
        Transaction tx(db);
        Statement del = db.prepare(QStringLiteral("delete from food where rowid = ?"));
        // One prepared statement serves every id; reset clears the previous run before the next
        // bind.
        for (const qint64 id : rowIds) {
            del.reset();
            del.bind(1, id);
            del.run();
        }
        tx.commit();
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kQueryFailedText));
    }
}

bool RemoveConfirmed(Database &db, const QList<qint64> &rowIds)
{
    if (rowIds.isEmpty() || !AskYesNo(QString::fromUtf8(kConfirmDeleteRecordsText)))
        return false;
    Remove(db, rowIds);
    return true;
}

void Replace(Database &db, const QList<ConsumptionRecord> &records)
{
    // There is no catch here: an exception leaves tx uncommitted and reaches the caller as a
    // DbError. The ids are kept as given, but the rowids are new because values() omits rowId.
    Transaction tx(db);
    db.exec(QStringLiteral("delete from food"));
    Statement insert = db.prepare(kInsert);
    for (const ConsumptionRecord &r : records) {
        insert.reset();
        insert.bindAll(values(r));
        insert.run();
    }
    tx.commit();
}

double PriceTotal(Database &db)
{
    try {
        return db.scalar(QStringLiteral("select sum(Zprice) as zpr from food")).toDouble();
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kQueryFailedText));
    }
}

}  // namespace ConsumptionList
