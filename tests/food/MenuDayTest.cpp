// The recommended menus: each shipped model day laid out as a kindergarten's day of meals.
#include "FoodFixture.h"

#include "food/MenuDay.h"
#include "food/MenuPicture.h"
#include "food/MenuTemplates.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

namespace {

// Adds up each food's grams over every meal's dish parts and seasoning. A food split across dishes
// or meals ends as one key holding its whole amount, so the number of keys is the number of
// distinct foods the day uses.
QHash<QString, double> GramsByFood(const MenuDay &day)
{
    QHash<QString, double> grams;
    for (const MenuMeal &meal : day.meals) {
        for (const MenuDish &dish : meal.dishes)
            for (const DishPart &part : dish.parts)
                grams[part.foodId] += part.grams;
        for (const DishPart &part : meal.seasoning)
            grams[part.foodId] += part.grams;
    }
    return grams;
}

// Collects the dish names of all meals in meal order; seasoning has no name and is left out.
QStringList DishNames(const MenuDay &day)
{
    QStringList names;
    for (const MenuMeal &meal : day.meals)
        for (const MenuDish &dish : meal.dishes)
            names << dish.name;
    return names;
}

TEST(MenuDay, EveryShippedDayIsCookedWholeInFiveMeals)
{
    // Reads the shipped reference tables; the ASSERT stops the test if any age group has no foods
    // there.
    const auto days = ReadTemplateDays(sourceDir() + "/reference");
    for (const AgeGroup &group : AgeGroups()) {
        const QList<TemplateFood> foods = days.value(group.name);
        ASSERT_FALSE(foods.isEmpty()) << group.name.toStdString();
        const MenuDay day = PlanMenuDay(group.name, foods);

        QStringList meals;
        for (const MenuMeal &meal : day.meals) {
            meals << meal.name;
            EXPECT_FALSE(meal.dishes.isEmpty()) << group.name.toStdString() << " " << meal.name.toStdString();
            for (const MenuDish &dish : meal.dishes)
                for (const DishPart &part : dish.parts) {
                    EXPECT_GT(part.grams, 0) << dish.name.toStdString();
                    EXPECT_FALSE(part.name.isEmpty()) << part.foodId.toStdString();
                }
        }
        // Every group's day has the same five meals, in this order.
        EXPECT_EQ(meals, (QStringList{"早餐", "早点", "午餐", "午点", "晚餐"}));

        // Nothing lost, nothing invented: each food's parts add up to its day's amount.
        const QHash<QString, double> cooked = GramsByFood(day);
        // The day has as many distinct foods as the template, and the per-food check below matches
        // each amount to within 1e-9 grams.
        EXPECT_EQ(cooked.size(), foods.size()) << group.name.toStdString();
        double energy = 0, protein = 0;
        for (const TemplateFood &f : foods) {
            EXPECT_NEAR(cooked.value(f.foodId), f.grams, 1e-9) << group.name.toStdString() << " " << f.foodId.toStdString();
            energy += f.energy;
            protein += f.protein;
        }
        // The day's totals are the plain sums of its template foods' energy and protein.
        EXPECT_NEAR(day.energy, energy, 1e-9);
        EXPECT_NEAR(day.protein, protein, 1e-9);
    }
}

TEST(MenuDay, DishesFollowTheFoodsOfTheAge)
{
    const auto days = ReadTemplateDays(sourceDir() + "/reference");
    struct Case {
        const char *group;
        QStringList cooked, notCooked;
    };
    // Each group lists dishes that must appear and dishes that must not. For example, 1-2岁 gets
    // 番茄汤 but not 番茄豆腐汤, and 3岁 the reverse, so the dish chosen follows the foods in that group's
    // day.
    const Case cases[] = {
        {"1-2岁", {"番茄汤", "小米粥", "胡萝卜烧鸡丁"}, {"酸奶", "番茄豆腐汤", "花生小米粥", "土豆胡萝卜烧鸡丁"}},
        {"3岁", {"酸奶", "番茄豆腐汤", "小米粥", "土豆胡萝卜烧鸡丁"}, {"番茄汤", "花生小米粥"}},
        {"4岁", {"花生小米粥"}, {"小米粥"}},
    };
    for (const Case &c : cases) {
        const QStringList names = DishNames(PlanMenuDay(c.group, days.value(c.group)));
        for (const QString &name : c.cooked)
            EXPECT_TRUE(names.contains(name)) << c.group << " " << name.toStdString();
        for (const QString &name : c.notCooked)
            EXPECT_FALSE(names.contains(name)) << c.group << " " << name.toStdString();
    }
}

TEST(MenuDay, AFoodNoDishUsesIsRefusedByName)
{
    // Rice, which dishes use, alongside 蘑菇, which none does; planning must fail on the second.
    const QList<TemplateFood> foods = {{"012101", "粳米（标一）", 60, 207, 4.6}, {"053001", "蘑菇", 20, 5, 0.5}};
    try {
        PlanMenuDay("4岁", foods);
        // Reached only if PlanMenuDay returns normally; the error text must name the unused food.
        FAIL() << "no error";
    } catch (const std::runtime_error &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("蘑菇")) << e.what();
    }
}

TEST(MenuPictures, AreRenderedForEveryGroupAndRefuseAnUnknownFood)
{
    QTemporaryDir dir;
    // Renders every group's picture into a temporary directory; each must be a 720 by 960 JPEG
    // under the group's pictureFile name.
    RenderMenuPictures(sourceDir() + "/reference", dir.path());
    for (const AgeGroup &group : AgeGroups()) {
        QImageReader reader(QDir(dir.path()).filePath(group.pictureFile));
        EXPECT_EQ(reader.format(), "jpeg") << group.pictureFile.toStdString();
        EXPECT_EQ(reader.size(), QSize(720, 960)) << group.pictureFile.toStdString();
    }

    QTemporaryDir ref;
    // Copies the shipped food and standard tables, but writes a one-row menu whose food id is in
    // neither table, so ReadTemplateDays must throw.
    for (const char *file : {"food_composition.csv", "food_supplement.csv", "yybz.csv"})
        ASSERT_TRUE(QFile::copy(sourceDir() + "/reference/" + file, ref.filePath(file)));
    QFile menu(ref.filePath("menu_template.csv"));
    ASSERT_TRUE(menu.open(QIODevice::WriteOnly));
    menu.write("Name,foodid,foodName,foodgross\n4岁,999999,无此食物,0.05\n");
    menu.close();
    EXPECT_THROW(ReadTemplateDays(ref.path()), std::runtime_error);
}

}  // namespace
