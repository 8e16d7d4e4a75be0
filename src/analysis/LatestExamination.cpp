/*
 * Finds a child's newest TGFY row and turns it into labelled display lines. Each line is flagged
 * as worrying when its grade or band is a low one, a high weight-for-height, or abnormal
 * haemoglobin. ExaminationSummary joins the non-empty lines into one text for the report.
 */
#include "LatestExamination.h"

#include "data/Database.h"
#include "data/Messages.h"
#include "health/GrowthGrading.h"

namespace {

// A grade counts as low when it equals either of the first two words of GradeWords.
bool lowGrade(const QString &grade)
{
    const QStringList &words = GradeWords();
    return grade == words.value(0) || grade == words.value(1);
}

QString withUnit(const QString &value, const char *unit)
{
    // An empty value stays empty, so an unrecorded measurement gives an empty line that the
    // summary drops.
    return value.isEmpty() ? value : value + u' ' + QString::fromUtf8(unit);
}

}  // namespace

std::optional<ExaminationRecord> LatestExamination(Database &db, const QString &childNumber)
{
    QVariant id;
    try {
        // Sorting by TJRQ and then by id picks the newest date, and among equal dates the highest
        // id.
        id = db.scalar(QStringLiteral("select id from TGFY where 编号=? order by TJRQ desc, id desc limit 1"),
                       {childNumber});
    } catch (const DbError &) {
        // Any database error is turned into the user-facing stop message.
        StopWith(QString::fromUtf8(kLatestExaminationFailedText));
    }
    // No matching row gives no examination, not an error.
    if (id.isNull())
        return std::nullopt;
    return LoadExamination(db, id.toLongLong());
}

QList<ExaminationLine> ExaminationLines(const std::optional<ExaminationRecord> &examination)
{
    if (!examination)
        return {};
    const ExaminationRecord &e = *examination;
    QString age = AgeLabel(e.age);
    // When both are present the stored age follows the label in full-width parentheses, as
    // "label（age）". Either one is shown alone when the other is empty.
    if (!e.age.isEmpty())
        age = age.isEmpty() ? e.age : QStringLiteral("%1（%2）").arg(age, e.age);
    QString haemoglobin = withUnit(MeasurementText(QStringLiteral("XSS"), e.xss), "g/L");
    // The haemoglobin judgement follows the value after a space, or stands alone when no value was
    // recorded.
    if (!e.xszpj.isEmpty())
        haemoglobin = haemoglobin.isEmpty() ? e.xszpj : haemoglobin + u' ' + e.xszpj;
    // The lines keep this fixed order, and each worrying flag is judged on that line's own grade
    // or band.
    return {
        {QStringLiteral("体检日期"), e.date.isValid() ? e.date.toString(QStringLiteral("yyyy-MM-dd")) : QString()},
        {QStringLiteral("年龄"), age},
        {QStringLiteral("身高"), withUnit(MeasurementText(QStringLiteral("SG"), e.sg), "cm")},
        {QStringLiteral("体重"), withUnit(MeasurementText(QStringLiteral("TZ"), e.tz), "kg")},
        {QStringLiteral("身高评价"), e.sgpj, lowGrade(e.sgpj)},
        {QStringLiteral("体重评价"), e.tzpj, lowGrade(e.tzpj)},
        {QStringLiteral("年龄别身高"), e.nlsg, e.nlsg == kBandLow},
        {QStringLiteral("年龄别体重"), e.nltz, e.nltz == kBandLow},
        {QStringLiteral("身高别体重"), e.sgtz, e.sgtz == kBandLow || e.sgtz == kBandHigh},
        {QStringLiteral("血色素"), haemoglobin, e.xszpj == kHaemoglobinAbnormal},
    };
}

QString ExaminationSummary(const std::optional<ExaminationRecord> &examination)
{
    if (!examination)
        return QString::fromUtf8(kNoExaminationText);
    QStringList parts;
    for (const ExaminationLine &l : ExaminationLines(examination))
        if (!l.value.isEmpty())
            parts << l.label + u' ' + l.value;
    return parts.join(QStringLiteral("；"));
}
