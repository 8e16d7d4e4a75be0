/*
 * Tests MealList, which holds one meal's rows for a weekday and age group, checks and saves rows
 * into that meal's table, and removes them. The fixture list uses meal 2, whose table is wucan.
 * trySave passes the padded weekday " 星期二 " so the stored riqi shows the trimming. Later tests
 * cover the food picker, loading filtered by day and age with missing foods marked, and database
 * failures that leave the list as it was.
 */
#include "MenuFixture.h"

#include "menu/Meals.h"

namespace {

constexpr int kLunch = 2;

class MealListRows : public MenuDatabase {
protected:
    // Runs a save through the guard; answers whether it went through.
    bool trySave(const MenuRow &row)
    {
        // Stays false when the guard catches a refusal, so the caller learns whether the save went
        // through.
        bool saved = false;
        RunGuarded([&] {
            list.save(t.db(), row, " 星期二 ", "3");
            saved = true;
        });
        return saved;
    }

    MealList list{kLunch};
};

TEST_F(MealListRows, ChecksRefuseARowBeforeAnythingIsWritten)
{
    struct Case {
        MenuRow row;
        const char *message;
    };
    // Each refused row shows exactly one message, and nothing reaches the table or the list.
    const Case cases[] = {
        {Row("", "白菜", 100), "菜谱名不能为空"},
        {Row("   ", "白菜", 100), "菜谱名不能为空"},
        {Row("炒白菜", "", 100, ""), "配料不能为空"},
        {Row("炒白菜", "白菜", std::nullopt), "配料不能为空值"},
        {Row("炒白菜", "白菜", 0), "配料不能为空值"},
        {Row("", "", 0, ""), "菜谱名不能为空"},  // in the order dish, ingredient, amount
    };
    for (const Case &c : cases) {
        fake.messages->clear();
        EXPECT_FALSE(trySave(c.row));
        EXPECT_EQ(fake.messages->texts(), QStringList{QString::fromUtf8(c.message)});
    }
    EXPECT_EQ(count("select count(*) from wucan"), 0);
    EXPECT_TRUE(list.rows().isEmpty());

    // A negative amount is accepted.
    EXPECT_TRUE(trySave(Row("炒白菜", "白菜", -20)));
    EXPECT_EQ(count("select count(*) from wucan where zhi = -20"), 1);
}

TEST_F(MealListRows, SavedRowsCarryTheDayAndTheNextRowTheDishName)
{
    EXPECT_TRUE(list.newRow().dish.isEmpty());
    EXPECT_TRUE(trySave(Row(" 红烧肉 ", "白菜", 250)));
    const Rows stored = t.db().query("select riqi, nl, caiming, pei, zhi, id from wucan");
    ASSERT_EQ(stored.size(), 1);
    // The weekday is stored trimmed and the id is the default from Row().
    EXPECT_EQ(stored.values.at(0),
              (QVector<QVariant>{"星期二", "3", "红烧肉", "白菜", 250.0, "045102"}));
    // The dish is stored trimmed and remembered, so the next new row starts with it.
    EXPECT_EQ(list.rememberedDish(), "红烧肉");
    EXPECT_EQ(list.newRow().dish, "红烧肉");

    // Changing a saved row updates it in place.
    MenuRow changed = list.rows().at(0);
    changed.grams = 300;
    changed.dish = "醋溜白菜";
    // Saving a row already in the list returns 0 here and updates the row without inserting a
    // second one.
    EXPECT_EQ(list.save(t.db(), changed, "星期二", "3"), 0);
    EXPECT_EQ(count("select count(*) from wucan"), 1);
    EXPECT_EQ(t.db().scalar("select zhi from wucan").toDouble(), 300.0);
    EXPECT_EQ(list.rows().size(), 1);
    EXPECT_EQ(list.newRow().dish, "醋溜白菜");
}

TEST_F(MealListRows, ThePickerFillsTheIngredientAndCancellingEmptiesIt)
{
    // Two queued picker answers: a food, then an empty result standing for a cancel.
    fake.picker->results << PickedFood{"111101", "鸡蛋"} << PickedFood{};
    MenuRow row = list.newRow();
    row.dish = "蒸蛋";
    row.grams = 120;
    PickFoodInto(row, nullptr);
    EXPECT_EQ(row.foodId, "111101");
    EXPECT_EQ(row.food, "鸡蛋");
    EXPECT_TRUE(trySave(row));

    PickFoodInto(row, nullptr);
    EXPECT_EQ(fake.picker->calls, 2);
    EXPECT_TRUE(row.foodId.isEmpty());
    EXPECT_TRUE(row.food.isEmpty());
    EXPECT_FALSE(trySave(row));
    EXPECT_EQ(fake.messages->last(), "配料不能为空");
    // The failed save left the earlier stored row untouched.
    EXPECT_EQ(t.db().scalar("select pei from wucan").toString(), "鸡蛋");
}

TEST_F(MealListRows, LoadingShowsOnlyTheDayAndMarksFoodsThatAreGone)
{
    InsertMenuRow(t.db(), "wucan", "星期二", "3", "米饭", "大米", 900, "011201");
    InsertMenuRow(t.db(), "wucan", "星期三", "3", "米饭", "大米", 800, "011201");
    InsertMenuRow(t.db(), "wucan", "星期二", "4", "米饭", "大米", 700, "011201");
    InsertMenuRow(t.db(), "wucan", "星期二", "3", "鱼", "带鱼", 400, "121101");
    InsertMenuRow(t.db(), "zaocan", "星期二", "3", "粥", "大米", 300, "011201");
    // The trailing space in the weekday still matches; rows with another day, age or table stay
    // out, and the rest keep their insertion order.
    list.load(t.db(), "星期二 ", "3");
    ASSERT_EQ(list.rows().size(), 2);
    EXPECT_EQ(list.rows().at(0).grams, 900.0);
    EXPECT_FALSE(list.rows().at(0).foodDeleted);
    EXPECT_EQ(list.rows().at(0).foodText(), "大米");
    // 带鱼's id 121101 is not in the food table, so its text gets the deleted marker.
    EXPECT_TRUE(list.rows().at(1).foodDeleted);
    EXPECT_EQ(list.rows().at(1).foodText(), "带鱼(食物已删除)");

    // Removal deletes only the listed row; of four wucan rows, three remain.
    list.remove(t.db(), 0);
    EXPECT_EQ(list.rows().size(), 1);
    EXPECT_EQ(count("select count(*) from wucan where riqi = '星期二' and nl = '3'"), 1);
    EXPECT_EQ(count("select count(*) from wucan"), 3);
}

TEST_F(MealListRows, AFailingStatementLeavesTheListAsItWas)
{
    InsertMenuRow(t.db(), "wucan", "星期二", "3", "米饭", "大米", 900, "011201");
    list.load(t.db(), "星期二", "3");
    // The triggers make every delete and insert on wucan abort, so both statements below fail.
    t.db().exec("create trigger refuse_delete before delete on wucan begin select raise(abort, 'locked'); end");
    t.db().exec("create trigger refuse_insert before insert on wucan begin select raise(abort, 'locked'); end");
    RunGuarded([&] { list.remove(t.db(), 0); });
    EXPECT_EQ(fake.messages->last(), "删除菜谱时数据库出错！");
    // After the failed delete the list still holds its row.
    EXPECT_EQ(list.rows().size(), 1);
    EXPECT_FALSE(trySave(Row("汤", "白菜", 100)));
    EXPECT_EQ(fake.messages->last(), "保存菜谱时数据库出错！");
    EXPECT_EQ(list.rows().size(), 1);
    EXPECT_EQ(count("select count(*) from wucan"), 1);

    // Meal 3 reads wudian; without that table, loading stops with the message and loaded() stays
    // false.
    t.db().exec("drop table wudian");
    MealList snack(3);
    RunGuarded([&] { snack.load(t.db(), "星期二", "3"); });
    EXPECT_EQ(fake.messages->last(), "打开午点表出错，请再查");
    EXPECT_FALSE(snack.loaded());
}

}  // namespace
