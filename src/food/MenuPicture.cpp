/*
 * Draws a day's recommended menu as a 720×960 picture, and builds the pictures of all age groups
 * from reference CSV files. ReadTemplateDays joins the menu-template rows with composition values
 * to give each food its grams, energy and protein. RenderMenuPictures reads the intake standards,
 * plans each group's day with PlanMenuDay, and saves the picture as a JPEG under the group's file
 * name. RenderMenuPicture paints the title, the meal blocks through drawMeals, and a footer of
 * totals and standards. drawMeals shrinks the text scale until layOut's measured height fits
 * between kMealsTop and kMealsBottom.
 */
#include "MenuPicture.h"

#include "AmountRule.h"
#include "MenuTemplates.h"
#include "data/Csv.h"

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <stdexcept>

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 960;
constexpr qreal kSide = 28;
constexpr qreal kMealsTop = 112;
// The meals end at 838; the footer lines then run from 848 down to 948, inside the 960 height.
constexpr qreal kMealsBottom = kHeight - 122;
constexpr qreal kMealGap = 8;
constexpr qreal kLabelWidth = 76;
// Content starts at 28 + 76 + 14 = 118, just right of the coloured meal label.
constexpr qreal kContentLeft = kSide + kLabelWidth + 14;
constexpr qreal kContentRight = kWidth - kSide - 12;

const QColor kInk(0x33, 0x33, 0x33);
const QColor kTitle(0x8a, 0x3b, 0x12);
const QColor kQuiet(0x6b, 0x6b, 0x6b);

// One colour per meal: 早餐, 早点, 午餐, 午点, 晚餐.
const QColor kMealColours[] = {QColor(0xe0, 0x8a, 0x2e), QColor(0x6a, 0xa8, 0x4f), QColor(0xc8, 0x4b, 0x3c),
                               QColor(0x3f, 0x9a, 0x9a), QColor(0x4a, 0x6f, 0xb5)};

// Sizes are in pixels, so the picture does not depend on screen DPI; any size below 1 is raised to
// 1.
QFont font(qreal pixels, bool bold = false)
{
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    f.setPixelSize(qMax(1, qRound(pixels)));
    f.setBold(bold);
    return f;
}

// Examples: 123.6 prints as "124", 4.56 as "4.6", and 5.0 as "5".
QString gramsText(double grams)
{
    // Whole grams; below ten grams (oil, salt, nuts) to a tenth.
    if (grams >= 10)
        return QString::number(qRound(grams));
    const double tenths = std::round(grams * 10) / 10;
    return QLocale::c().toString(tenths, 'g', 3);
}

QString partsText(const QList<DishPart> &parts)
{
    QStringList items;
    for (const DishPart &p : parts)
        items << QStringLiteral("%1 %2 克").arg(p.name, gramsText(p.grams));
    return items.join(QStringLiteral("、"));
}

// The sizes of one layout of the meals: every text at `scale` times its full size.
struct MealLayout {
    qreal scale = 1;
    qreal nameWidth = 0;         // the dish-name column
    QList<QList<qreal>> rows;    // per meal, per dish: the row's height
    QList<qreal> seasoning;      // per meal: the height of the oil-and-salt line (0 for none)
    QList<qreal> heights;        // per meal: the block's height
    qreal total = 0;
};

QFont dishFont(qreal scale) { return font(18 * scale, true); }
QFont partsFont(qreal scale) { return font(16 * scale); }
QFont seasoningFont(qreal scale) { return font(14 * scale); }
qreal padding(qreal scale) { return 8 * scale; }

// Measures every block at the given scale without painting anything. The widest dish name plus
// 18·scale sets the name column. Each dish row is the taller of the name line and the parts text,
// wrapped in the width that remains.
MealLayout layOut(const MenuDay &day, qreal scale)
{
    MealLayout l;
    l.scale = scale;
    const QFontMetricsF dish(dishFont(scale)), parts(partsFont(scale)), seasoning(seasoningFont(scale));
    for (const MenuMeal &meal : day.meals)
        for (const MenuDish &d : meal.dishes)
            l.nameWidth = qMax(l.nameWidth, dish.horizontalAdvance(d.name));
    l.nameWidth += 18 * scale;
    const qreal partsWidth = kContentRight - kContentLeft - l.nameWidth;
    for (const MenuMeal &meal : day.meals) {
        QList<qreal> rows;
        qreal height = 2 * padding(scale);
        for (const MenuDish &d : meal.dishes) {
            // The 10000 height only leaves the wrap unbounded, so the returned height is the
            // wrapped text's real height.
            const QRectF wrapped = parts.boundingRect(QRectF(0, 0, partsWidth, 10000), Qt::TextWordWrap, partsText(d.parts));
            rows << qMax(dish.height(), wrapped.height()) + 4 * scale;
            height += rows.last();
        }
        const qreal line = meal.seasoning.isEmpty() ? 0 : seasoning.height() + 2 * scale;
        l.seasoning << line;
        height += line;
        l.rows << rows;
        // A block is never shorter than its meal label plus padding, so a meal with few dishes
        // still fits its name.
        l.heights << qMax(height, QFontMetricsF(font(22 * scale, true)).height() + 2 * padding(scale));
        l.total += l.heights.last();
    }
    // Gaps sit only between blocks: five meals give four gaps of 8, or 32.
    l.total += kMealGap * (day.meals.size() - 1);
    return l;
}

