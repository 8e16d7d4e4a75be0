#pragma once
// WHO z-scores of an examination from the LMS parameters shipped in reference/who:
// height-for-age, weight-for-age and weight-for-length/height, with WHO's restricted rule
// beyond ±3 SD for the weight indicators.
#include <QDate>
#include <QString>
#include <map>
#include <optional>

struct LmsParams {
    double L = 1, M = 1, S = 0;
};

// The z-score of x by the LMS formula.
double LmsZ(double x, const LmsParams &p);
// The same within ±3; beyond, each further unit of z is the distance between the 2 SD and 3 SD
// values on that side.
double RestrictedLmsZ(double x, const LmsParams &p);

class WhoLmsReference {
public:
    // Reads the four LMS files of whoDir; throws std::runtime_error naming a bad file.
    explicit WhoLmsReference(const QString &whoDir);

    // sex 1 boys, 2 girls. Age in days, placed between the monthly rows at 30.4375 days a month;
    // lengths and heights in cm between the 0.1 cm rows. Nothing outside a table.
    std::optional<LmsParams> heightForAge(int sex, double ageDays) const;
    std::optional<LmsParams> weightForAge(int sex, double ageDays) const;
    std::optional<LmsParams> weightForLength(int sex, double cm) const;
    std::optional<LmsParams> weightForHeight(int sex, double cm) const;

    // The reference below the program's directory (reference/who), read once; nullptr when it
    // cannot be read.
    static const WhoLmsReference *shipped();

private:
    // Rows by whole steps of the key (months, or tenths of a cm), per sex.
    using Steps = std::map<int, LmsParams>;
    static std::optional<LmsParams> at(const Steps &steps, double position);
    Steps heightAge_[2], weightAge_[2], weightLength_[2], weightHeight_[2];
};

inline constexpr double kDaysPerMonth = 30.4375;

struct ZScores {
    std::optional<double> heightForAge, weightForAge, weightForHeight;
};

// The z-scores, rounded to two decimals, of a child of sex "男" or "女" (none for another sex).
// Weight-for-length is used below 24 months of age, weight-for-height from 24 months. A score
// whose age, height or weight is missing or outside its table stays empty.
ZScores ComputeZScores(const WhoLmsReference &reference, const QString &sex, const QDate &birthDate,
                       const QDate &examDate, std::optional<double> height, std::optional<double> weight);

// Height-for-age below -6 or above +6, weight-for-age below -6 or above +5, weight-for-height
// below -5 or above +5, or a height or weight of 0 or less: the measurement is probably mistyped.
bool IsImplausible(const ZScores &z, std::optional<double> height, std::optional<double> weight);
inline const char *kImplausibleText = "测量值可能有误，仍要保存吗？";
