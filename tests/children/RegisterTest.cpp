/*
 * Checks the class catalogue and the register functions against the ChildrenDb fixture's database,
 * without any window. Rows go in through addAll or add as number, name, class, sex, birth date and
 * an optional status. The fixture's where helper reads a row back as "class/status", or "-" once
 * the row is gone. RunRegisterQuery, ResetPromotedChildren, NextChildNumber, DeleteRows and
 * FindSaveProblem are called directly, and any message box they raise is collected in
 * fake.messages.
 */
#include "ChildrenFixture.h"

#include "children/ChildRegister.h"
#include "children/ClassCategories.h"
#include "data/Guard.h"
#include "data/Messages.h"

namespace {

TEST(ClassCategories, FortyFourClassesInGradeOrderAndPromotionKeepsTheSuffix)
{
    // The checks put 托班, 托1 and 托2 at indexes 0 to 2, 小班 at 11 and 大10 last, so a whole-grade
    // entry comes before its numbered classes.
    const QStringList &all = ClassCategories::All();
    ASSERT_EQ(all.size(), 44);
    EXPECT_EQ(all.mid(0, 3), (QStringList{"托班", "托1", "托2"}));
    EXPECT_EQ(all.at(11), QStringLiteral("小班"));
    EXPECT_EQ(all.last(), QStringLiteral("大10"));
    // Promotion moves a class to the next grade and keeps its suffix: 托7 becomes 小7 and 小10
    // becomes 中10. The top grade (大班, 大1), a name outside the list (小11) and the empty string all
    // promote to an empty string.
    const QList<std::pair<QString, QString>> promotions{
        {"托班", "小班"}, {"托7", "小7"}, {"小10", "中10"}, {"中10", "大10"}, {"大班", ""}, {"大1", ""}, {"小11", ""}, {"", ""}};
    for (const auto &[from, to] : promotions)
        EXPECT_EQ(ClassCategories::Promoted(from), to) << from.toStdString();
    // FilterPattern gives a LIKE pattern: 全部 becomes % and matches everything, a whole grade such
    // as 中班 becomes the prefix 中%, and a single class such as 中1 is matched exactly.
    const QList<std::pair<QString, QString>> filters{
        {"全部", "%"}, {"中班", "中%"}, {"托班", "托%"}, {"中1", "中1"}, {"大10", "大10"}};
    for (const auto &[choice, pattern] : filters)
        EXPECT_EQ(ClassCategories::FilterPattern(choice), pattern) << choice.toStdString();
}

class RegisterQuery : public ChildrenDb {
protected:
    void SetUp() override
    {
        // 0005 has status 2 and 0008 has status 3, and the default filter leaves both out. 0006's
        // birth date is stored with a time of day.
        addAll({{"0001", "张三", "中班", "男", "2020-03-01"},
                {"0002", "张三丰", "中1", "男", "2020-05-01"},
                {"0003", "李四", "中10", "女", "2019-09-01"},
                {"0004", "王五", "小3", "女", "2021-01-10"},
                {"0005", "赵六", "大2", "男", "2018-07-07", 2},
                {"0006", "张三", "托班", "女", "2022-02-02 00:00:00"},
                {"0007", "O'Brien", "小3", "男", "2021-04-04"},
                {"0008", "钱七", "中2", "男", "2020-06-06", 3}});
    }

