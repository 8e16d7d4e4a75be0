/*
 * Fills the group report template by field name from GroupReportData: header texts, food-group
 * grams per child and day, the intake table, comparison and source rows, energy rows, evaluation
 * rows, and a band with one row per list record. Missing values are std::optional throughout;
 * divided and times pass an empty value through unchanged, and ReportNumber prints it.
 * PreviewGroupReport refuses a list never loaded, then an empty one, before loading the template.
 */
#include "GroupReport.h"

#include "FoodGroupTally.h"
#include "IntakeReportRows.h"
#include "NumberTexts.h"
#include "data/Messages.h"
#include "output/ReportTemplate.h"

#include <optional>

namespace {

using Value = std::optional<double>;

constexpr double kJoulesPerCalorie = 4.184;

QString text(Value v)
{
    return ReportNumber(v);
}

// Empty when either side is empty or the divisor is 0, so no infinite ratio reaches the report.
Value divided(Value a, Value b)
{
    if (!a || !b || *b == 0)
        return std::nullopt;
    return *a / *b;
}

Value times(Value a, double factor)
{
    return a ? Value(*a * factor) : std::nullopt;
}

// One row of the intake table: content, standard (empty text for none to print) and
// ratio in per cent, in a unit scaled by factor.
void intakeRow(ReportTemplate &r, int row, const NutrientFigure &f, double factor = 1, bool withStandard = true)
{
    // Field names take the row number: row 3 fills srl3, srdrls3 and srbj3.
    const QString n = QString::number(row);
    r.setText(QStringLiteral("srl") + n, text(times(ContentOf(f), factor)));
    r.setText(QStringLiteral("srdrls") + n, withStandard ? text(times(f.standard, factor)) : QString());
    // The ratio is a fraction turned into per cent: 0.85 prints as 85.
    r.setText(QStringLiteral("srbj") + n, text(times(RatioOf(f), 100)));
}

}  // namespace

void FillGroupReport(ReportTemplate &r, const GroupReportData &data)
{
    const IntakeResult &in = data.intake;
    const NutrientEvaluation &e = in.evaluation;
    r.setText(QStringLiteral("STime"), data.personsLabel.trimmed());
    const QString date = QStringLiteral("yyyy-MM-dd");
    r.setText(QStringLiteral("Period"), QStringLiteral("%1 至 %2").arg(data.from.toString(date), data.to.toString(date)));
    r.setText(QStringLiteral("Ages"), QStringLiteral("%1岁 至 %2岁").arg(data.ageFrom).arg(data.ageTo));
    r.setText(QStringLiteral("Memo38"), text(in.perChildAndDay(data.priceTotal)) + QStringLiteral("/元"));

    for (int g = 0; g < kFoodGroupCount; ++g)
        r.setText(QStringLiteral("jsl%1").arg(g + 1), text(in.perChildAndDay(in.tallies.groups[g])));

    intakeRow(r, 1, e[kEnergy]);
    // Row 2 repeats the energy in kJ: 1000 kcal prints as 4184.
    intakeRow(r, 2, e[kEnergy], kJoulesPerCalorie);
    intakeRow(r, 3, e[kProtein]);
    intakeRow(r, 4, e[kFat], 1, false);
    // Rows 5 and 7 print content only, taken from the intake's retinol and carotene.
    r.setText(QStringLiteral("srl5"), text(in.retinol));
    intakeRow(r, 6, e[kVitaminA]);
    r.setText(QStringLiteral("srl7"), text(in.carotene));
    intakeRow(r, 8, e[kThiamin]);
    intakeRow(r, 9, e[kRiboflavin]);
    intakeRow(r, 10, e[kVitaminC]);
    intakeRow(r, 11, e[kCalcium]);
    intakeRow(r, 12, e[kZinc]);
    intakeRow(r, 13, e[kIron]);

    FillComparisonRows(r, e);
    FillSourceRows(r, in.tallies);

    const Value fat = ContentOf(e[kFat]), protein = ContentOf(e[kProtein]), energy = ContentOf(e[kEnergy]);
    // rl2–rl8 use fat and protein rounded to two places before multiplying: fat 30.456 becomes
    // 30.46, and 30.46 × 9 = 274.14. rl9 and rl10 use the unrounded values.
    const Value roundedFat = fat ? Value(RoundTo(*fat, 2)) : std::nullopt;
    const Value roundedProtein = protein ? Value(RoundTo(*protein, 2)) : std::nullopt;
    r.setText(QStringLiteral("rl2"), text(times(roundedFat, 9)));
    r.setText(QStringLiteral("rl4"), text(times(roundedProtein, 4)));
    r.setText(QStringLiteral("rl6"), text(times(roundedFat, 9 * kJoulesPerCalorie)));
    r.setText(QStringLiteral("rl8"), text(times(roundedProtein, 4 * kJoulesPerCalorie)));
    // Fat energy share: fat 30 g with energy 1200 kcal gives 30 × 900 / 1200 = 22.5.
    r.setText(QStringLiteral("rl9"), text(divided(times(fat, 9 * 100), energy)));
    r.setText(QStringLiteral("rl10"), text(divided(times(protein, 4 * 100), energy)));

    // Source nutrient 0 is protein. With the group rule, class 0 is animal foods and class 1 is
    // beans, each converted to per child and day.
    const Value animal = in.perChildAndDay(in.tallies.sources[0][0]);
    const Value beans = in.perChildAndDay(in.tallies.sources[0][1]);
    r.setText(QStringLiteral("dbzly2"), text(animal));
    r.setText(QStringLiteral("dbzly3"), text(beans));
    // Both shares are divided by the protein content of the intake table, and are empty when it is
    // missing or 0.
    r.setText(QStringLiteral("dbzly4"), text(divided(times(animal, 100), protein)));
    r.setText(QStringLiteral("dbzly5"), text(divided(times(beans, 100), protein)));

    FillEnergyRows(r, in.tallies);

    r.setText(QStringLiteral("Memo41"), QStringLiteral("填报人:") + data.reporter);

    FillEvaluationRows(r, e);

    QList<ReportRecord> band;
    band.reserve(data.records.size());
    // The persons column holds the intake divisor and is the same on every band row.
    const QString persons = ShortestDecimal(in.divisor);
    for (const ConsumptionRecord &c : data.records)
        band << ReportRecord{{QStringLiteral("foodid"), c.foodid},
                             {QStringLiteral("foodname"), c.foodname},
                             {QStringLiteral("sheru"), ShortestDecimal(c.sheru)},
                             {QStringLiteral("price"), c.price},
                             {QStringLiteral("Zprice"), TwoDecimals(c.zprice)},
                             {QStringLiteral("zongshu"), persons}};
    r.setBand(band);
}

void PreviewGroupReport(QWidget *parent, bool listLoaded, const GroupReportData &data)
{
    // The not-loaded check comes before the empty check, so a list never loaded always gets the
    // not-open message.
    if (!listLoaded)
        StopWith(QString::fromUtf8(kListNotOpenText));
    if (data.records.isEmpty())
        StopWith(QString::fromUtf8(kListEmptyText));
    ReportTemplate report;
    report.load(QString::fromUtf8(kGroupReportTemplate));
    FillGroupReport(report, data);
    report.preview(parent, QString::fromUtf8(kGroupReportTitle));
}
