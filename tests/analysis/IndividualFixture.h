#pragma once
// The fixture of the individual analysis: children of the register (a girl and a boy of
// four, a child who has left, a child too old for YYbz, one without a sex, one without a
// birth date), three days of what the girl ate, the foods and YYbz rows of the group
// fixture, and the girl's latest examination.
#include "GroupFixture.h"

#include "analysis/IndividualChild.h"
#include "data/TfrmDM.h"
#include "health/Examination.h"

struct FixtureChild {
    const char *number, *name, *sex, *birth;  // birth nullptr: none
    int status;
};

// Ages on the fixture clock's day 2026-03-07, by the calendar-year rule.
inline const QList<FixtureChild> &FixtureChildren()
{
    static const QList<FixtureChild> children{
        {"0007", "林小雨", "女", "2022-11-20", 1},  // 4 (3 years and 3 months old)
        {"0008", "王大力", "男", "2022-01-05", 1},  // 4
        {"0009", "赵离园", "女", "2021-06-01", 2},  // 5, has left
        {"0010", "孙十岁", "男", "2016-02-01", 1},  // 10, no YYbz row
        {"0011", "钱未知", "", "2022-05-01", 1},    // 4, no sex
        {"0012", "周无生日", "女", nullptr, 1},     // no birth date
    };
    return children;
}

inline void InsertFixtureChildren(Database &db)
{
    for (const FixtureChild &c : FixtureChildren())
        db.exec(QStringLiteral("insert into StudentInfo (编号, 幼儿姓名, 班级类别, 性别, 出生年月, 状态) "
                               "values (?, ?, '中1', ?, ?, ?)"),
                {QString::fromUtf8(c.number), QString::fromUtf8(c.name), QString::fromUtf8(c.sex),
                 c.birth ? QVariant(QString::fromUtf8(c.birth)) : QVariant(), c.status});
}

// What the girl ate over three days: grams per food and price per 公斤, in list order.
inline QList<ConsumptionRecord> FixtureThreeDays()
{
    const QList<std::tuple<const char *, const char *, double, double>> eaten{
        {"011201", "小麦粉", 450, 4},  {"031201", "黄豆", 60, 8},    {"033101", "豆腐", 150, 5},
        {"045101", "大白菜", 600, 3},  {"081101", "猪肉(瘦)", 150, 30}, {"101101", "牛奶", 750, 6},
        {"111101", "鸡蛋", 150, 12},   {"131001", "婴儿米粉", 30, 60}};
    QList<ConsumptionRecord> out;
    for (const auto &[id, name, grams, price] : eaten) {
        ConsumptionRecord r;
        r.foodid = QString::fromUtf8(id);
        r.foodname = QString::fromUtf8(name);
        r.sheru = grams;
        r.price = QStringLiteral("%1元/公斤").arg(price);
        r.zprice = price * grams / 1000;
        r.id = QString::number(out.size() + 1).rightJustified(4, u'0');
        out << r;
    }
    return out;
}

// Two examinations of the girl, the later one stored first; it has a low weight-for-height.
inline void InsertGirlsExaminations(Database &db)
{
    ExaminationRecord older;
    older.number = QStringLiteral("0007");
    older.date = QDate(2025, 9, 1);
    older.sg = 98.0;
    older.tz = 15.0;
    older.age = QStringLiteral("0209");
    older.sgtz = QStringLiteral("中");
    ExaminationRecord latest;
    latest.number = QStringLiteral("0007");
    latest.date = QDate(2026, 2, 10);
    latest.sg = 101.4;
    latest.tz = 14.2;
    latest.xss = 104;
    latest.age = QStringLiteral("0302");
    latest.sgpj = QStringLiteral("中等偏上");
    latest.tzpj = QStringLiteral("中下等");
    latest.nlsg = QStringLiteral("中");
    latest.nltz = QStringLiteral("中");
    latest.sgtz = QStringLiteral("低");
    latest.xszpj = QStringLiteral("不正常");
    StoreExamination(db, latest);
    StoreExamination(db, older);
}

// The fixture foods, YYbz rows of the ages 3 to 5 and the children in a fresh database.
class IndividualDatabase : public GroupDatabase {
protected:
    void SetUp() override
    {
        GroupDatabase::SetUp();
        InsertFixtureStandards(db());
        InsertFixtureChildren(db());
    }

    IndividualChild child(const char *number) { return ChooseChild(db(), QString::fromUtf8(number), fake.clock->today()); }
};
