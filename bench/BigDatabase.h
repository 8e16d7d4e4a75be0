/*
 * Builds the large database for the benchmarks in one file. It is created as at first start from
 * the reference folder, with the pinyin table loaded beforehand. Then one transaction inserts
 * 10,000 children and five examinations for each, through two prepared statements that are reset
 * and rebound for every row.
 */
#pragma once
// The database of a large kindergarten for the benchmarks: the shipped reference data plus
// 10,000 children with five examinations each, 50,000 examinations in all.
#include "app/FirstStart.h"
#include "data/TfrmDM.h"
#include "food/PinyinTable.h"
#include "support/TestDirs.h"

inline void CreateBigDatabase(const QString &path)
{
    PinyinTable::instance().load(programDir());
    CreateNewDatabase(path, programDir() + QStringLiteral("/reference"));
    TfrmDM dm(path);
    Database &db = dm.db();
    // All 60,000 inserts share this one transaction, which the commit() at the end closes.
    Transaction tx(db);
    Statement child = db.prepare(QStringLiteral(
        "insert into StudentInfo (编号, 幼儿姓名, 班级类别, 性别, 状态, 出生年月, 入园日期, 家庭住址) values (?, ?, ?, ?, 1, ?, ?, ?)"));
    Statement exam = db.prepare(QStringLiteral(
        "insert into TGFY (编号, TJRQ, TZ, SG, XSS, SGPJ, TZPJ, NLSG, NLTZ, SGTZ, age) values (?, ?, ?, ?, 120, '标准', '标准', '中', '中', '中', '0403')"));
    for (int i = 1; i <= 10000; ++i) {
        // Zero-padded to four digits: 7 becomes "0007"; 10000 stays "10000" because rightJustified
        // does not truncate by default.
        const QString code = QString::number(i).rightJustified(4, u'0');
        child.reset();
        // The class cycles through "中1" to "中10" via i % 10 + 1, and odd i gives a boy.
        child.bindAll({code, QStringLiteral("幼儿%1").arg(i), QStringLiteral("中%1").arg(i % 10 + 1),
                       i % 2 ? QStringLiteral("男") : QStringLiteral("女"), QStringLiteral("2021-05-17"),
                       QStringLiteral("2024-09-01"), QStringLiteral("某市某区某路%1号").arg(i)});
        child.run();
        for (int k = 0; k < 5; ++k) {
            exam.reset();
            // The five examinations fall on the 15th of January to May 2025, with weight 16.5 to
            // 17.7 in steps of 0.3 and height 103.5 to 107.5.
            exam.bindAll({code, QStringLiteral("2025-0%1-15").arg(k + 1), 16.5 + k * 0.3, 103.5 + k});
            exam.run();
        }
    }
    tx.commit();
}
