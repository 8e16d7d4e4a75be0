#include "GroupReport.h"

#include "FoodGroupTally.h"
#include "NumberTexts.h"
#include "Verdict.h"
#include "data/Messages.h"
#include "output/ReportTemplate.h"

#include <optional>

namespace {

using Value = std::optional<double>;

constexpr double kJoulesPerCalorie = 4.184;

QString text(Value v)
{
    return TwoDecimalsOrDash(v);
}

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

Value standardOf(const NutrientFigure &f)
{
    return f.standard;
}

Value contentOf(const NutrientFigure &f)
{
    return f.hasContent ? Value(f.content) : std::nullopt;
}

Value ratioOf(const NutrientFigure &f)
{
    return f.judged() ? Value(f.ratio()) : std::nullopt;
}

// One row of the intake table: content, standard (empty text for none to print) and
// ratio in per cent, in a unit scaled by factor.
void intakeRow(ReportTemplate &r, int row, const NutrientFigure &f, double factor = 1, bool withStandard = true)
{
    const QString n = QString::number(row);
    r.setText(QStringLiteral("srl") + n, text(times(contentOf(f), factor)));
    r.setText(QStringLiteral("srdrls") + n, withStandard ? text(times(standardOf(f), factor)) : QString());
    r.setText(QStringLiteral("srbj") + n, text(times(ratioOf(f), 100)));
}

void sourceRows(ReportTemplate &r, const Tallies &t)
{
    static const QStringList letters{QStringLiteral("O"), QStringLiteral("P"), QStringLiteral("Q"),
                                     QStringLiteral("R"), QStringLiteral("S"), QStringLiteral("T")};
    for (int n = 0; n < kSourceNutrientCount; ++n) {
        const auto &classes = t.sources[n];
        const auto shares = ClassShares(classes);
        for (int c = 0; c < kSourceClassCount; ++c) {
            const QString id = letters[n] + QString::number(c + 1);
            r.setText(id, TwoDecimals(classes[c]));
            // The first share of protein is spelled with a small o.
            r.setText((n == 0 && c == 0 ? QStringLiteral("o1") : id) + u'%', TwoDecimals(shares[c]));
        }
    }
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
    intakeRow(r, 2, e[kEnergy], kJoulesPerCalorie);
    intakeRow(r, 3, e[kProtein]);
    intakeRow(r, 4, e[kFat], 1, false);
    r.setText(QStringLiteral("srl5"), text(in.retinol));
    intakeRow(r, 6, e[kVitaminA]);
    r.setText(QStringLiteral("srl7"), text(in.carotene));
    intakeRow(r, 8, e[kThiamin]);
    intakeRow(r, 9, e[kRiboflavin]);
    intakeRow(r, 10, e[kVitaminC]);
    intakeRow(r, 11, e[kCalcium]);
    intakeRow(r, 12, e[kZinc]);
    intakeRow(r, 13, e[kIron]);

    for (int n = 0; n < kNutrientCount; ++n) {
        const QString x = NutrientAt(n).reportLetter;
        const NutrientFigure &f = e[n];
        r.setText(x + u'1', text(standardOf(f)));
        r.setText(x + u'2', text(contentOf(f)));
        r.setText(x + u'3', text(times(ratioOf(f), 100)));
        const Value difference = contentOf(f) && standardOf(f) ? Value(*contentOf(f) - *standardOf(f)) : std::nullopt;
        r.setText(x + u'4', text(difference));
    }

    sourceRows(r, in.tallies);

    const Value fat = contentOf(e[kFat]), protein = contentOf(e[kProtein]), energy = contentOf(e[kEnergy]);
    const Value roundedFat = fat ? Value(RoundTo(*fat, 2)) : std::nullopt;
    const Value roundedProtein = protein ? Value(RoundTo(*protein, 2)) : std::nullopt;
    r.setText(QStringLiteral("rl2"), text(times(roundedFat, 9)));
    r.setText(QStringLiteral("rl4"), text(times(roundedProtein, 4)));
    r.setText(QStringLiteral("rl6"), text(times(roundedFat, 9 * kJoulesPerCalorie)));
    r.setText(QStringLiteral("rl8"), text(times(roundedProtein, 4 * kJoulesPerCalorie)));
    r.setText(QStringLiteral("rl9"), text(divided(times(fat, 9 * 100), energy)));
    r.setText(QStringLiteral("rl10"), text(divided(times(protein, 4 * 100), energy)));

    const Value animal = in.perChildAndDay(in.tallies.sources[0][0]);
    const Value beans = in.perChildAndDay(in.tallies.sources[0][1]);
    r.setText(QStringLiteral("dbzly2"), text(animal));
    r.setText(QStringLiteral("dbzly3"), text(beans));
    r.setText(QStringLiteral("dbzly4"), text(divided(times(animal, 100), protein)));
    r.setText(QStringLiteral("dbzly5"), text(divided(times(beans, 100), protein)));

    const double energies[3] = {in.tallies.proteinEnergy, in.tallies.fatEnergy, in.tallies.carbohydrateEnergy};
    const auto energyShares = EnergyShares(in.tallies);
    for (int i = 0; i < 3; ++i) {
        r.setText(QStringLiteral("AA%1").arg(i + 1), TwoDecimals(energies[i]));
        r.setText(QStringLiteral("BB%1").arg(i + 1), text(energyShares ? Value((*energyShares)[i]) : std::nullopt));
    }

    r.setText(QStringLiteral("Memo41"), QStringLiteral("填报人:") + data.reporter);

    for (int n = 0; n < kNutrientCount; ++n) {
        const QString x = QStringLiteral("M") + NutrientAt(n).reportLetter;
        const NutrientFigure &f = e[n];
        r.setText(x + u'1', text(standardOf(f)));
        r.setText(x + u'2', text(contentOf(f)));
        r.setText(x + u'3', text(ratioOf(f)));
        const NutrientVerdict v = VerdictOf(n, f);
        if (v.level != VerdictLevel::None)
            r.setText(x + u'4', v.advice);
    }

    QList<ReportRecord> band;
    band.reserve(data.records.size());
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
    if (!listLoaded)
        StopWith(QString::fromUtf8(kListNotOpenText));
    if (data.records.isEmpty())
        StopWith(QString::fromUtf8(kListEmptyText));
    ReportTemplate report;
    report.load(QString::fromUtf8(kGroupReportTemplate));
    FillGroupReport(report, data);
    report.preview(parent, QString::fromUtf8(kGroupReportTitle));
}
