/*
 * Builds the day view of a menu as one query. It unions the base meal table with the table of each
 * ticked meal, for one weekday and age group. Foods missing from FoodNutrition are marked, and the
 * rows come back grouped by meal. DayViewColumns defines the shown columns, and the Excel export
 * fields are derived from them.
 */
#include "DayView.h"

#include "MealList.h"
#include "data/Messages.h"
#include "output/OutputChecks.h"

namespace {

// One meal's part of the view; its parameters are the deleted-food mark, weekday and age group.
QString Member(const QString &key, const QString &name, const QString &table)
{
    // The left join keeps rows whose food is gone; for those, the mark parameter is appended to
    // pei, with a null pei taken as empty.
    return QStringLiteral("select '%1' as aa, '%2' as bb, m.nl, m.riqi, m.caiming, "
                          "case when f.foodid is null then coalesce(m.pei, '') || ? else m.pei end as pei, "
                          "m.zhi, m.id, m.rowid as entry "
                          "from %3 m left join FoodNutrition f on f.foodid = m.id "
                          "where m.riqi = ? and m.nl = ?")
        .arg(key, name, table);
}

}  // namespace

Rows LoadDayView(Database &db, const std::array<bool, kMealCount> &ticked, const QString &weekday,
                 const QString &ageGroup)
{
    // The base meal from caipu is always included with key 0, whether or not any meal is ticked.
    QStringList members{Member(QStringLiteral("0"), MealAt(0).name, QStringLiteral("caipu"))};
    for (int m = 0; m < kMealCount; ++m)
        if (ticked[m])
            members << Member(MealAt(m).orderKey, MealAt(m).name, MealAt(m).table);
    QVariantList params;
    // Each member has three placeholders in the order mark, weekday, age group, so adding one
    // triple per member keeps the parameters in step with the joined SQL.
    for (qsizetype i = 0; i < members.size(); ++i)
        params << QString::fromUtf8(kFoodDeletedMark) << weekday.trimmed() << ageGroup.trimmed();
    // Sorting by aa and then entry groups the rows by meal key and keeps each table's own row
    // order within a meal; entry itself is left out of the result.
    const QString sql = QStringLiteral("select aa, bb, nl, riqi, caiming, pei, zhi, id from (%1) order by aa, entry")
                            .arg(members.join(QStringLiteral(" union all ")));
    try {
        return db.query(sql, params);
    } catch (const DbError &) {
        StopWith(MealLoadFailedText(0));
    }
}

QList<RowsModel::Column> DayViewColumns()
{
    auto column = [](const char *field, const char *caption, RowsModel::Kind kind, int width) {
        RowsModel::Column c;
        c.field = QString::fromUtf8(field);
        c.caption = QString::fromUtf8(caption);
        c.kind = kind;
        c.width = width;
        return c;
    };
    using K = RowsModel::Kind;
    return {column("bb", "餐次", K::Text, 60),       column("nl", "年龄", K::Text, 50),
            column("riqi", "日期", K::Text, 70),     column("caiming", "菜名", K::Text, 120),
            column("pei", "配料", K::Text, 140),     column("zhi", "克数", K::Number, 70),
            column("id", "食物编号", K::Text, 80)};
}

QList<ExcelField> DayViewExportFields()
{
    QList<ExcelField> fields;
    for (const RowsModel::Column &c : DayViewColumns())
        fields << ExcelField{c.field, c.caption, c.width / 7.0};
    return fields;
}

QString ExportDayView(const Rows &dayView)
{
    // The output check gets the number of rows in the view before anything is exported.
    CheckListForOutput(true, int(dayView.size()));
    return TExcelObject::ExportQuery(QString::fromUtf8(kMenuExportTitle), dayView, DayViewExportFields());
}
