/*
 * InsertMenuRow writes one row into any meal table given by name. Row builds a MenuRow with a
 * default food id. MenuDatabase seeds a new TempDatabase for each test. foodish is the edible
 * percentage that evaluation multiplies in, and nutrients are per 100 g.
 */
#pragma once
// A fresh database with three foods, the standards of ages 2 and 3 and the head counts,
// for the menu logic.
#include "data/Guard.h"
#include "food/FoodFixture.h"
#include "menu/MealList.h"
#include "support/FakeContext.h"
#include "support/TempDatabase.h"
#include "support/TestDirs.h"

#include <gtest/gtest.h>

inline void InsertMenuRow(Database &db, const QString &table, const QString &weekday, const QString &age,
                          const QString &dish, const QString &food, double grams, const QString &id)
{
    // Only the table name is put into the SQL text; all values are bound.
    db.exec(QStringLiteral("insert into %1 (riqi, nl, caiming, pei, zhi, id) values (?, ?, ?, ?, ?, ?)").arg(table),
            {weekday, age, dish, food, grams, id});
}

// The default id 045102 is 白菜 in the seeded foods.
inline MenuRow Row(const QString &dish, const QString &food, std::optional<double> grams, const QString &id = "045102")
{
    MenuRow r;
    r.dish = dish;
    r.food = food;
    r.grams = grams;
    r.foodId = id;
    return r;
}

class MenuDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        Database &db = t.db();
        InsertFood(db, "011201", "大米", "dm",
                   {{"foodish", 100.0}, {"energy", 346.0}, {"protein", 7.4}, {"ca", 13.0}, {"vita", QVariant()}});
        InsertFood(db, "045102", "白菜", "bc",
                   {{"foodish", 80.0}, {"energy", 18.0}, {"protein", 1.5}, {"ca", 50.0}, {"vita", 20.0}});
        InsertFood(db, "111101", "鸡蛋", "jd",
                   {{"foodish", 88.0}, {"energy", 144.0}, {"protein", 13.3}, {"ca", 56.0}, {"vita", 234.0}});
        db.exec("insert into YYbz (nl, nlkn, nlkv, dbzn, dbzv, ca, va) values (2, 1100, 1000, 25, 25, 600, 310)");
        db.exec("insert into YYbz (nl, nlkn, nlkv, dbzn, dbzv, ca, va) values (3, 1250, 1200, 30, 30, 600, 310)");
        // Every age row starts at 0/0, so each test sets the counts it needs.
        for (const char *age : {"2", "3", "4", "5", "6"})
            db.exec("insert into renshu (nl, nan, nv) values (?, 0, 0)", {QString::fromUtf8(age)});
    }

    int count(const QString &sql) { return t.db().scalar(sql).toInt(); }

    // fake is declared before t, so it is built first and destroyed after the database.
    FakeContext fake{programDir()};
    TempDatabase t;
};
