/*
 * Tests of the regrade button on the main window, whose visibility follows the value b in table
 * cood. A completed run sets that value to "200" and hides the button in this window and in later
 * ones. A failed run keeps both the value and the button. For a database from an earlier version
 * that lacks the z-score fields, showing a window is expected to reset the value, so the run is
 * offered again until it completes.
 */
#include "app/Operators.h"
#include "app/RegradeButton.h"
#include "app/TMainxifrm.h"
#include "support/FakeContext.h"
#include "support/TempDatabase.h"
#include "support/TestDirs.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class RegradeButton : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Resets the process-wide login so no earlier test's operator carries over.
        CurrentOperator() = LoggedInOperator{};
        CurrentOperator().name = QStringLiteral("管理员");
        // The value "100" means not yet regraded, and the TGFY row gives the run one examination
        // to grade.
        data.db().exec(QStringLiteral("insert into cood (b) values ('100')"));
        data.db().exec(QStringLiteral("insert into TGFY (编号, TJRQ, SG, TZ) values ('0001', '2024-01-10', 103.5, 16)"));
    }
    QString marker() { return data.db().scalar(QStringLiteral("select b from cood")).toString(); }

    FakeContext fake{programDir()};
    TempDatabase data;
};

}  // namespace

TEST_F(RegradeButton, ACompleteRunHidesTheButtonForGood)
{
    TMainxifrm w;
    // This connects the button's click to the run; showing the window alone decides whether the
    // button appears.
    ConnectRegradeButton(w);
    w.show();
    ASSERT_TRUE(w.regradeButton()->isVisible());
    ASSERT_TRUE(w.regradeButton()->isEnabled());
    w.regradeButton()->click();
    EXPECT_EQ(marker(), QStringLiteral("200"));
    EXPECT_FALSE(w.regradeButton()->isVisible());
    ASSERT_FALSE(fake.messages->boxes.isEmpty());
    EXPECT_TRUE(fake.messages->boxes.first().text.startsWith(QStringLiteral("升级优化完毕")));

    // The new window is not connected, so only the stored value keeps the button hidden.
    TMainxifrm again;
    again.show();
    EXPECT_FALSE(again.regradeButton()->isVisible());
}

TEST_F(RegradeButton, AFailedRunLeavesTheButtonVisible)
{
    TMainxifrm w;
    ConnectRegradeButton(w);
    w.show();
    // The update runs before the trigger exists. The trigger then aborts every later update of
    // TGFY, so the run fails when writing its results.
    data.db().execScript(QStringLiteral("update TGFY set age='0310';"
                                        "create trigger boom before update on TGFY begin select raise(abort, 'boom'); end"));
    w.regradeButton()->click();
    EXPECT_EQ(fake.messages->texts(), QStringList{QStringLiteral("更新幼儿信息时数据库出错！")});
    EXPECT_TRUE(w.regradeButton()->isVisible());
    // The value is unchanged, so the next start would offer the run again.
    EXPECT_EQ(marker(), QStringLiteral("100"));
}

TEST(RegradeButtonOlderDatabase, AddedZScoreFieldsShowTheButtonUntilTheExaminationsAreGradedAgain)
{
    CurrentOperator() = LoggedInOperator{};
    FakeContext fake{programDir()};
    TempDatabase data;
    Database &db = data.db();
    // Graded and marked "200" by an earlier version that had no z-score fields.
    db.execScript(QStringLiteral(
        "drop table TGFY;"
        "create table TGFY (编号 TEXT, TJRQ TEXT, TZ REAL, SG REAL, XSS INTEGER, SGPJ TEXT, TZPJ TEXT, NLSG TEXT,"
        " NLTZ TEXT, SGTZ TEXT, XSZPJ TEXT, age TEXT, bz TEXT, tjdw TEXT, id INTEGER PRIMARY KEY AUTOINCREMENT);"
        "insert into TGFY (编号, TJRQ, TZ, SG, XSS, age) values ('0001', '2024-01-10', 16.2, 103.5, 120, '0310');"
        "insert into StudentInfo (编号, 幼儿姓名, 性别, 出生年月, 状态) values ('0001', '小明', '男', '2020-03-15', 1);"
        "insert into cood (b) values ('200');"));
    const auto marker = [&] { return db.scalar(QStringLiteral("select b from cood")).toString(); };

    {
        TMainxifrm w;
        ConnectRegradeButton(w);
        w.show();
        // Showing the window finds the missing fields, and the stored "200" no longer holds.
        EXPECT_TRUE(w.regradeButton()->isVisible());
        EXPECT_NE(marker(), QStringLiteral("200"));
        // The added field stays empty until the examinations are graded again.
        EXPECT_TRUE(db.scalar(QStringLiteral("select ZNLSG from TGFY")).isNull());
    }
    {
        TMainxifrm w;  // the next start still offers the run
        ConnectRegradeButton(w);
        w.show();
        ASSERT_TRUE(w.regradeButton()->isVisible());
        w.regradeButton()->click();
        EXPECT_FALSE(w.regradeButton()->isVisible());
    }
    // The completed run writes "200" back and fills all three fields of the row.
    EXPECT_EQ(marker(), QStringLiteral("200"));
    for (const char *z : {"ZNLSG", "ZNLTZ", "ZSGTZ"})
        EXPECT_FALSE(db.scalar(QStringLiteral("select %1 from TGFY").arg(QLatin1String(z))).isNull()) << z;
    TMainxifrm again;
    again.show();
    EXPECT_FALSE(again.regradeButton()->isVisible());
}
