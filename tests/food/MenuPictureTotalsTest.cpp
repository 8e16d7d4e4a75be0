// The totals under a recommended-menu picture count only the edible part of what is
// bought: a picture drawn from small tables equals the one drawn from amounts worked out
// by hand.
#include "food/MenuPicture.h"
#include "food/MenuTemplates.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void Write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The picture as it comes back from a JPEG of the quality the pictures are saved with.
QImage AsSaved(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 92);
    return QImage::fromData(bytes, "JPG");
}

TEST(MenuPictureTotals, CountTheEdibleShareOfEachFood)
{
    QTemporaryDir ref, out;
    const QByteArray columns = "foodid,foodname,foodish,energy,protein\n";
    Write(ref.filePath("food_composition.csv"), columns + "012101,粳米,100,345,7.7\n"
                                                          "111101,鸡蛋,87,139,13.1\n"
                                                          "121101,草鱼,58,113,16.6\n");
    Write(ref.filePath("food_supplement.csv"), columns);
    Write(ref.filePath("menu_template.csv"), "Name,foodid,foodName,foodgross\n"
                                             "3岁,012101,粳米,0.1\n"
                                             "3岁,111101,鸡蛋,0.05\n"
                                             "3岁,121101,草鱼,0.1\n");
    RenderMenuPictures(ref.path(), out.path());

    // By hand: rice 345 kcal and 7.7 g whole; 50 g of eggs at 87 % give 60.465 kcal and
    // 5.6985 g; 100 g of fish at 58 % give 65.54 kcal and 9.628 g. Together about 471 kcal
    // and 23.0 g, where the whole weights would give 528 kcal and 30.9 g.
    const QList<MenuPictureItem> edible{{"012101", "粳米", 100, 345, 7.7},
                                        {"111101", "鸡蛋", 50, 60.465, 5.6985},
                                        {"121101", "草鱼", 100, 65.54, 9.628}};
    const QList<MenuPictureItem> whole{{"012101", "粳米", 100, 345, 7.7},
                                       {"111101", "鸡蛋", 50, 69.5, 6.55},
                                       {"121101", "草鱼", 100, 113, 16.6}};
    const QImage drawn(QDir(out.path()).filePath(AgeGroups().at(3).pictureFile));
    ASSERT_FALSE(drawn.isNull());
    EXPECT_TRUE(drawn == AsSaved(RenderMenuPicture("3岁", edible)));
    EXPECT_FALSE(drawn == AsSaved(RenderMenuPicture("3岁", whole)));  // the totals are what differs
}

}  // namespace
