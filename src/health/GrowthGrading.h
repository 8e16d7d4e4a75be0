#pragma once
// The growth grading of one examination: age key, haemoglobin judgement, the three bands
// (低/中/高) of height-for-age, weight-for-age and weight-for-height against B10/B97, and the
// seven grades of height and weight against XS and XS - XSF1, with the reference rows read
// from the growth tables of the database.
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

class Database;

// The seven grade words, lowest first.
const QStringList &GradeWords();
inline const QString kBandLow = QStringLiteral("低");
inline const QString kBandMiddle = QStringLiteral("中");
inline const QString kBandHigh = QStringLiteral("高");
inline const QString kHaemoglobinNormal = QStringLiteral("正常");
inline const QString kHaemoglobinAbnormal = QStringLiteral("不正常");

// The age key of the reference tables for an age in whole months: "0", whole years, months in two
// digits (38 -> "0302"). Empty from 120 months on, where the key has no four-character form.
QString AgeKeyOf(int months);
// The months of an age key ("0310" -> 46); nothing for a text that is no age key.
std::optional<int> MonthsOfAgeKey(const QString &key);
// "3岁1个月", "3岁" (no months), "11个月"; with shortMonths "3岁1月". Empty for an invalid key.
QString AgeLabel(const QString &key, bool shortMonths = false);

// "正常" for 110 ... 150 g/L, otherwise (an empty value counts as 0) "不正常".
QString HaemoglobinJudgement(std::optional<double> xss);
// The three bands tested in the order 低, 高, 中: below b10 "低", above b97 "高", otherwise "中".
QString Band(double value, double b10, double b97);
// The grade of value against the mean and the step (exactly one applies): below the mean a value on
// a boundary belongs to the upper grade, above the mean to the lower one; "标准" only at the mean.
QString SevenGrade(double value, double mean, double step);

// Decimal rounding, half away from zero, of a value typed in decimal (15.456 -> 15.46, 1.005 -> 1.01).
double RoundHalfUp(double value, int decimals);
// The height at which the weight-for-height tables are read: the height rounded half up to 0.1 cm,
// in tenths of a cm (103.47 -> 1035, 103.45 -> 1035, 103.44 -> 1034).
int HeightTenths(double height);

// Table names of the three indicators. Height-for-age and weight-for-age: "男" the boys' table,
// any other sex the girls'; weightForAge falls back to the boys' table when the database has no
// girls' weight-for-age table. Weight-for-height: boys' or girls' table 1 below 55 cm, table 2 from
// 55 cm (the height at 0.1 cm); empty for any sex other than "男" and "女".
QString HeightForAgeTable(const QString &sex);
QString WeightForAgeTable(const QString &sex, bool girlsTableExists = true);
QString WeightForHeightTable(const QString &sex, int heightTenths);

// One row of a growth table; a null value of the database stays empty.
struct ReferenceRow {
    std::optional<double> xs, xsf1, b10, b97;
};

// The growth tables of a database, each read whole at its first use and kept.
class GrowthReferenceTables {
public:
    explicit GrowthReferenceTables(Database &db);
    // The row of an age table by its key, or of a weight-for-height table by height in tenths of
    // a cm; nullptr when the table or the row does not exist. Throws DbError when the table exists
    // but cannot be read.
    const ReferenceRow *byAge(const QString &table, const QString &key);
    const ReferenceRow *byHeight(const QString &table, int heightTenths);
    bool hasTable(const QString &table);

private:
    struct Table {
        bool exists = false;
        QHash<QString, ReferenceRow> byKey;
        QHash<int, ReferenceRow> byTenths;
    };
    const Table &table(const QString &name);

    Database &db_;
    QHash<QString, Table> tables_;
};

// The grades written into an examination row. Empty texts where a grade could not be made.
struct GrowthGrades {
    QString age, xszpj, nlsg, sgpj, nltz, tzpj, sgtz;
    // One "没有找到…的参考值" per missing reference.
    QStringList missing;
};

// Steps G5 to G8: the bands and grades of a height and weight against the reference rows of an age
// key and the child's sex. A missing table, row or value leaves its band or grade empty and adds a
// line to missing. Throws DbError when a table cannot be read.
void GradeAgainstReferences(GrowthReferenceTables &tables, const QString &sex, const QString &ageKey,
                            std::optional<double> height, std::optional<double> weight, GrowthGrades &grades);

// "没有找到" + what + "的参考值".
QString MissingReferenceText(const QString &what);
