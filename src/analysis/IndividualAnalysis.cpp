/*
 * Holds one individual analysis and keeps its intake result in step with it. Each change of the
 * child, the days or the consumption list ends in recompute(), which runs ComputeListIntake on the
 * loaded records with the child's standards, or with empty standards when there are none, and
 * re-reads the price total. The list itself lives in the database: records_ is only its last
 * loaded copy, and listLoaded_ tells whether it has been loaded since the last start() or leave().
 */
#include "IndividualAnalysis.h"

#include "IndividualFoodMap.h"
#include "IndividualReport.h"
#include "LatestExamination.h"
#include "data/AppContext.h"
#include "data/Messages.h"
#include "data/TfrmDM.h"

#include <algorithm>

void IndividualAnalysis::start(const IndividualChild &child)
{
    Database &db = DM().db();
    child_ = child;
    days_ = kMinDays;
    standards_.reset();
    examination_.reset();
    records_.clear();
    listLoaded_ = false;
    // The results are reset to those of an empty list before anything can stop, so a stop in
    // ChildStandards or Clear leaves no earlier child's intake behind.
    intake_ = ComputeIntake({}, {}, NutrientStandards{}, days_, IndividualTallyRules());
    priceTotal_ = 0;
    standards_ = ChildStandards(db, child);
    ConsumptionList::Clear(db);
    reloadList();
    recompute();
    examination_ = LatestExamination(db, child.number);
    tellMissingStandard();
}

void IndividualAnalysis::setDays(int days)
{
    // For example, 0 becomes 1 and 40 becomes 31.
    days_ = std::clamp(days, kMinDays, kMaxDays);
    recompute();
}

void IndividualAnalysis::listChanged()
{
    reloadList();
    recompute();
}

void IndividualAnalysis::reloadList(const char *failureText)
{
    records_ = ConsumptionList::Load(DM().db(), failureText);
    listLoaded_ = true;
}

void IndividualAnalysis::recompute()
{
    Database &db = DM().db();
    intake_ = ComputeListIntake(db, records_, standards_.value_or(NutrientStandards{}), days_, IndividualTallyRules());
    priceTotal_ = ConsumptionList::PriceTotal(db);
}

void IndividualAnalysis::tellMissingStandard() const
{
    if (!hasStandard())
        ShowWarning(QString::fromUtf8(kNoChildStandardText));
}

QString IndividualAnalysis::save(QWidget *parent, const QString &directory) const
{
    return SaveIndividualFoodMap(parent, DM().db(), child_, days_, directory);
}

bool IndividualAnalysis::open(QWidget *parent, const QString &directory)
{
    const QString path = AskFoodMapOpenPath(parent, directory, kSaveFilterText);
    if (path.isEmpty())
        return false;
    Database &db = DM().db();
    // Everything that can refuse the file comes before the first change.
    const IndividualFoodMap map = ReadIndividualFoodMap(path);
    // The file's child is read into copies, not into the members, so a stop while reading its
    // standard or examination leaves the analysis unchanged.
    std::optional<NutrientStandards> standards = standards_;
    std::optional<ExaminationRecord> examination = examination_;
    if (map.header) {
        standards = ChildStandards(db, map.header->child);
        examination = LatestExamination(db, map.header->child.number);
    }
    const QStringList missing = ReplaceWithFileRecords(db, map.records, kIndividualFoodMapDamagedText);
    // The members switch only after the list was replaced. A file without a header keeps the
    // current child, days, standard and examination.
    if (map.header) {
        child_ = map.header->child;
        days_ = map.header->days;
        standards_ = std::move(standards);
        examination_ = std::move(examination);
    }
    reloadList(kReopenListFailedText);
    recompute();
    // Unknown foods are reported after the list and results already show the file's records.
    ReportUnknownFoods(missing);
    if (map.header)
        tellMissingStandard();
    return true;
}

void IndividualAnalysis::printReport(QWidget *parent) const
{
    IndividualReportData data;
    data.child = child_;
    data.days = days_;
    data.hasStandard = hasStandard();
    data.priceTotal = priceTotal_;
    data.intake = intake_;
    data.examination = ExaminationSummary(examination_);
    data.printed = ctx().clock->today();
    data.records = records_;
    PreviewIndividualReport(parent, listLoaded_, data);
}

void IndividualAnalysis::leave()
{
    // The in-memory copy and the database list are both emptied, so a later printReport sees an
    // unloaded list.
    records_.clear();
    listLoaded_ = false;
    ConsumptionList::Clear(DM().db());
}