void drawMeals(QPainter &p, const MenuDay &day)
{
    const qreal room = kMealsBottom - kMealsTop;
    qreal scale = 1;
    MealLayout l = layOut(day, scale);
    // The scale drops 5% per pass and stops once at or below 0.6; the smallest is 0.95^10 ≈ 0.599,
    // and that layout is used whether or not it fits.
    while (l.total > room && scale > 0.6) {
        scale *= 0.95;
        l = layOut(day, scale);
    }
    // Room left over goes to the blocks, whose texts stay in the middle of them.
    const qreal extra = qMax<qreal>(0, room - l.total) / qMax<qsizetype>(1, day.meals.size());
    const qreal partsLeft = kContentLeft + l.nameWidth;
    qreal y = kMealsTop;
    for (int m = 0; m < day.meals.size(); ++m) {
        const MenuMeal &meal = day.meals.at(m);
        // m % 5 keeps the index within the five colours.
        const QColor colour = kMealColours[m % 5];
        const qreal height = l.heights.at(m) + extra;
        const QRectF block(kSide, y, kWidth - 2 * kSide, height);

        QPainterPath frame;
        frame.addRoundedRect(block, 10, 10);
        p.setPen(QPen(colour.lighter(150), 1.5));
        p.setBrush(Qt::white);
        p.drawPath(frame);
        QPainterPath label;
        // The label is painted after the frame, so its colour covers the frame along the block's
        // left edge.
        label.addRoundedRect(QRectF(block.left(), block.top(), kLabelWidth, block.height()), 10, 10);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawPath(label);
        p.setPen(Qt::white);
        p.setFont(font(22 * l.scale, true));
        p.drawText(QRectF(block.left(), block.top(), kLabelWidth, block.height()), Qt::AlignCenter, meal.name);

        // Half of the extra height goes above the first row, which centres the rows in the
        // enlarged block.
        qreal line = y + padding(l.scale) + extra / 2;
        for (int d = 0; d < meal.dishes.size(); ++d) {
            const MenuDish &dish = meal.dishes.at(d);
            const qreal rowHeight = l.rows.at(m).at(d);
            p.setPen(colour.darker(150));
            p.setFont(dishFont(l.scale));
            p.drawText(QRectF(kContentLeft, line, l.nameWidth, rowHeight), Qt::AlignLeft | Qt::AlignTop, dish.name);
            p.setPen(kInk);
            p.setFont(partsFont(l.scale));
            // The nudge moves the smaller parts text down by the difference in ascents, so its
            // baseline lines up with the bold dish name.
            const qreal nudge = (QFontMetricsF(dishFont(l.scale)).ascent() - QFontMetricsF(partsFont(l.scale)).ascent());
            p.drawText(QRectF(partsLeft, line + nudge, kContentRight - partsLeft, rowHeight),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, partsText(dish.parts));
            line += rowHeight;
        }
        if (!meal.seasoning.isEmpty()) {
            p.setPen(kQuiet);
            p.setFont(seasoningFont(l.scale));
            p.drawText(QRectF(kContentLeft, line + 2 * l.scale, kContentRight - kContentLeft, l.seasoning.at(m)),
                       Qt::AlignLeft | Qt::AlignTop,
                       QStringLiteral("烹调用油、盐：") + partsText(meal.seasoning).replace(QStringLiteral("、"), QStringLiteral("，")));
        }
        y += height + kMealGap;
    }
}

// An empty or unparsable cell counts as 0 instead of stopping the read.
double number(const QString &text)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? v : 0.0;
}

}  // namespace

QImage RenderMenuPicture(const MenuDay &day, const IntakeStandard &standard, int years)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(QColor(0xfd, 0xfb, 0xf5));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    p.setPen(kTitle);
    p.setFont(font(34, true));
    p.drawText(QRectF(0, 18, kWidth, 50), Qt::AlignCenter, QStringLiteral("推荐食谱 · %1").arg(day.ageGroup));
    p.setPen(kQuiet);
    p.setFont(font(17));
    p.drawText(QRectF(0, 70, kWidth, 30), Qt::AlignCenter,
               QStringLiteral("一日带量食谱　每人每日用量（市品重量）"));

    drawMeals(p, day);

    const qreal footer = kMealsBottom + 10;
    p.setPen(kTitle);
    p.setFont(font(19, true));
    p.drawText(QRectF(0, footer, kWidth, 30), Qt::AlignCenter,
               QStringLiteral("全日合计：能量约 %1 千卡，蛋白质约 %2 克")
                   .arg(qRound(day.energy))
                   .arg(QLocale::c().toString(std::round(day.protein * 10) / 10, 'f', 1)));
    p.setPen(kInk);
    p.setFont(font(15));
    p.drawText(QRectF(0, footer + 32, kWidth, 24), Qt::AlignCenter,
               QStringLiteral("推荐摄入量（%1岁）：能量 男 %2 千卡、女 %3 千卡，蛋白质 %4 克")
                   .arg(years)
                   .arg(qRound(standard.energyBoys))
                   .arg(qRound(standard.energyGirls))
                   .arg(qRound(standard.protein)));
    p.setPen(kQuiet);
    p.setFont(font(13));
    p.drawText(QRectF(0, footer + 60, kWidth, 20), Qt::AlignCenter,
               QStringLiteral("用量依据中国营养学会《中国居民膳食指南（2022）》儿童平衡膳食宝塔"));
    p.drawText(QRectF(0, footer + 80, kWidth, 20), Qt::AlignCenter,
               QStringLiteral("营养素按《中国食物成分表 标准版（第6版）》计算，推荐摄入量按《中国居民膳食营养素参考摄入量（2013版）》"));
    p.end();
    return image;
}

