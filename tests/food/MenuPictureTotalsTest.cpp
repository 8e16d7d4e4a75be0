// The totals of the recommended-menu pictures count only the edible part of what is
// bought: the model days read from small tables supply what was worked out by hand.
#include "food/MenuPicture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void Write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(MenuPictureTotals, CountTheEdibleShareOfEachFood)
{
    QTemporaryDir ref;
    const QByteArray columns = "foodid,foodname,foodish,energy,protein\n";
    Write(ref.filePath("food_composition.csv"), columns + "012101,粳米,100,345,7.7\n"
                                                          "111101,鸡蛋,87,139,13.1\n"
                                                          "121101,草鱼,58,113,16.6\n");
    Write(ref.filePath("food_supplement.csv"), columns);
    Write(ref.filePath("menu_template.csv"), "Name,foodid,foodName,foodgross\n"
                                             "3岁,012101,粳米,0.1\n"
                                             "3岁,111101,鸡蛋,0.05\n"
                                             "3岁,121101,草鱼,0.1\n");
    const auto days = ReadTemplateDays(ref.path());
    const QList<TemplateFood> foods = days.value("3岁");
    ASSERT_EQ(foods.size(), 3);

    // By hand: rice 345 kcal and 7.7 g whole; 50 g of eggs at 87 % give 60.465 kcal and
    // 5.6985 g; 100 g of fish at 58 % give 65.54 kcal and 9.628 g (the whole weights would
    // give 69.5 kcal and 6.55 g, 113 kcal and 16.6 g).
    struct Expected {
        const char *id;
        double grams, energy, protein;
    };
    const Expected expected[] = {{"012101", 100, 345, 7.7}, {"111101", 50, 60.465, 5.6985}, {"121101", 100, 65.54, 9.628}};
    for (const Expected &e : expected) {
        const auto food = std::find_if(foods.begin(), foods.end(), [&](const TemplateFood &f) { return f.foodId == e.id; });
        ASSERT_NE(food, foods.end()) << e.id;
        EXPECT_NEAR(food->grams, e.grams, 1e-9) << e.id;
        EXPECT_NEAR(food->energy, e.energy, 1e-9) << e.id;
        EXPECT_NEAR(food->protein, e.protein, 1e-9) << e.id;
    }
}

}  // namespace
