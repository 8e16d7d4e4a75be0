#pragma once
// The fixture week of the group analysis: a dozen foods of every kind the tallies sort
// (cereals, bran, tubers, two bean foods, three vegetables, meat, liver, egg, milk, oil,
// fish, fruit, infant food), the list of what the group ate, and a fresh database.
#include "analysis/AttendanceGrid.h"
#include "analysis/ConsumptionList.h"
#include "data/Messages.h"
#include "food/FoodFixture.h"

#include <QDate>
#include <QList>

struct FixtureFood {
    const char *id;
    const char *name;
    double foodish, energy, protein, fat, carbohydra, fiber, ca, fe, zn, vita, carotene;
};

// Values per 100 g edible part, rounded from the food-composition table.
inline const QList<FixtureFood> &FixtureFoods()
{
    static const QList<FixtureFood> foods{
        {"011201", "小麦粉", 100, 344, 11.2, 1.5, 73.6, 2.1, 31, 3.5, 1.64, 0, 0},
        {"011902", "麸皮", 100, 220, 15.8, 4.0, 61.4, 31.3, 206, 9.9, 5.98, 20, 120},
        {"021101", "马铃薯", 94, 77, 2.0, 0.2, 17.2, 0.7, 8, 0.8, 0.37, 5, 30},
        {"031201", "黄豆", 100, 359, 35.0, 16.0, 34.2, 15.5, 191, 8.2, 3.34, 37, 220},
        {"033101", "豆腐", 100, 81, 8.1, 3.7, 4.2, 0.4, 164, 1.9, 1.11, 0, 0},
        {"045101", "大白菜", 87, 18, 1.5, 0.1, 3.2, 0.8, 50, 0.7, 0.38, 20, 120},
        {"045102", "胡萝卜", 96, 37, 1.0, 0.2, 8.8, 1.1, 32, 1.0, 0.23, 688, 4130},
        {"045103", "芥蓝", 78, 19, 2.8, 0.4, 2.6, 1.6, 128, 2.0, 1.30, 575, 3450},
        {"081101", "猪肉(瘦)", 100, 143, 20.3, 6.2, 1.5, 0, 6, 3.0, 2.99, 44, 0},
        {"081501", "猪肝", 99, 129, 19.3, 3.5, 5.0, 0, 6, 22.6, 5.78, 4972, 0},
        {"111101", "鸡蛋", 88, 144, 13.3, 8.8, 2.8, 0, 56, 2.0, 1.10, 234, 0},
        {"101101", "牛奶", 100, 54, 3.0, 3.2, 3.4, 0, 104, 0.3, 0.42, 24, 0},
        {"191001", "花生油", 100, 899, 0, 99.9, 0, 0, 12, 2.9, 0.48, 0, 0},
        {"121101", "草鱼", 58, 113, 16.6, 5.2, 0, 0, 38, 0.8, 0.87, 11, 0},
        {"061101", "苹果", 76, 54, 0.2, 0.2, 13.5, 1.2, 4, 0.6, 0.19, 3, 20},
        {"131001", "婴儿米粉", 100, 400, 8, 5, 78, 0, 500, 6, 3, 300, 0},
    };
    return foods;
}

inline void InsertFixtureFoods(Database &db)
{
    for (const FixtureFood &f : FixtureFoods())
        InsertFood(db, f.id, f.name, QVariant(),
                   {{"foodish", f.foodish}, {"energy", f.energy}, {"protein", f.protein}, {"fat", f.fat},
                    {"carbohydra", f.carbohydra}, {"fiber", f.fiber}, {"ca", f.ca}, {"fe", f.fe},
                    {"zn", f.zn}, {"vita", f.vita}, {"carotene", f.carotene}});
}

// What the group ate in the week: grams per food, in list order. The last food is not in
// the food table (deleted since).
inline QList<ConsumptionRecord> FixtureWeek()
{
    const QList<std::pair<const char *, double>> eaten{
        {"011201", 8000}, {"011902", 200},  {"021101", 3000}, {"031201", 500},  {"033101", 2500},
        {"045101", 6000}, {"045102", 2000}, {"045103", 1500}, {"081101", 3500}, {"081501", 600},
        {"111101", 2500}, {"101101", 12000}, {"191001", 900}, {"121101", 1800}, {"061101", 2000},
        {"131001", 300},  {"045999", 400}};
    QList<ConsumptionRecord> out;
    int n = 0;
    for (const auto &[id, grams] : eaten) {
        ConsumptionRecord r;
        r.foodid = QString::fromUtf8(id);
        r.foodname = QStringLiteral("豆肝菜");
        for (const FixtureFood &f : FixtureFoods())
            if (r.foodid == QString::fromUtf8(f.id))
                r.foodname = QString::fromUtf8(f.name);
        r.sheru = grams;
        r.price = QStringLiteral("%1元/公斤").arg(2 + n % 5);
        r.zprice = (2 + n % 5) * grams / 1000.0;
        r.id = QString::number(++n).rightJustified(4, u'0');
        out << r;
    }
    return out;
}