QHash<QString, QList<TemplateFood>> ReadTemplateDays(const QString &referenceDir)
{
    const QDir ref(referenceDir);
    struct Values {
        double foodish = 0, energy = 0, protein = 0;
    };
    QHash<QString, Values> foods;
    // Both composition files fill one hash; because insert replaces, a supplement row overrides a
    // main-table row with the same id.
    for (const char *file : {"food_composition.csv", "food_supplement.csv"}) {
        const CsvTable t = ReadCsvFile(ref.filePath(QString::fromUtf8(file)));
        const int id = t.column(QStringLiteral("foodid")), ish = t.column(QStringLiteral("foodish"));
        const int en = t.column(QStringLiteral("energy")), pr = t.column(QStringLiteral("protein"));
        for (const QStringList &row : t.rows)
            foods.insert(row.at(id).trimmed(), {number(row.at(ish)), number(row.at(en)), number(row.at(pr))});
    }
    const CsvTable menu = ReadCsvFile(ref.filePath(QStringLiteral("menu_template.csv")));
    const int name = menu.column(QStringLiteral("Name")), id = menu.column(QStringLiteral("foodid"));
    const int foodName = menu.column(QStringLiteral("foodName")), gross = menu.column(QStringLiteral("foodgross"));
    QHash<QString, QList<TemplateFood>> days;
    for (const QStringList &row : menu.rows) {
        TemplateFood f;
        f.foodId = row.at(id).trimmed();
        f.foodName = row.at(foodName).trimmed();
        // foodgross times 1000 gives grams: 0.15 becomes 150 g.
        f.grams = number(row.at(gross)) * 1000;
        const auto found = foods.constFind(f.foodId);
        // A template food without composition values stops the whole read, because its energy and
        // protein could not be computed.
        if (found == foods.cend())
            throw std::runtime_error(
                QStringLiteral("食物模板中的食物 %1（%2）不在食物成分表中").arg(f.foodId, f.foodName).toStdString());
        // For example, energy 346 kcal per 100 g, foodish 100 and 150 g give 519 kcal.
        f.energy = SuppliedAmount(found->energy, found->foodish, f.grams);
        f.protein = SuppliedAmount(found->protein, found->foodish, f.grams);
        // Rows are grouped by their trimmed Name and keep their file order within each group.
        days[row.at(name).trimmed()] << f;
    }
    return days;
}

void RenderMenuPictures(const QString &referenceDir, const QString &outDir)
{
    const QHash<QString, QList<TemplateFood>> days = ReadTemplateDays(referenceDir);
    const CsvTable yybz = ReadCsvFile(QDir(referenceDir).filePath(QStringLiteral("yybz.csv")));
    QHash<int, IntakeStandard> standards;
    // Standards are keyed by nl as a whole number; a non-numeric nl becomes 0 through toInt().
    for (const QStringList &row : yybz.rows)
        standards.insert(row.at(yybz.column(QStringLiteral("nl"))).toInt(),
                         {number(row.at(yybz.column(QStringLiteral("nlkn")))),
                          number(row.at(yybz.column(QStringLiteral("nlkv")))),
                          number(row.at(yybz.column(QStringLiteral("dbzn"))))});
    QDir().mkpath(outDir);
    for (const AgeGroup &group : AgeGroups()) {
        // Any group without template rows stops the run, even if earlier groups' pictures were
        // already saved.
        if (days.value(group.name).isEmpty())
            throw std::runtime_error(QStringLiteral("%1没有食物模板").arg(group.name).toStdString());
        const MenuDay day = PlanMenuDay(group.name, days.value(group.name));
        const QString path = QDir(outDir).filePath(group.pictureFile);
        // A missing standard for the group's age prints as zeros; the JPEG is saved at quality 92.
        if (!RenderMenuPicture(day, standards.value(group.years), group.years).save(path, "JPG", 92))
            throw std::runtime_error(QStringLiteral("无法写入 %1").arg(path).toStdString());
    }
}
