#pragma once
// Small database files for the tests of opening, checking, backing up and restoring:
// a keyed database with every table and a few rows, and ways to damage one.
#include "data/Database.h"
#include "data/Schema.h"
#include "data/TfrmDM.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QString>

// Every table, one operator (001, empty password), the upgrade marker and `children`
// children with addresses long enough to fill several pages.
inline void WriteSmallDatabase(const QString &path, int children = 200, const QString &key = TfrmDM::databasePassword())
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    auto db = Database::open(path, key);
    Transaction tx(*db);
    Schema::CreateAll(*db);
    db->exec(QStringLiteral("insert into Operator (OperatorName, Login, PWD, Status, type) values ('管理员', '001', '', 1, 1)"));
    db->exec(QStringLiteral("insert into cood (b) values ('200')"));
    Statement insert = db->prepare(
        QStringLiteral("insert into StudentInfo (编号, 幼儿姓名, 班级类别, 状态, 家庭住址) values (?, ?, '中1', 1, ?)"));
    for (int i = 1; i <= children; ++i) {
        insert.reset();
        insert.bindAll({QString::number(i).rightJustified(4, u'0'), QStringLiteral("幼儿%1").arg(i),
                        QStringLiteral("某市某区某路%1号").arg(i).repeated(4)});
        insert.run();
    }
    tx.commit();
}

inline QByteArray FileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

// The first page of a table and the size of a page on disk.
inline qint64 RootPage(const QString &path, const QString &table)
{
    auto db = Database::open(path, TfrmDM::databasePassword());
    return db->scalar(QStringLiteral("select rootpage from sqlite_master where type = 'table' and name = ?"), {table})
        .toLongLong();
}

inline qint64 PageSize(const QString &path)
{
    auto db = Database::open(path, TfrmDM::databasePassword());
    return db->scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
}

// Overwrites `length` bytes at `offset` with random bytes of a fixed seed.
inline void Scribble(const QString &path, qint64 offset, qint64 length, quint32 seed = 17)
{
    QRandomGenerator random(seed);
    QByteArray junk(length, Qt::Uninitialized);
    for (char &c : junk)
        c = char(random.bounded(256));
    QFile f(path);
    if (f.open(QIODevice::ReadWrite) && f.seek(offset))
        f.write(junk);
}

// Damages the first page of a table.
inline void DamageTable(const QString &path, const QString &table)
{
    const qint64 size = PageSize(path);
    Scribble(path, (RootPage(path, table) - 1) * size, size);
}
