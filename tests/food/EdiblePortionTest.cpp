// 食部 is the edible share of a food in per cent: 0 to 100.
#include "FoodFixture.h"

#include "data/NumberText.h"
#include "food/TmainenanceFrm.h"
#include "output/DetailToolBar.h"

#include <QLineEdit>
#include <QToolButton>
#include <QTabWidget>

namespace {

// One text typed into 食部 and whether saving it must succeed.
struct PortionCase {
    const char *typed;
    bool accepted;
};

// Runs on the FoodTable fixture, which supplies the database t and the recording fake, once for
// each PortionCase below.
class EdiblePortion : public FoodTable, public ::testing::WithParamInterface<PortionCase> {};

// Modifies the current food, types the case's text into 食部, moves focus to 钙 and saves. The test
// then compares messages, edit state, focus and the stored value.
TEST_P(EdiblePortion, OnlyAPercentageIsStored)
{
    const PortionCase c = GetParam();
    TmainenanceFrm w;
    w.show();
    fake.messages->clear();
    w.pages()->setCurrentIndex(1);
    w.toolBar()->modifyButton()->click();  // the current food: 01 特一粉
    w.field("foodish")->setText(QString::fromUtf8(c.typed));
    w.field("ca")->setFocus();
    w.toolBar()->saveButton()->click();

    const QVariant stored = t.db().scalar("select foodish from FoodNutrition where foodid = '01'");
    if (c.accepted) {
        EXPECT_TRUE(fake.messages->texts().isEmpty()) << c.typed;
        EXPECT_EQ(w.editState(), EditState::Browsing) << c.typed;
        // Empty text parses to no number and must be stored as NULL. Any other accepted text is
        // stored as the parsed number, e.g. "87.5" as 87.5.
        if (const auto typed = ParseNumber(QString::fromUtf8(c.typed)))
            EXPECT_DOUBLE_EQ(stored.toDouble(), *typed) << c.typed;
        else
            EXPECT_TRUE(stored.isNull()) << c.typed;
    } else {
        // A refused value such as "100.01" or "-5" shows exactly this message. The form stays in
        // Modifying with focus back on 食部.
        EXPECT_EQ(fake.messages->texts(), QStringList{"食部是可食部分的百分比，必须在0至100之间!"}) << c.typed;
        EXPECT_EQ(w.editState(), EditState::Modifying) << c.typed;
        EXPECT_EQ(w.focusWidget(), w.field("foodish")) << c.typed;
        EXPECT_FALSE(stored.isValid() && !stored.isNull()) << c.typed;  // 特一粉 keeps its empty 食部
    }
}

// 0 and 100 are the accepted bounds; 100.01 just above is refused, and empty text is allowed.
INSTANTIATE_TEST_SUITE_P(Typed, EdiblePortion,
                         ::testing::Values(PortionCase{"150", false}, PortionCase{"100.01", false},
                                           PortionCase{"1000", false}, PortionCase{"-5", false},
                                           PortionCase{"100", true}, PortionCase{"0", true},
                                           PortionCase{"87.5", true}, PortionCase{"", true}));

}  // namespace
