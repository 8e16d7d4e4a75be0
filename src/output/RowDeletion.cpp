/*
 * Deletes rows by identity. Every key is checked as a stored row before the user is asked
 * anything, and all deletions then run in one transaction.
 */
#include "RowDeletion.h"

#include "data/Messages.h"

bool IsStoredKey(const QVariant &key)
{
    if (key.isNull() || !key.isValid())
        return false;
    switch (key.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        // Numeric keys count as stored only above zero, so 0 or -1 marks a row never saved. Any
        // other type needs non-blank text.
        return key.toDouble() > 0;
    default:
        return !key.toString().trimmed().isEmpty();
    }
}

bool DeleteRows(Database &db, const QVariantList &keys, const QString &question, const RowDeletion &how)
{
    if (keys.isEmpty())
        return false;
    for (const QVariant &key : keys)
        if (!IsStoredKey(key))
            StopWith(QString::fromUtf8(kNotSavedNoDeleteText));
    if (!AskYesNo(question))
        return false;
    if (how.confirm && !how.confirm(db, keys))
        return false;
    try {
        Transaction tx(db);
        Statement remove = db.prepare(how.statement);
        for (const QVariant &key : keys) {
            // Reset before each bind, so one prepared statement serves every key.
            remove.reset();
            remove.bind(1, key);
            remove.run();
        }
        tx.commit();
    } catch (const DbError &) {
        StopWith(how.failedText);
    }
    return true;
}
