/*
 * Tests SaveFood's renumbering of a food across every table that names it, and its rollback on
 * failure. The FoodNumber fixture puts one row naming 045102 and one naming 111101 into each of
 * the nine tables in kNamingTables. SaveFood takes the form texts and the old id and returns how
 * many naming rows were moved to the new id. FoodUsageCount counts the rows naming any of the
 * given ids.
 */
#include "FoodFixture.h"

#include "food/FoodEditing.h"

namespace {

// Every table that names a food, with the field that names it.
const std::pair<const char *, const char *> kNamingTables[] = {
    {"zaocan", "id"},  {"zaodian", "id"}, {"wucan", "id"},          {"wudian", "id"}, {"wancan", "id"},
    {"wandian", "id"}, {"caipu", "id"},   {"MenuTemplate", "foodid"}, {"food", "foodid"},
};

class FoodNumber : public FoodTable {
protected:
    // After the base setup, each meal table and caipu gets one row per food id, and so do
    // MenuTemplate and food. That makes nine rows for each of the two ids.
    void SetUp() override
    {
        FoodTable::SetUp();
        Database &db = t.db();
        for (const char *meal : {"zaocan", "zaodian", "wucan", "wudian", "wancan", "wandian", "caipu"})
            for (const char *id : {"045102", "111101"})
                db.exec(QStringLiteral("insert into %1 (nl, riqi, caiming, pei, zhi, id) values ('3', '星期一', '菜', '料', 100, ?)")
                            .arg(QLatin1String(meal)),
                        {QString::fromLatin1(id)});
        for (const char *id : {"045102", "111101"}) {
            db.exec("insert into MenuTemplate (foodid, foodName, Name, foodgross) values (?, '白菜', '3岁', 0.05)",
                    {QString::fromLatin1(id)});
            db.exec("insert into food (foodid, foodname, price, sheru, Zprice, id) values (?, '白菜', '2元/斤', 300, 6, '0001')",
                    {QString::fromLatin1(id)});
        }
    }

    // Form texts for a cabbage food under the given id, as SaveFood receives them.
    FoodTexts cabbage(const QString &id)
    {
        return {{"foodid", id}, {"foodname", QStringLiteral("白菜")}, {"Spell", "bc"}, {"protein", "1.0"}, {"ca", "100"}};
    }

    // Table and field names are pasted into the SQL text and the id is bound.
    int rowsNaming(const char *table, const char *field, const QString &id)
    {
        return t.db()
            .scalar(QStringLiteral("select count(*) from %1 where %2 = ?").arg(QLatin1String(table), QLatin1String(field)),
                    {id})
            .toInt();
    }
};

TEST_F(FoodNumber, ANewNumberIsCarriedIntoEveryTableThatNamesTheFood)
{
    // The spaces around "  045999 " are trimmed. The return value 9 is one moved row in each of
    // the nine tables.
    EXPECT_EQ(SaveFood(t.db(), cabbage("  045999 "), "045102"), 9);
    for (const auto &[table, field] : kNamingTables) {
        EXPECT_EQ(rowsNaming(table, field, "045999"), 1) << table;
        EXPECT_EQ(rowsNaming(table, field, "045102"), 0) << table;
        EXPECT_EQ(rowsNaming(table, field, "111101"), 1) << table;  // other foods untouched
    }
    EXPECT_EQ(t.db().scalar("select foodname from FoodNutrition where foodid = '045999'").toString(), "白菜");
    EXPECT_FALSE(t.db().scalar("select foodid from FoodNutrition where foodid = '045102'").isValid());
    // All nine rows now name 045999 and none name 045102.
    EXPECT_EQ(FoodUsageCount(t.db(), {"045102"}), 0);
    EXPECT_EQ(FoodUsageCount(t.db(), {"045999"}), 9);

    // Keeping the number touches no other table.
    EXPECT_EQ(SaveFood(t.db(), cabbage("045999"), "045999"), 0);
}

TEST_F(FoodNumber, AFailureOnTheWayLeavesEveryTableAsItWas)
{
    // The last table cannot be written: the food and every row keep the old number.
    t.db().execScript("create trigger refuse before update on food begin select raise(abort, 'refused'); end");
    // The trigger makes the update of food abort with DbError. Afterwards every table still names
    // 045102 once and no 045999 food exists, so the whole change was undone.
    EXPECT_THROW(SaveFood(t.db(), cabbage("045999"), "045102"), DbError);
    for (const auto &[table, field] : kNamingTables)
        EXPECT_EQ(rowsNaming(table, field, "045102"), 1) << table;
    EXPECT_TRUE(t.db().scalar("select foodid from FoodNutrition where foodid = '045102'").isValid());
    EXPECT_FALSE(t.db().scalar("select foodid from FoodNutrition where foodid = '045999'").isValid());
}

}  // namespace
