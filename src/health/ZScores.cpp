/*
 * Computes growth z-scores from LMS reference tables. WhoLmsReference reads four CSV tables into
 * per-sex maps keyed by whole steps. at() turns an age or length into LMS parameters, either from
 * an exact row or by interpolating between two neighbouring rows. ComputeZScores picks the tables
 * by age, applies the plain LMS formula to height-for-age and the restricted one to the weight
 * scores, and rounds each result to two decimals. IsImplausible then checks the rounded scores
 * against fixed limits.
 */
#include "ZScores.h"

#include "GrowthGrading.h"
#include "GrowthReference.h"
#include "data/AppContext.h"

#include <QDir>
#include <cmath>
#include <memory>

namespace {

LmsParams paramsOf(const LmsRow &r)
{
    return {r.L, r.M, r.S};
}

double valueAt(const LmsParams &p, double z)
{
    return LmsValue(p.L, p.M, p.S, z);
}

// A missing or non-finite score becomes empty instead of being rounded.
std::optional<double> rounded(std::optional<double> z)
{
    if (!z || !std::isfinite(*z))
        return std::nullopt;
    return RoundHalfUp(*z, 2);
}

// Gives 1 and 2, the sex codes of the reference; any other text gives 0, which leaves
// ComputeZScores with no scores.
int sexCode(const QString &sex)
{
    if (sex == QStringLiteral("男"))
        return 1;
    if (sex == QStringLiteral("女"))
        return 2;
    return 0;
}

}  // namespace

double LmsZ(double x, const LmsParams &p)
{
    // An L of 0 uses the log form. Example with L 1, M 10, S 0.1: x 12 gives (1.2 − 1) / 0.1 = 2.
    if (p.L == 0)
        return std::log(x / p.M) / p.S;
    return (std::pow(x / p.M, p.L) - 1) / (p.L * p.S);
}

double RestrictedLmsZ(double x, const LmsParams &p)
{
    const double z = LmsZ(x, p);
    // Example above +3: with a 2 SD value of 14 and a 3 SD value of 15, x 16 gives 3 + (16 − 15) /
    // (15 − 14) = 4.
    if (z > 3) {
        const double sd2 = valueAt(p, 2), sd3 = valueAt(p, 3);
        return 3 + (x - sd3) / (sd3 - sd2);
    }
    if (z < -3) {
        const double sd2 = valueAt(p, -2), sd3 = valueAt(p, -3);
        return -3 + (x - sd3) / (sd2 - sd3);
    }
    return z;
}

WhoLmsReference::WhoLmsReference(const QString &whoDir)
{
    const QDir dir(whoDir);
    const struct {
        const char *file;
        Steps *steps;
        int perUnit;
    } files[] = {{"lms_height_for_age.csv", heightAge_, 1},
                 {"lms_weight_for_age.csv", weightAge_, 1},
                 {"lms_weight_for_length.csv", weightLength_, 10},
                 {"lms_weight_for_height.csv", weightHeight_, 10}};
    // Keys are scaled to whole steps. Ages in months stay as they are, and lengths and heights in
    // cm are multiplied by 10, so 65.3 cm becomes row 653. A row's sex must be 1 or 2 to index the
    // per-sex array.
    for (const auto &f : files)
        for (const LmsRow &r : ReadLmsFile(dir.filePath(QLatin1String(f.file))))
            f.steps[r.sex - 1][int(std::lround(r.key * f.perUnit))] = paramsOf(r);
}

std::optional<LmsParams> WhoLmsReference::at(const Steps &steps, double position)
{
    if (!std::isfinite(position) || steps.empty())
        return std::nullopt;
    // A position within rounding of a row is that row.
    const double nearest = std::round(position);
    if (std::abs(position - nearest) < 1e-9) {
        const auto it = steps.find(int(nearest));
        return it == steps.end() ? std::nullopt : std::optional<LmsParams>(it->second);
    }
    // Otherwise both neighbouring rows must exist. Position 12.3 uses rows 12 and 13 with t 0.3,
    // so each of L, M and S is taken 30% of the way from row 12 to row 13.
    const int low = int(std::floor(position));
    const auto a = steps.find(low), b = steps.find(low + 1);
    if (a == steps.end() || b == steps.end())
        return std::nullopt;
    const double t = position - low;
    const LmsParams &p = a->second, &q = b->second;
    return LmsParams{p.L + t * (q.L - p.L), p.M + t * (q.M - p.M), p.S + t * (q.S - p.S)};
}

