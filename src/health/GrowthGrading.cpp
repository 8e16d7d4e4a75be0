/*
 * Turns a child's height, weight and age key into bands and grades. Age keys are converted to
 * months and labels, and measurements are compared with reference limits in exact ten-thousandths.
 * Each indicator's table is named from the sex and, for weight-for-height, the height in tenths of
 * a cm. GrowthReferenceTables reads each named table once, indexes its rows by age key and by
 * height, and keeps it for later lookups, absent tables included. GradeAgainstReferences ties
 * these together: it clears the five grade texts, looks up the rows, fills bands and grades, and
 * appends a missing-reference line for each gap.
 */
#include "GrowthGrading.h"

#include "GrowthReference.h"
#include "data/Database.h"

#include <cmath>

namespace {

const char *kMissingReferenceText = "没有找到%1的参考值";
// What a missing reference names.
const char *kHeightForAgeName = "年龄别身高";
const char *kWeightForAgeName = "年龄别体重";
const char *kWeightForHeightUnknownSexName = "身高别体重（性别不详）";
const char *kWeightForHeightAtName = "身高别体重（身高%1cm）";

// Values compared in ten-thousandths: the tables hold four decimals and measurements two, so the
// comparisons are exact and a value typed equal to a limit is equal to it.
qint64 units(double v)
{
    // 15.456 becomes 154560; llround takes the nearest unit, so a stored 1.0999999999 and a typed
    // 1.1 both give 11000.
    return std::llround(v * 1e4);
}

QString ageWhat(const QString &indicator, const QString &ageKey)
{
    const QString label = AgeLabel(ageKey);
    // With key 0302 this gives 年龄别身高（3岁2个月）; with an empty or invalid key the indicator stands
    // alone.
    return label.isEmpty() ? indicator : QStringLiteral("%1（%2）").arg(indicator, label);
}

// A nonempty row value, or nothing (a missing row counts as all values missing).
std::optional<double> valueOf(const ReferenceRow *row, std::optional<double> ReferenceRow::*field)
{
    return row ? row->*field : std::nullopt;
}

// Band and grade of one age indicator; false when a reference value was missing.
bool gradeByAge(const ReferenceRow *row, std::optional<double> measured, QString &band, QString &grade)
{
    // A missing measurement is not a gap: its band and grade stay empty and nothing is added to
    // missing.
    if (!measured)
        return true;
    bool complete = true;
    const auto b10 = valueOf(row, &ReferenceRow::b10), b97 = valueOf(row, &ReferenceRow::b97);
    if (b10 && b97)
        band = Band(*measured, *b10, *b97);
    else
        complete = false;
    const auto xs = valueOf(row, &ReferenceRow::xs), xsf1 = valueOf(row, &ReferenceRow::xsf1);
    // The step is the distance from the mean down to XSF1: a mean of 100 with XSF1 95 gives a step
    // of 5.
    if (xs && xsf1)
        grade = SevenGrade(*measured, *xs, *xs - *xsf1);
    else
        complete = false;
    return complete;
}

}  // namespace

const QStringList &GradeWords()
{
    static const QStringList words{QStringLiteral("下等"),     QStringLiteral("中下等"), QStringLiteral("中等偏下"),
                                   QStringLiteral("标准"),     QStringLiteral("中等偏上"), QStringLiteral("中上等"),
                                   QStringLiteral("上等")};
    return words;
}

QString AgeKeyOf(int months)
{
    // Ages below 0, or of 120 months and more, give an empty key, which callers treat as no age.
    return months >= 0 && months < 120 ? AgeKeyForMonths(months) : QString();
}

std::optional<int> MonthsOfAgeKey(const QString &key)
{
    const QString k = key.trimmed();
    // After trimming, a key must have four characters and start with 0: 0310 gives 3 years and 10
    // months, 46; 0312 fails the month check.
    if (k.size() != 4 || k.at(0) != u'0')
        return std::nullopt;
    bool okYears = false, okMonths = false;
    const int years = k.mid(1, 1).toInt(&okYears);
    const int months = k.mid(2, 2).toInt(&okMonths);
    if (!okYears || !okMonths || months > 11)
        return std::nullopt;
    return years * 12 + months;
}

QString AgeLabel(const QString &key, bool shortMonths)
{
    const auto months = MonthsOfAgeKey(key);
    if (!months)
        return QString();
    // 46 months gives y = 3 and m = 10, hence 3岁10个月; 24 gives 2岁; 0 gives an empty label.
    const int y = *months / 12, m = *months % 12;
    QString label;
    if (y > 0)
        label += QStringLiteral("%1岁").arg(y);
    if (m > 0)
        label += QStringLiteral("%1%2").arg(m).arg(shortMonths ? QStringLiteral("月") : QStringLiteral("个月"));
    return label;
}

