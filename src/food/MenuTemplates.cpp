/*
 * Holds the fixed list of age groups and reads and writes table MenuTemplate. LoadMenuTemplates
 * checks each CSV row against that list and against FoodNutrition before inserting it.
 * QueryMenuTemplate reads one group's rows back with the amount turned into grams.
 * MenuTemplateStatus words a row count for the status line, and AgeGroupPicturePath joins the
 * program directory with a group's picture file.
 */
#include "MenuTemplates.h"

#include "data/AppContext.h"
#include "data/Csv.h"
#include "data/Messages.h"

#include <QFileInfo>
#include <QLocale>
#include <stdexcept>

const QList<AgeGroup> &AgeGroups()
{
    // A function-local static, built once on the first call. Its order fixes the group indexes
    // that AgeGroupPicturePath takes, and half-year groups keep the whole year below them, so 2岁半
    // has years 2.
    static const QList<AgeGroup> groups = {
        {QStringLiteral("1-2岁"), QStringLiteral("age1-2_menu.jpg"), 1},
        {QStringLiteral("2岁"), QStringLiteral("age2_menu.jpg"), 2},
        {QStringLiteral("2岁半"), QStringLiteral("age2half_menu.jpg"), 2},
        {QStringLiteral("3岁"), QStringLiteral("age3_menu.jpg"), 3},
        {QStringLiteral("3岁半"), QStringLiteral("age3half_menu.jpg"), 3},
        {QStringLiteral("4岁"), QStringLiteral("age4_menu.jpg"), 4},
        {QStringLiteral("4岁半"), QStringLiteral("age4half_menu.jpg"), 4},
        {QStringLiteral("5岁"), QStringLiteral("age5_menu.jpg"), 5},
        {QStringLiteral("5岁半"), QStringLiteral("age5half_menu.jpg"), 5},
        {QStringLiteral("6岁"), QStringLiteral("age6_menu.jpg"), 6},
    };
    return groups;
}

QString AgeGroupPicturePath(int groupIndex)
{
    // groupIndex goes through at(), so it must lie in 0..9.
    return ctx().programDir + QStringLiteral("/PICTURES/") + AgeGroups().at(groupIndex).pictureFile;
}

Rows QueryMenuTemplate(Database &db, const QString &ageGroup)
{
    try {
        // Rows with foodgross 0, which LoadMenuTemplates accepts, are left out here; an amount of
        // 0.15 kg comes back as foodgross_cal 150.
        return db.query(QStringLiteral("select foodid, foodName, Name, (foodgross)*1000 as foodgross_cal "
                                       "from MenuTemplate where Name = ? and foodgross > 0"),
                        {ageGroup});
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kTemplateQueryFailedText));
    }
}

QString MenuTemplateStatus(int rowCount)
{
    if (rowCount <= 0)
        return QString::fromUtf8(kNoTemplateRowsText);
    return QStringLiteral("当前查询共有%1条纪录").arg(rowCount);
}

void LoadMenuTemplates(Database &db, const QString &csvPath)
{
    const CsvTable t = ReadCsvFile(csvPath);
    const QString file = QFileInfo(csvPath).fileName();
    QList<int> cols;
    for (const char *name : {"Name", "foodid", "foodName", "foodgross"}) {
        const int c = t.column(QString::fromUtf8(name));
        if (c < 0)
            throw std::runtime_error(QStringLiteral("%1 缺少列 %2").arg(file, QString::fromUtf8(name)).toStdString());
        cols << c;
    }
    QStringList groups;
    for (const AgeGroup &g : AgeGroups())
        groups << g.name;

    Statement food = db.prepare(QStringLiteral("select foodname from FoodNutrition where foodid = ?"));
    Statement insert =
        db.prepare(QStringLiteral("insert into MenuTemplate (foodid, foodName, Name, foodgross) values (?, ?, ?, ?)"));
    for (qsizetype r = 0; r < t.rows.size(); ++r) {
        const QStringList &row = t.rows.at(r);
        const QString group = row.at(cols[0]).trimmed();
        const QString id = row.at(cols[1]).trimmed();
        const QString name = row.at(cols[2]).trimmed();
        const auto fail = [&](const QString &what) {
            // r + 2 counts the header as row 1, so the first data row is reported as 第2行.
            throw std::runtime_error(QStringLiteral("%1 第%2行：%3").arg(file).arg(r + 2).arg(what).toStdString());
        };
        if (!groups.contains(group))
            fail(QStringLiteral("年龄组“%1”不存在").arg(group));
        bool ok = false;
        // QLocale::c() reads only a point as the decimal mark, whatever the system locale, so
        // "0,15" fails; zero passes and negative amounts fail.
        const double gross = QLocale::c().toDouble(row.at(cols[3]).trimmed(), &ok);
        if (!ok || gross < 0)
            fail(QStringLiteral("摄入量“%1”不是数字").arg(row.at(cols[3])));
        // Both prepared statements are reused for every row, so each one is reset before new
        // values are bound.
        food.reset();
        food.bind(1, id);
        if (!food.step())
            fail(QStringLiteral("食物编号“%1”不在食物成分表中").arg(id));
        // The CSV name is trimmed but must otherwise match the stored foodname exactly.
        if (food.value(0).toString() != name)
            fail(QStringLiteral("食物编号“%1”的名称是“%2”，不是“%3”").arg(id, food.value(0).toString(), name));
        insert.reset();
        insert.bindAll({id, name, group, gross});
        insert.run();
    }
}