// One typed cell of the attendance grid.
struct CellEdit {
    int row, column;
    const char *text;
};

// Counts of the fixture week in the default meals (早餐 20, 午餐 30, 午点 10, 晚餐 30):
// ages 3, 4 and 5 (N = 109.5 + 112.5 + 36 = 258 with the age range 3 to 5), and numbers in
// block 2, which that age range hides.
inline const QList<CellEdit> &FixtureAttendance()
{
    static const QList<CellEdit> week{
        {18, 2, "30"}, {18, 4, "32"}, {18, 5, "32"}, {18, 6, "28"},                // 27.2
        {19, 2, "31"}, {19, 3, "5"},  {19, 4, "33"}, {19, 5, "33"}, {19, 6, "30"}, // 28.4, 早点 not included
        {20, 2, "29"}, {20, 4, "30"}, {20, 5, "30"}, {20, 6, "29"},                // 26.5
        {21, 2, "30"}, {21, 4, "31"}, {21, 5, "31"}, {21, 6, "30"},                // 27.4
        {24, 2, "25"}, {24, 4, "25"}, {24, 5, "25"}, {24, 6, "25"},                // 22.5 each day
        {25, 2, "25"}, {25, 4, "25"}, {25, 5, "25"}, {25, 6, "25"},
        {26, 2, "25"}, {26, 4, "25"}, {26, 5, "25"}, {26, 6, "25"},
        {27, 2, "25"}, {27, 4, "25"}, {27, 5, "25"}, {27, 6, "25"},
        {28, 2, "25"}, {28, 4, "25"}, {28, 5, "25"}, {28, 6, "25"},
        {30, 2, "20"}, {30, 4, "20"}, {30, 5, "20"},                               // 12 each day
        {31, 2, "20"}, {31, 4, "20"}, {31, 5, "20"},
        {32, 2, "20"}, {32, 4, "20"}, {32, 5, "20"},
        {12, 2, "100"}, {12, 4, "100"}, {12, 5, "100"}, {12, 6, "100"},            // age 2: 90, hidden
    };
    return week;
}

// The fixture week typed into a grid with the age range 3 to 5.
inline void TypeFixtureAttendance(AttendanceGrid &grid)
{
    grid.setAgeFrom(3);
    grid.setAgeTo(5);
    for (const CellEdit &e : FixtureAttendance())
        grid.editCell(e.row, e.column, QString::fromUtf8(e.text));
}

// The rows of YYbz for the ages 3, 4 and 5 (Chinese DRIs 2013, as shipped in reference/yybz.csv).
inline void InsertFixtureStandards(Database &db)
{
    db.exec(QStringLiteral(
        "insert into YYbz (nl, nlkn, nlkv, dbzn, dbzv, zfn, zfv, tshhwn, tshhwv, ca, fe, zn, se, va, ve, vb1, vb2, vpp, vc) values "
        "(3, 1250, 1200, 30, 30, 48.6, 46.7, 171.9, 165.0, 600, 9, 4.0, 25, 310, 6, 0.6, 0.6, 6, 40), "
        "(4, 1300, 1250, 30, 30, 43.3, 41.7, 178.8, 171.9, 800, 10, 5.5, 30, 360, 7, 0.8, 0.7, 8, 50), "
        "(5, 1400, 1300, 30, 30, 46.7, 43.3, 192.5, 178.8, 800, 10, 5.5, 30, 360, 7, 0.8, 0.7, 8, 50)"));
}

// A database with the fixture foods and the data module on it, behind recording seams.
class GroupDatabase : public ::testing::Test {
protected:
    void SetUp() override { InsertFixtureFoods(t.db()); }

    Database &db() { return t.db(); }
    QList<ConsumptionRecord> stored() { return ConsumptionList::Load(db()); }

    FakeContext fake{programDir()};
    TempDatabase t;
};

// Runs the call and answers the text StopWith showed; empty when it did not stop.
template <typename F>
QString StopText(FakeContext &fake, F &&call)
{
    fake.messages->clear();
    try {
        call();
    } catch (const StopOperation &) {
        return fake.messages->last();
    }
    return {};
}

// A list as comparable texts, one per record: every field of the saved file.
inline QStringList recordTexts(const QList<ConsumptionRecord> &records)
{
    QStringList out;
    for (const ConsumptionRecord &r : records)
        out << QStringList{r.foodid, r.foodname, QString::number(r.sheru), r.price, QString::number(r.zprice), r.id}
                   .join(u'|');
    return out;
}