QString HaemoglobinJudgement(std::optional<double> xss)
{
    const double v = xss.value_or(0);
    // Both bounds are inclusive: 110 and 150 are 正常, and 109.9 is not.
    return v >= 110 && v <= 150 ? kHaemoglobinNormal : kHaemoglobinAbnormal;
}

QString Band(double value, double b10, double b97)
{
    // A value equal to b10 or b97 passes neither strict test and so gets 中, because all three
    // tests compare the same integer units.
    const qint64 x = units(value);
    QString band;
    if (x < units(b10))
        band = kBandLow;
    if (x > units(b97))
        band = kBandHigh;
    if (x >= units(b10) && x <= units(b97))
        band = kBandMiddle;
    return band;
}

QString SevenGrade(double value, double mean, double step)
{
    const qint64 x = units(value), m = units(mean), s = units(step);
    const QStringList &w = GradeWords();
    // With mean 100 and step 5: 89 is 下等, 90 to 94 中下等, 95 to 99 中等偏下, 100 标准, 101 to 105 中等偏上,
    // 106 to 110 中上等, 111 上等.
    if (x < m - 2 * s)
        return w.at(0);
    if (x < m - s)
        return w.at(1);
    if (x < m)
        return w.at(2);
    if (x == m)
        return w.at(3);
    if (x <= m + s)
        return w.at(4);
    if (x <= m + 2 * s)
        return w.at(5);
    return w.at(6);
}

double RoundHalfUp(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double scaled = std::abs(value) * scale;
    // A value typed as ...5 may be stored a hair below it (1.005 is 1.00499999999999989...).
    const double rounded = std::floor(scaled + 0.5 + 1e-9 * std::max(1.0, scaled));
    return std::copysign(rounded / scale, value);
}

int HeightTenths(double height)
{
    // Rounding to hundredths first absorbs float noise; adding 5 and dividing by 10 then rounds
    // half up: 103.45 gives 10345, then 1035. A negative height is rounded the same way on its
    // magnitude.
    const qint64 hundredths = std::llround(height * 100);
    return int(hundredths >= 0 ? (hundredths + 5) / 10 : -((-hundredths + 5) / 10));
}

QString HeightForAgeTable(const QString &sex)
{
    return sex == QStringLiteral("男") ? QStringLiteral("WHONLSGN2") : QStringLiteral("WHONLSGV2");
}

QString WeightForAgeTable(const QString &sex, bool girlsTableExists)
{
    return sex == QStringLiteral("男") || !girlsTableExists ? QStringLiteral("WHONLTZN2") : QStringLiteral("WHONLTZV2");
}

QString WeightForHeightTable(const QString &sex, int heightTenths)
{
    QString letter;
    if (sex == QStringLiteral("男"))
        letter = QStringLiteral("N");
    else if (sex == QStringLiteral("女"))
        letter = QStringLiteral("V");
    else
        return QString();
    // 549 tenths gives WHOSGTZN1 for a boy and 550 gives WHOSGTZN2; an unknown sex returns empty
    // before any name is built.
    return QStringLiteral("WHOSGTZ%1%2").arg(letter).arg(heightTenths < 550 ? 1 : 2);
}

QString MissingReferenceText(const QString &what)
{
    return QString::fromUtf8(kMissingReferenceText).arg(what);
}

GrowthReferenceTables::GrowthReferenceTables(Database &db) : db_(db) {}

