/*
 * Builds the test database shared by the health tests. Each fixture instance gets a fresh
 * TempDatabase holding the growth reference tables and one cood marker row. Derived fixtures add
 * children with addKid and examination rows with addExam, then read values back through reference,
 * field and snapshot. The WHO source files are parsed once per test process and the result is
 * reused.
 */
#pragma once
// A database with the growth tables built from the shipped WHO files, and helpers to put children
// and examinations in.
#include "health/Examination.h"
#include "health/GrowthReference.h"
#include "support/FakeContext.h"
#include "support/WindowParts.h"
#include "support/TempDatabase.h"
#include "support/TestDirs.h"

#include <QObject>
#include <gtest/gtest.h>

// Aggregate order is number, name, sex, birth, className, status, so a four-value initializer
// keeps class 中1 and status 1.
struct Kid {
    QString number, name = QStringLiteral("小明"), sex = QStringLiteral("男");
    QString birth = QStringLiteral("2020-03-15");
    QString className = QStringLiteral("中1");
    int status = 1;
};

// Static local: the tables are built at first use and shared by every later test in the process.
inline const std::vector<GrowthTable> &ShippedGrowthTables()
{
    static const std::vector<GrowthTable> tables = BuildGrowthTables(sourceDir() + QStringLiteral("/reference/who"));
    return tables;
}

class HealthDb : public ::testing::Test {
protected:
    HealthDb()
    {
        Transaction tx(t.db());
        StoreGrowthTables(t.db(), ShippedGrowthTables());
        // Marker row b = '100'; the regrade tests expect it to become '200' after a complete run.
        t.db().exec(QStringLiteral("insert into cood (b) values ('100')"));
        tx.commit();
    }

    void addKid(const Kid &k)
    {
        t.db().exec(QStringLiteral("insert into StudentInfo (编号,幼儿姓名,班级类别,性别,出生年月,入园日期,状态,"
                                   "父亲姓名,母亲姓名,家庭住址,联系电话) values (?,?,?,?,?,?,?,?,?,?,?)"),
                    {k.number, k.name, k.className, k.sex, k.birth, QStringLiteral("2023-09-01"), k.status,
                     QStringLiteral("王大山"), QStringLiteral("李小花"), QStringLiteral("城南路8号"),
                     QStringLiteral("13800000000")});
    }

    // An examination row written directly (as an older program or a previous run left it).
    qint64 addExam(const QString &number, const QString &date, QVariant sg, QVariant tz, const QString &age = QString(),
                   const QString &sgpj = QString(), const QString &tzpj = QString())
    {
        // XSS is fixed at 120; empty age or grade strings are bound as NULL rather than empty
        // text, which RegradeTest relies on when it expects an age to stay null.
        t.db().exec(QStringLiteral("insert into TGFY (编号,TJRQ,SG,TZ,XSS,age,SGPJ,TZPJ) values (?,?,?,?,120,?,?,?)"),
                    {number, date, sg, tz, age.isEmpty() ? QVariant() : QVariant(age),
                     sgpj.isEmpty() ? QVariant() : QVariant(sgpj), tzpj.isEmpty() ? QVariant() : QVariant(tzpj)});
        return t.db().lastInsertRowId();
    }

    // One reference row of a table by its key (age key or height text).
    double reference(const QString &table, const QString &key, const QString &column)
    {
        // Tables starting with WHONL are looked up by age-key text in NL, all others by numeric
        // height in sg, so a height key is converted to a double first.
        const bool byAge = table.startsWith(QStringLiteral("WHONL"));
        return t.db()
            .scalar(QStringLiteral("select %1 from %2 where %3=?").arg(column, table, byAge ? "NL" : "sg"),
                    {byAge ? QVariant(key) : QVariant(key.toDouble())})
            .toDouble();
    }

    QVariant field(qint64 id, const QString &column)
    {
        return t.db().scalar(QStringLiteral("select %1 from TGFY where id=?").arg(column), {id});
    }

    QString snapshot() { return t.snapshot(QStringLiteral("TGFY"), QStringLiteral("id")); }

    // Declared before t, so the fake context is constructed before the database and destroyed
    // after it.
    FakeContext fake{programDir()};
    TempDatabase t;
};

