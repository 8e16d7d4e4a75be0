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
        CurrentOperator() = LoggedInOperator{};
        CurrentOperator().name = QStringLiteral("管理员");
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
    ConnectRegradeButton(w);
    w.show();
    ASSERT_TRUE(w.regradeButton()->isVisible());
    ASSERT_TRUE(w.regradeButton()->isEnabled());
    w.regradeButton()->click();
    EXPECT_EQ(marker(), QStringLiteral("200"));
    EXPECT_FALSE(w.regradeButton()->isVisible());
    ASSERT_FALSE(fake.messages->boxes.isEmpty());
    EXPECT_TRUE(fake.messages->boxes.first().text.startsWith(QStringLiteral("升级优化完毕")));

    TMainxifrm again;
    again.show();
    EXPECT_FALSE(again.regradeButton()->isVisible());
}

TEST_F(RegradeButton, AFailedRunLeavesTheButtonVisible)
{
    TMainxifrm w;
    ConnectRegradeButton(w);
    w.show();
    data.db().execScript(QStringLiteral("update TGFY set age='0310';"
                                        "create trigger boom before update on TGFY begin select raise(abort, 'boom'); end"));
    w.regradeButton()->click();
    EXPECT_EQ(fake.messages->texts(), QStringList{QStringLiteral("更新幼儿信息时数据库出错！")});
    EXPECT_TRUE(w.regradeButton()->isVisible());
    EXPECT_EQ(marker(), QStringLiteral("100"));
}