    // Turns on only the birth-date range and passes both ISO dates as given, so a reversed pair
    // reaches the query unchanged.
    static RegisterFilter range(const char *from, const char *to)
    {
        RegisterFilter f;
        f.birthRange = true;
        f.birthFrom = QDate::fromString(QString::fromUtf8(from), Qt::ISODate);
        f.birthTo = QDate::fromString(QString::fromUtf8(to), Qt::ISODate);
        return f;
    }
};

TEST_F(RegisterQuery, EachFilterSelectsExactlyItsChildren)
{
    auto with = [](auto change) {
        RegisterFilter f;
        change(f);
        return f;
    };
    // Expected numbers are in register order. Because the default filter drops status 3, 0008 is
    // missing from the 中班, boys and 2020 cases even though its class, sex and birth date match. A
    // name is matched exactly after trimming unless it holds %, which then acts as a wildcard: 张三
    // finds 0001 and 0006 but not 张三丰. A range whose two ends are the same date still selects
    // 0006, whose stored value carries 00:00:00.
    const struct {
        const char *what;
        RegisterFilter filter;
        QStringList expected;
    } cases[] = {
        {"default", RegisterFilter{}, {"0001", "0002", "0003", "0004", "0006", "0007"}},
        {"left", with([](RegisterFilter &f) { f.status = 2; }), {"0005"}},
        {"exact name", with([](RegisterFilter &f) { f.name = "张三"; }), {"0001", "0006"}},
        {"name typed with spaces", with([](RegisterFilter &f) { f.name = " 张三 "; }), {"0001", "0006"}},
        {"name with %", with([](RegisterFilter &f) { f.name = "张三%"; }), {"0001", "0002", "0006"}},
        {"quote in a name", with([](RegisterFilter &f) { f.name = "O'Brien"; }), {"0007"}},
        {"whole grade", with([](RegisterFilter &f) { f.classChoice = "中班"; }), {"0001", "0002", "0003"}},
        {"one class", with([](RegisterFilter &f) { f.classChoice = "中1"; }), {"0002"}},
        {"only boys", with([](RegisterFilter &f) { f.female = false; }), {"0001", "0002", "0007"}},
        {"only girls", with([](RegisterFilter &f) { f.male = false; }), {"0003", "0004", "0006"}},
        {"birth range", range("2020-01-01", "2020-12-31"), {"0001", "0002"}},
        {"equal dates", range("2020-05-01", "2020-05-01"), {"0002"}},
        {"stored with a time", range("2022-02-02", "2022-02-02"), {"0006"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(numbers(RunRegisterQuery(t.db(), c.filter)), c.expected) << c.what;
    // None of the filters in the table raises a message box.
    EXPECT_TRUE(fake.messages->texts().isEmpty());
}

TEST_F(RegisterQuery, AReversedBirthRangeIsRefusedBeforeAnyQuery)
{
    // ran stays false only if RunRegisterQuery leaves through the guard instead of returning,
    // after showing the refusal.
    bool ran = false;
    RunGuarded([&] {
        RunRegisterQuery(t.db(), range("2020-12-31", "2020-01-01"));
        ran = true;
    });
    EXPECT_FALSE(ran);
    EXPECT_EQ(fake.messages->texts(), QStringList{"初始时间不能大于截止时间！"});
}

TEST_F(RegisterQuery, ResettingPromotionMarksAndTheListAfterDeleting)
{
    // ResetPromotedChildren turns 0008's status 3 into 1, so the kindergarten list now includes
    // 0008, while 0005 with status 2 stays out.
    ResetPromotedChildren(t.db());
    EXPECT_EQ(where("0008"), QStringLiteral("中2/1"));
    EXPECT_EQ(numbers(LoadChildrenInKindergarten(t.db())),
              (QStringList{"0001", "0002", "0003", "0004", "0006", "0007", "0008"}));
}

class NextNumber : public ChildrenDb {};

TEST_F(NextNumber, LargestNumberOverRegisterAndExaminationsPlusOne)
{
    // The result is padded to four digits. The largest of 0099 and 100 is 100, so the next number
    // is 101, written as 0101. An examination row with 0007 beats the register's 0003 and gives
    // 0008, and empty tables give 0001.
    const struct {
        QStringList children, examinations;
        const char *expected;
    } cases[] = {
        {{}, {}, "0001"},
        {{"0041"}, {}, "0042"},
        {{"0099", "100"}, {}, "0101"},
        {{"0003"}, {"0003", "0007"}, "0008"},
    };
    for (const auto &c : cases) {
        // Both tables are emptied before each case because all the cases share one database.
        t.db().exec(QStringLiteral("delete from StudentInfo"));
        t.db().exec(QStringLiteral("delete from TGFY"));
        for (const QString &n : c.children)
            add({n, "甲", "小班"});
        for (const QString &n : c.examinations)
            t.db().exec(QStringLiteral("insert into TGFY (编号, TJRQ) values (?, '2025-01-01')"), {n});
        EXPECT_EQ(NextChildNumber(t.db()), QString::fromUtf8(c.expected)) << c.children.join(',').toStdString();
    }
}

TEST_F(NextNumber, ADeletedChildsNumberIsNotGivenOutAgainWhileItsExaminationsStay)
{
    add({"0006", "甲", "小班"});
    const qint64 iuk = add({"0007", "乙", "小班"});
    t.db().exec(QStringLiteral("insert into TGFY (编号, TJRQ) values ('0007', '2025-01-01')"));
    // The answer is queued before DeleteRows asks for confirmation; true stands for the operator
    // agreeing.
    fake.messages->answers = {true};
    EXPECT_TRUE(DeleteRows(t.db(), {iuk}, QStringLiteral("删除吗"), ChildRowDeletion()));
    // The child row is gone but its TGFY row remains, and NextChildNumber still counts it, so 0007
    // is not handed out again.
    EXPECT_EQ(where("0007"), QStringLiteral("-"));
    EXPECT_EQ(t.db().scalar(QStringLiteral("select count(*) from TGFY where 编号='0007'")).toInt(), 1);
    EXPECT_EQ(NextChildNumber(t.db()), QStringLiteral("0008"));
}

TEST(SavingChecks, FirstProblemInCheckOrder)
{
    // A fixed today keeps the date rules independent of the clock.
    const QDate today(2026, 3, 7);
    ChildRecord ok;
    ok.number = "0001";
    ok.name = "张三";
    ok.className = "小班";
    ok.birthDate = QDate(2022, 3, 7);
    ok.entryDate = QDate(2025, 9, 1);
    auto with = [&](auto change) {
        ChildRecord r = ok;
        change(r);
        return r;
    };
    // Only the first problem is reported. With class, name and number all cleared, the class
    // message wins, so the class is checked first. Whitespace-only text counts as empty. Both date
    // limits are inclusive: a birth date equal to the entry date, or both equal to today, saves.
    // In the after-today case the entry date is later still, so only the today rule is broken.
    const struct {
        ChildRecord record;
        const char *message;  // nullptr: saved
    } cases[] = {
        {ok, nullptr},
        {with([](ChildRecord &r) { r.className = " "; }), "班级类别不能为空!"},
        {with([](ChildRecord &r) { r.name = "  "; }), "幼儿姓名不能为空"},
        {with([](ChildRecord &r) { r.number.clear(); }), "幼儿编号不能为空"},
        {with([](ChildRecord &r) { r.className.clear(), r.name.clear(), r.number.clear(); }), "班级类别不能为空!"},
        {with([](ChildRecord &r) { r.birthDate = QDate(2026, 3, 8), r.entryDate = QDate(2026, 3, 9); }),
         "出生年月不能晚于今天！"},
        {with([](ChildRecord &r) { r.birthDate = QDate(2025, 9, 2); }), "出生年月不能晚于入园日期！"},
        {with([](ChildRecord &r) { r.birthDate = r.entryDate; }), nullptr},
        {with([&](ChildRecord &r) { r.birthDate = today, r.entryDate = today; }), nullptr},
    };
    for (const auto &c : cases) {
        const auto problem = FindSaveProblem(c.record, today);
        // QString::fromUtf8 of a null pointer gives an empty string, which matches QString() for
        // the cases that save.
        EXPECT_EQ(problem ? problem->message : QString(), QString::fromUtf8(c.message));
    }
}

}  // namespace