std::optional<LmsParams> WhoLmsReference::heightForAge(int sex, double ageDays) const
{
    // Days become fractional months, so 365 days is 365 / 30.4375 ≈ 11.99, between rows 11 and 12.
    return sex == 1 || sex == 2 ? at(heightAge_[sex - 1], ageDays / kDaysPerMonth) : std::nullopt;
}

std::optional<LmsParams> WhoLmsReference::weightForAge(int sex, double ageDays) const
{
    return sex == 1 || sex == 2 ? at(weightAge_[sex - 1], ageDays / kDaysPerMonth) : std::nullopt;
}

std::optional<LmsParams> WhoLmsReference::weightForLength(int sex, double cm) const
{
    // Multiplying cm by 10 matches the table keys, so 65.35 cm is position 653.5, halfway between
    // rows 653 and 654.
    return sex == 1 || sex == 2 ? at(weightLength_[sex - 1], cm * 10) : std::nullopt;
}

std::optional<LmsParams> WhoLmsReference::weightForHeight(int sex, double cm) const
{
    return sex == 1 || sex == 2 ? at(weightHeight_[sex - 1], cm * 10) : std::nullopt;
}

const WhoLmsReference *WhoLmsReference::shipped()
{
    // Keyed by directory, and a failed load is stored as a null entry, so a directory that cannot
    // be read is not tried again.
    static std::map<QString, std::unique_ptr<WhoLmsReference>> byDir;
    const QString dir = QDir(ctx().programDir).filePath(QStringLiteral("reference/who"));
    auto it = byDir.find(dir);
    if (it == byDir.end()) {
        std::unique_ptr<WhoLmsReference> loaded;
        try {
            loaded = std::make_unique<WhoLmsReference>(dir);
        } catch (const std::exception &) {
        }
        it = byDir.emplace(dir, std::move(loaded)).first;
    }
    return it->second.get();
}

ZScores ComputeZScores(const WhoLmsReference &reference, const QString &sex, const QDate &birthDate,
                       const QDate &examDate, std::optional<double> height, std::optional<double> weight)
{
    ZScores z;
    const int s = sexCode(sex);
    if (s == 0)
        return z;
    // An invalid date, or a birth date after the exam date, leaves all three scores empty.
    const bool aged = birthDate.isValid() && examDate.isValid() && birthDate <= examDate;
    const double days = aged ? double(birthDate.daysTo(examDate)) : 0;
    // Height-for-age uses the plain formula, without the restriction beyond ±3.
    if (aged && height && *height > 0)
        if (const auto p = reference.heightForAge(s, days))
            z.heightForAge = rounded(LmsZ(*height, *p));
    if (aged && weight && *weight > 0)
        if (const auto p = reference.weightForAge(s, days))
            z.weightForAge = rounded(RestrictedLmsZ(*weight, *p));
    if (aged && height && weight && *weight > 0) {
        // The switch comes at 24 months: 730 days is about 23.98 months and uses the length table,
        // while 731 days uses the height table.
        const auto p = days / kDaysPerMonth < 24 ? reference.weightForLength(s, *height)
                                                 : reference.weightForHeight(s, *height);
        if (p)
            z.weightForHeight = rounded(RestrictedLmsZ(*weight, *p));
    }
    return z;
}

bool IsImplausible(const ZScores &z, std::optional<double> height, std::optional<double> weight)
{
    auto outside = [](std::optional<double> v, double low, double high) { return v && (*v < low || *v > high); };
    // A non-positive height or weight counts as implausible even though no score was computed from
    // it.
    return (height && *height <= 0) || (weight && *weight <= 0) || outside(z.heightForAge, -6, 6)
           || outside(z.weightForAge, -6, 5) || outside(z.weightForHeight, -5, 5);
}