const GrowthReferenceTables::Table &GrowthReferenceTables::table(const QString &name)
{
    // The cache key is the upper-cased name, so whonltzv2 and WHONLTZV2 share one entry; a table
    // that does not exist is cached too, with exists false, so the database is asked only once per
    // name.
    const QString key = name.toUpper();
    auto it = tables_.find(key);
    if (it != tables_.end())
        return *it;

    Table t;
    t.exists = db_.tableExists(name);
    if (t.exists) {
        const Rows rows = db_.query(QStringLiteral("select * from %1").arg(name));
        // A column the table lacks is handled through a negative index, which number() treats as
        // missing, so a table without NL or sg simply gets no keys of that kind.
        const int nl = rows.column(QStringLiteral("NL")), sg = rows.column(QStringLiteral("sg"));
        const int xs = rows.column(QStringLiteral("XS")), xsf1 = rows.column(QStringLiteral("XSF1"));
        const int b10 = rows.column(QStringLiteral("B10")), b97 = rows.column(QStringLiteral("B97"));
        auto number = [](const QVector<QVariant> &row, int c) -> std::optional<double> {
            if (c < 0 || row.at(c).isNull())
                return std::nullopt;
            bool ok = false;
            const double v = row.at(c).toDouble(&ok);
            // Text that does not read as a number becomes empty, just like a database null.
            return ok ? std::optional<double>(v) : std::nullopt;
        };
        for (const QVector<QVariant> &row : rows.values) {
            const ReferenceRow r{number(row, xs), number(row, xsf1), number(row, b10), number(row, b97)};
            // NL keys are trimmed here and again in byAge, so a padded key such as "0302 " still
            // matches.
            if (nl >= 0 && !row.at(nl).isNull())
                t.byKey.insert(row.at(nl).toString().trimmed(), r);
            if (sg >= 0) {
                // Found by equality with the height at 0.1 cm: a row between two tenths is never found.
                if (const auto h = number(row, sg); h && std::abs(*h * 10 - std::round(*h * 10)) < 1e-6)
                    t.byTenths.insert(int(std::lround(*h * 10)), r);
            }
        }
    }
    return *tables_.insert(key, std::move(t));
}

bool GrowthReferenceTables::hasTable(const QString &name)
{
    // hasTable reads the whole table when it exists, because loading and checking are one step.
    return table(name).exists;
}

const ReferenceRow *GrowthReferenceTables::byAge(const QString &name, const QString &key)
{
    const Table &t = table(name);
    const auto it = t.byKey.constFind(key.trimmed());
    return it == t.byKey.constEnd() ? nullptr : &*it;
}

const ReferenceRow *GrowthReferenceTables::byHeight(const QString &name, int heightTenths)
{
    const Table &t = table(name);
    const auto it = t.byTenths.constFind(heightTenths);
    return it == t.byTenths.constEnd() ? nullptr : &*it;
}

void GradeAgainstReferences(GrowthReferenceTables &tables, const QString &sex, const QString &ageKey,
                            std::optional<double> height, std::optional<double> weight, GrowthGrades &grades)
{
    // Only the five band and grade texts are cleared; age, xszpj and missing keep what the caller
    // put there, so new missing lines are added after earlier ones.
    grades.nlsg.clear();
    grades.sgpj.clear();
    grades.nltz.clear();
    grades.tzpj.clear();
    grades.sgtz.clear();

    // An empty age key skips the lookup; if a height was measured, this still records a missing
    // 年龄别身高 reference.
    const ReferenceRow *heightRow = ageKey.isEmpty() ? nullptr : tables.byAge(HeightForAgeTable(sex), ageKey);
    if (!gradeByAge(heightRow, height, grades.nlsg, grades.sgpj))
        grades.missing << MissingReferenceText(ageWhat(QString::fromUtf8(kHeightForAgeName), ageKey));

    // The same girls'-table fallback as in the charts, decided by whether WHONLTZV2 exists in the
    // database.
    const QString weightTable = WeightForAgeTable(sex, tables.hasTable(QStringLiteral("WHONLTZV2")));
    const ReferenceRow *weightRow = ageKey.isEmpty() ? nullptr : tables.byAge(weightTable, ageKey);
    if (!gradeByAge(weightRow, weight, grades.nltz, grades.tzpj))
        grades.missing << MissingReferenceText(ageWhat(QString::fromUtf8(kWeightForAgeName), ageKey));

    // Weight-for-height needs both measures: a height of 103.47 reads row 1035 of table 2 for the
    // sex, and a missing row is reported as 身高103.5cm.
    if (height && weight) {
        const int tenths = HeightTenths(*height);
        const QString table = WeightForHeightTable(sex, tenths);
        const ReferenceRow *row = table.isEmpty() ? nullptr : tables.byHeight(table, tenths);
        const auto b10 = valueOf(row, &ReferenceRow::b10), b97 = valueOf(row, &ReferenceRow::b97);
        if (b10 && b97)
            grades.sgtz = Band(*weight, *b10, *b97);
        else if (table.isEmpty())
            grades.missing << MissingReferenceText(QString::fromUtf8(kWeightForHeightUnknownSexName));
        else
            grades.missing << MissingReferenceText(
                QString::fromUtf8(kWeightForHeightAtName).arg(QString::number(tenths / 10.0, 'f', 1)));
    }
}
