/*
 * Writes a NutrientEvaluation and the Tallies into named text fields of a ReportTemplate. Each
 * field id is built from a letter plus a digit, and every optional value reaches the template
 * through ReportNumber, so a missing value prints as "—".
 */
#include "IntakeReportRows.h"

#include "NumberTexts.h"
#include "output/ReportTemplate.h"

namespace {

using Value = std::optional<double>;

}  // namespace

std::optional<double> ContentOf(const NutrientFigure &f)
{
    // Without a divisor the content is none, even though the figure stores 0.
    return f.hasContent ? Value(f.content) : std::nullopt;
}

std::optional<double> RatioOf(const NutrientFigure &f)
{
    // A ratio exists only for a judged figure.
    return f.judged() ? Value(f.ratio()) : std::nullopt;
}

QString ReportNumber(std::optional<double> value)
{
    return TwoDecimalsOrDash(value);
}

void FillComparisonRows(ReportTemplate &r, const NutrientEvaluation &e)
{
    for (int n = 0; n < kNutrientCount; ++n) {
        // Each nutrient's letter selects its four fields, X1 to X4.
        const QString x = NutrientAt(n).reportLetter;
        const NutrientFigure &f = e[n];
        const Value content = ContentOf(f), ratio = RatioOf(f);
        r.setText(x + u'1', ReportNumber(f.standard));
        r.setText(x + u'2', ReportNumber(content));
        // The ratio is shown as a percentage, so 0.85 becomes "85.00".
        r.setText(x + u'3', ReportNumber(ratio ? Value(*ratio * 100) : std::nullopt));
        // The difference needs both an intake and a standard. For example, intake 12.5 against
        // standard 10 gives "2.50".
        r.setText(x + u'4', ReportNumber(content && f.standard ? Value(*content - *f.standard) : std::nullopt));
    }
}

void FillEvaluationRows(ReportTemplate &r, const NutrientEvaluation &e)
{
    for (int n = 0; n < kNutrientCount; ++n) {
        // The evaluation rows reuse the nutrient letter behind an "M" prefix, so they never
        // collide with the comparison fields.
        const QString x = QStringLiteral("M") + NutrientAt(n).reportLetter;
        const NutrientFigure &f = e[n];
        r.setText(x + u'1', ReportNumber(f.standard));
        r.setText(x + u'2', ReportNumber(ContentOf(f)));
        r.setText(x + u'3', ReportNumber(RatioOf(f)));
        const NutrientVerdict v = VerdictOf(n, f);
        // Advice is written only for a real verdict level, which leaves the template's own text in
        // place otherwise.
        if (v.level != VerdictLevel::None)
            r.setText(x + u'4', v.advice);
    }
}

void FillSourceRows(ReportTemplate &r, const Tallies &t)
{
    // The letters follow the order of the source nutrients in Tallies::sources.
    static const QStringList letters{QStringLiteral("O"), QStringLiteral("P"), QStringLiteral("Q"),
                                     QStringLiteral("R"), QStringLiteral("S"), QStringLiteral("T")};
    for (int n = 0; n < kSourceNutrientCount; ++n) {
        const auto &classes = t.sources[n];
        const auto shares = ClassShares(classes);
        for (int c = 0; c < kSourceClassCount; ++c) {
            // For example, n = 1 and c = 2 give the field "P3".
            const QString id = letters[n] + QString::number(c + 1);
            // Class amounts are written as tallied, with no divisor applied.
            r.setText(id, TwoDecimals(classes[c]));
            // The first share of protein is spelled with a small o.
            r.setText((n == 0 && c == 0 ? QStringLiteral("o1") : id) + u'%', TwoDecimals(shares[c]));
        }
    }
}

void FillEnergyRows(ReportTemplate &r, const Tallies &t)
{
    // The order protein, fat, carbohydrate fixes AA1 to AA3 and BB1 to BB3.
    const double energies[3] = {t.proteinEnergy, t.fatEnergy, t.carbohydrateEnergy};
    const auto shares = EnergyShares(t);
    for (int i = 0; i < 3; ++i) {
        r.setText(QStringLiteral("AA%1").arg(i + 1), TwoDecimals(energies[i]));
        // When EnergyShares gives no shares, all three BB fields print "—".
        r.setText(QStringLiteral("BB%1").arg(i + 1), ReportNumber(shares ? Value((*shares)[i]) : std::nullopt));
    }
}
