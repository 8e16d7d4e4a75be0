/*
 * Builds and runs the SQL that lists examinations joined to their children, and defines how the
 * list shows them. ExaminationConditions produces the shared from/where clause with its parameters
 * in placeholder order. BuildExaminationQuery puts the select list in front and the ordering after
 * it. RunExaminationQuery runs the result and turns a database error into a stop.
 * ExaminationListColumns formats the measurement and z-score cells.
 */
#include "ExaminationQuery.h"

#include "Examination.h"
#include "children/ChildRegister.h"
#include "children/ClassCategories.h"
#include "data/Messages.h"

namespace {

const char *kDatesReversedText = "初始时间不能大于截止时间！";
const char *kQueryFailedText = "查询幼儿信息时出错!";

}  // namespace

SqlStatement ExaminationConditions(const ExaminationFilter &filter)
{
    SqlStatement s;
    // The parameters must follow the placeholder order: status, sex pattern, class pattern, name
    // pattern, and then the two dates when a range is used.
    s.sql = QStringLiteral(" from TGFY a,StudentInfo b where a.编号=b.编号 and b.状态=? and b.性别 like ?"
                           " and b.班级类别 like ? and b.幼儿姓名 like ?");
    s.params = {filter.status, SexPattern(filter.male, filter.female),
                ClassCategories::FilterPattern(filter.classChoice), NamePattern(filter.name)};
    if (filter.dateRange) {
        // The check runs only when a date range is used. Equal dates pass.
        if (filter.to < filter.from)
            StopWith(QString::fromUtf8(kDatesReversedText));
        // Only the first ten characters of TJRQ are compared, so a stored time part is ignored,
        // and BETWEEN includes both ends. For example, 2021-01-01 to 2021-01-31 matches
        // "2021-01-31 08:00".
        s.sql += QStringLiteral(" and substr(a.TJRQ,1,10) between ? and ?");
        s.params << filter.from.toString(Qt::ISODate) << filter.to.toString(Qt::ISODate);
    }
    return s;
}

SqlStatement BuildExaminationQuery(const ExaminationFilter &filter)
{
    SqlStatement s = ExaminationConditions(filter);
    // The select list has no placeholders, so the condition parameters still line up after it is
    // prepended.
    s.sql = QStringLiteral("select a.id, a.编号, b.班级类别, b.幼儿姓名, b.性别, b.出生年月, a.TJRQ, a.TZ, a.SG, a.ZG,"
                           " a.XW, a.TW, a.QZ, a.XSS, a.YS, a.QC, a.ZYSL, a.YYSL, a.SGPJ, a.TZPJ,"
                           " a.ZNLSG, a.ZNLTZ, a.ZSGTZ, a.age")
            + s.sql + QStringLiteral(" order by a.编号, a.TJRQ, a.id");
    return s;
}

Rows RunExaminationQuery(Database &db, const ExaminationFilter &filter)
{
    const SqlStatement s = BuildExaminationQuery(filter);
    try {
        return db.query(s.sql, s.params);
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kQueryFailedText));
    }
}

QList<RowsModel::Column> ExaminationListColumns()
{
    using K = RowsModel::Kind;
    // A null or non-numeric value shows as empty. Otherwise MeasurementText formats it for its
    // column, as on the page.
    auto measure = [](const QString &field, const QString &caption, int width) {
        RowsModel::Column c{field, caption, K::Number, width, {}};
        c.display = [field](const QVariant &v) {
            bool ok = false;
            const double d = v.toDouble(&ok);
            return v.isNull() || !ok ? QString() : MeasurementText(field, d);
        };
        return c;
    };
    auto zScore = [](const QString &field, const QString &caption) {
        RowsModel::Column c{field, caption, K::Number, 86, {}};
        // Z-score cells follow the same rule as measurement cells, but are formatted by
        // ZScoreText.
        c.display = [](const QVariant &v) {
            bool ok = false;
            const double d = v.toDouble(&ok);
            return v.isNull() || !ok ? QString() : ZScoreText(d);
        };
        return c;
    };
    // Every column named here is selected by BuildExaminationQuery. id, 性别, 出生年月 and age are
    // selected but get no column here.
    return {
        {QStringLiteral("编号"), QStringLiteral("编号"), K::Text, 60, {}},
        {QStringLiteral("班级类别"), QStringLiteral("班级类别"), K::Text, 64, {}},
        {QStringLiteral("幼儿姓名"), QStringLiteral("幼儿姓名"), K::Text, 72, {}},
        {QStringLiteral("TJRQ"), QStringLiteral("体检日期"), K::Date, 86, {}},
        measure(QStringLiteral("TZ"), QStringLiteral("体重"), 56),
        measure(QStringLiteral("SG"), QStringLiteral("身高"), 60),
        measure(QStringLiteral("ZG"), QStringLiteral("坐高"), 50),
        measure(QStringLiteral("XW"), QStringLiteral("胸围"), 50),
        measure(QStringLiteral("TW"), QStringLiteral("头围"), 50),
        measure(QStringLiteral("QZ"), QStringLiteral("脐脂"), 50),
        measure(QStringLiteral("XSS"), QStringLiteral("血色素"), 56),
        measure(QStringLiteral("YS"), QStringLiteral("牙数"), 44),
        measure(QStringLiteral("QC"), QStringLiteral("龋齿"), 44),
        measure(QStringLiteral("ZYSL"), QStringLiteral("左眼视力"), 64),
        measure(QStringLiteral("YYSL"), QStringLiteral("右眼视力"), 64),
        {QStringLiteral("SGPJ"), QStringLiteral("身高评价"), K::Text, 70, {}},
        {QStringLiteral("TZPJ"), QStringLiteral("体重评价"), K::Text, 70, {}},
        zScore(QStringLiteral("ZNLSG"), QStringLiteral("年龄别身高Z")),
        zScore(QStringLiteral("ZNLTZ"), QStringLiteral("年龄别体重Z")),
        zScore(QStringLiteral("ZSGTZ"), QStringLiteral("身高别体重Z")),
    };
}
