/*
 * Checks how typed food entries become rows of the food table. It covers the checks while typing,
 * the order in which adding refuses bad input, and the conversion of amounts and prices by unit.
 * It also covers change, delete, and loading a record back into the entry boxes. Database tests
 * run on a GroupDatabase holding the fixture foods, read results back through stored() or
 * column(), and capture each refusal's message with StopText.
 */
#include "GroupFixture.h"

#include "analysis/ConsumptionEntry.h"
#include "analysis/ConsumptionList.h"

namespace {

// unit is an index into AmountUnits; the cases below bear out 0 as 公斤, 1 as 斤, 2 as 两 and 3 as 克.
ConsumptionEntryTexts entry(const char *name, const char *amount, const char *price, int unit = 0)
{
    return {QString::fromUtf8(name), QString::fromUtf8(amount), QString::fromUtf8(price), unit};
}

class Consumption : public GroupDatabase {
protected:
    // Ordering by rowid keeps the rows in the order they were added, so expected lists follow the
    // calls.
    QStringList column(const QString &field)
    {
        return ColumnValues(db().query(QStringLiteral("select %1 from food order by rowid").arg(field)), field);
    }
};

TEST(ConsumptionTyping, TheBoxesKeepTwoDecimalsAndRefuseHugeNumbers)
{
    struct Case {
        EntryBox box;
        const char *typed, *kept, *message;
    };
    // A third decimal or a second point is cut off with a message. Above 100000 the text is kept
    // but a message is given. Exactly 100000, a lone point or an empty box pass without one.
    const QList<Case> cases{
        {EntryBox::Amount, "1.234", "1.23", "小数点最多保留两位"},
        {EntryBox::Price, "1.2.3", "1.2.", "小数点最多保留两位"},
        {EntryBox::Amount, "100000.5", "100000.5", "输入摄入量太大"},
        {EntryBox::Price, "100001", "100001", "输入单价太大"},
        {EntryBox::Amount, "100000", "100000", ""},
        {EntryBox::Amount, ".", ".", ""},  // a number on its way; "增加" judges it
        {EntryBox::Price, "12.5", "12.5", ""},
        {EntryBox::Price, "", "", ""},
    };
    for (const Case &c : cases) {
        const TypedNumberCheck r = CheckTypedNumber(c.box, QString::fromUtf8(c.typed));
        EXPECT_EQ(r.text, QString::fromUtf8(c.kept)) << c.typed;
        EXPECT_EQ(r.message, QString::fromUtf8(c.message)) << c.typed;
    }
}

TEST_F(Consumption, AddIsRefusedInTheOrderOfItsChecks)
{
    struct Case {
        ConsumptionEntryTexts texts;
        std::optional<double> persons;
        const char *message;
    };
    // Persons of 0 is refused before anything else, even an empty name. A blank name counts as
    // empty, while a name with an inner space is looked up as typed and not found. Amount checks
    // come before price checks, and nullopt persons skips the first check.
    const QList<Case> cases{
        {entry("", "", ""), 0.0, "折合人数不能为0"},
        {entry("", "", ""), 258.0, "食物名称不能为空"},
        {entry("  ", "2", "3"), 258.0, "食物名称不能为空"},
        {entry("牛奶", "", "3"), 258.0, "摄入量不能为空"},
        {entry("牛奶", ".", "3"), 258.0, "摄入量必须是不小于0的数字"},
        {entry("牛奶", "-2", "3"), 258.0, "摄入量必须是不小于0的数字"},
        {entry("牛奶", "100000.01", ""), 258.0, "摄入量太大"},
        {entry("牛奶", "2", "."), 258.0, "单价必须是不小于0的数字"},
        {entry("牛奶", "2", "100000.5"), 258.0, "输入单价太大"},
        {entry("牛 奶", "2", "3"), 258.0, "食物库中无此名称"},
        {entry("", "2", "3"), std::nullopt, "食物名称不能为空"},  // change, individual: no persons check
    };
    for (const Case &c : cases)
        EXPECT_EQ(StopText(fake, [&] { AddConsumption(db(), c.texts, c.persons); }), QString::fromUtf8(c.message))
            << c.texts.name.toStdString() << " " << c.texts.amount.toStdString();
    // No refused add leaves a row behind.
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(Consumption, RecordsCarryGramsPriceTextAndTotal)
{
    struct Case {
        ConsumptionEntryTexts texts;
        const char *foodid;
        double sheru;
        const char *price;
        double zprice;
    };
    // Grams are the amount times the unit's grams (2 斤 → 1000, 0.29 两 → 14.5). The price text
    // joins the trimmed price, 0 when empty, with the unit's label. The total is amount × price in
    // that unit (0.29 × 0.35 = 0.1015). Names are trimmed and ids count up from 0001.
    const QList<Case> cases{
        {entry("黄豆", "2", "3", 1), "031201", 1000, "3元/斤", 6},
        {entry(" 牛奶 ", "12", "", 0), "101101", 12000, "0元/公斤", 0},
        {entry("鸡蛋", "0.29", "0.35", 2), "111101", 14.5, "0.35元/两", 0.1015},
        {entry("猪肝", "12", " 1.5 ", 2), "081501", 600, "1.5元/两", 18},
        {entry("花生油", "900", "0.02", 3), "191001", 900, "0.02元/克", 18},
    };
    for (const Case &c : cases)
        AddConsumption(db(), c.texts, 258.0);
    const QList<ConsumptionRecord> list = stored();
    ASSERT_EQ(list.size(), cases.size());
    for (int i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(list[i].foodid, QString::fromUtf8(cases[i].foodid));
        EXPECT_EQ(list[i].foodname, cases[i].texts.name.trimmed());
        EXPECT_EQ(list[i].sheru, cases[i].sheru) << i;
        EXPECT_EQ(list[i].price, QString::fromUtf8(cases[i].price));
        EXPECT_EQ(list[i].zprice, cases[i].zprice) << i;
        EXPECT_EQ(list[i].id, QString::number(i + 1).rightJustified(4, u'0'));
    }
    EXPECT_DOUBLE_EQ(ConsumptionList::PriceTotal(db()), 6 + 0 + 0.1015 + 18 + 18);
}

TEST_F(Consumption, ChangeRewritesTheRowAndKeepsItsId)
{
    AddConsumption(db(), entry("黄豆", "2", "3", 1), 258.0);
    AddConsumption(db(), entry("牛奶", "12", "4"), 258.0);
    const qint64 milk = stored().at(1).rowId;

    // The refused change leaves the row alone; the accepted one rewrites food, grams, price and
    // total but keeps id 0002.
    EXPECT_EQ(StopText(fake, [&] { ChangeConsumption(db(), milk, entry("牛奶", "", "4")); }), "摄入量不能为空");
    ChangeConsumption(db(), milk, entry("鸡蛋", "5", "2.5", 1));
    EXPECT_EQ(column("foodid"), QStringList({"031201", "111101"}));
    EXPECT_EQ(column("sheru"), QStringList({"1000", "2500"}));
    EXPECT_EQ(column("price"), QStringList({"3元/斤", "2.5元/斤"}));
    EXPECT_EQ(column("Zprice"), QStringList({"6", "12.5"}));
    EXPECT_EQ(column("id"), QStringList({"0001", "0002"}));
}

TEST_F(Consumption, DeleteTakesTheSelectedRowsAllOrNone)
{
    for (const char *name : {"小麦粉", "黄豆", "牛奶", "鸡蛋", "苹果"})
        AddConsumption(db(), entry(name, "1", "2"), 258.0);
    QList<qint64> rows;
    for (const ConsumptionRecord &r : stored())
        rows << r.rowId;

    fake.messages->answers = {false};
    // Answering no deletes nothing, and an empty selection also answers false.
    EXPECT_FALSE(ConsumptionList::RemoveConfirmed(db(), {rows[0]}));
    EXPECT_EQ(fake.messages->last(), "确认要注销所选中的项吗");
    EXPECT_FALSE(ConsumptionList::RemoveConfirmed(db(), {}));
    EXPECT_EQ(stored().size(), 5);

    // The trigger aborts only the delete of 0004, yet the two-row delete fails as a whole and 0002
    // stays too.
    db().execScript(QStringLiteral("create trigger keep_egg before delete on food when old.id = '0004' "
                                   "begin select raise(abort, 'kept'); end"));
    fake.messages->answers = {true};
    EXPECT_EQ(StopText(fake, [&] { ConsumptionList::RemoveConfirmed(db(), {rows[1], rows[3]}); }),
              "查询数据库出错！");
    EXPECT_EQ(stored().size(), 5);
    db().execScript(QStringLiteral("drop trigger keep_egg"));

    fake.messages->answers = {true};
    EXPECT_TRUE(ConsumptionList::RemoveConfirmed(db(), {rows[0], rows[2], rows[4]}));
    EXPECT_EQ(column("foodname"), QStringList({"黄豆", "鸡蛋"}));
    // The next id is 0005 although only two rows remain, one above the highest id left, 0004.
    EXPECT_EQ(AddConsumption(db(), entry("苹果", "1", ""), 258.0).id, "0005");
}

TEST(ConsumptionChange, ARowLoadsBackIntoTheEntryFrame)
{
    struct Case {
        const char *price;
        double sheru;
        const char *priceBox;
        std::optional<int> unit;
        const char *amount;
    };
    // The price box takes the number before the 元/ label, and the unit takes that label's index.
    // The amount is grams divided back by the unit, so 1230 g in 公斤 gives 1.23. An unknown label
    // leaves unit and amount empty, and a price without 元 empties the price box too.
    const QList<Case> cases{
        {"2.5元/两", 250, "2.5", 2, "5"},
        {"3元/公斤", 1230, "3", 0, "1.23"},
        {"0元/克", 7, "0", 3, "7"},
        {"3元/斤", 1000, "3", 1, "2"},
        {"4元/kg", 500, "4", std::nullopt, ""},
        {"5", 500, "", std::nullopt, ""},
    };
    for (const Case &c : cases) {
        ConsumptionRecord r;
        r.foodname = QStringLiteral("牛奶");
        r.price = QString::fromUtf8(c.price);
        r.sheru = c.sheru;
        const ChangeLoad load = LoadForChange(r);
        EXPECT_EQ(load.name, "牛奶");
        EXPECT_EQ(load.price, QString::fromUtf8(c.priceBox)) << c.price;
        EXPECT_EQ(load.unit, c.unit) << c.price;
        EXPECT_EQ(load.amount, QString::fromUtf8(c.amount)) << c.price;
    }
    EXPECT_EQ(AmountUnits().at(0).name, "公斤");
    EXPECT_EQ(AmountUnits().at(2).priceLabel, "元/两");
}

}  // namespace
