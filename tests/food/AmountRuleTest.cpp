#include "food/AmountRule.h"

#include <gtest/gtest.h>

TEST(AmountRule, ValuePerHundredGramsOfEdiblePortionTimesEdibleShareAndGrams)
{
    struct Case {
        double value, edible, grams, expected;
    };
    const Case cases[] = {
        {100, 100, 100, 100},    // whole food, 100 g
        {361, 100, 50, 180.5},   // rice: half of the value
        {139, 87, 200, 241.86},  // eggs: 87 % edible
        {51, 63, 150, 48.195},   // fish: 63 % edible
        {20, 0, 300, 0},         // nothing edible
        {20, 80, 0, 0},          // no amount
    };
    for (const Case &c : cases)
        EXPECT_NEAR(SuppliedAmount(c.value, c.edible, c.grams), c.expected, 1e-9)
            << c.value << " × " << c.edible << "% × " << c.grams << " g";
}
