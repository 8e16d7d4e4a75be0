/*
 * Keeps the state of the group analysis and reaches the database through the data module. nextStep
 * derives the persons, then the standard, reloads the list and recomputes; listChanged repeats
 * only the last two steps. open applies a file and then runs nextStep. recompute reads persons_,
 * standards_ and records_, so before the first nextStep it works on the empty defaults that start
 * set.
 */
#include "GroupAnalysis.h"

#include "GroupFoodMap.h"
#include "GroupReport.h"
#include "GroupStandard.h"
#include "SetupSheet.h"
#include "data/AppContext.h"
#include "data/TfrmDM.h"

void GroupAnalysis::start()
{
    // Empties the list table in the database, not only records_.
    ConsumptionList::Clear(DM().db());
    grid_.reset(ctx().clock->today());
    page_ = Page::Setup;
    persons_ = EquivalentPersons();
    standards_ = NutrientStandards{};
    records_.clear();
    listLoaded_ = false;
    intake_ = IntakeResult();
    priceTotal_ = 0;
}

void GroupAnalysis::nextStep()
{
    // Must come first, because GroupStandards is given the counted persons.
    persons_ = CountEquivalentPersons(grid_);
    standards_ = GroupStandards(DM().db(), persons_);
    // recompute reads records_, so the list is reloaded before it.
    reloadList();
    page_ = Page::Analysis;
    recompute();
}

void GroupAnalysis::listChanged()
{
    reloadList();
    recompute();
}

void GroupAnalysis::reloadList()
{
    records_ = ConsumptionList::Load(DM().db());
    listLoaded_ = true;
}

void GroupAnalysis::recompute()
{
    Database &db = DM().db();
    intake_ = ComputeListIntake(db, records_, standards_, persons_.total, GroupTallyRules());
    priceTotal_ = ConsumptionList::PriceTotal(db);
}

QString GroupAnalysis::save(QWidget *parent, const QString &directory)
{
    return SaveGroupFoodMap(parent, DM().db(), grid_, directory);
}

bool GroupAnalysis::open(QWidget *parent, const QString &directory)
{
    // A cancelled dialog answers false and leaves the page as it was.
    if (!OpenGroupFoodMap(parent, DM().db(), grid_, directory))
        return false;
    nextStep();
    return true;
}

void GroupAnalysis::printReport(QWidget *parent, const QString &reporter) const
{
    GroupReportData data;
    data.personsLabel = personsLabel();
    data.from = grid_.startDate();
    data.to = grid_.endDate();
    data.ageFrom = grid_.ageFrom();
    data.ageTo = grid_.ageTo();
    data.priceTotal = priceTotal_;
    data.intake = intake_;
    data.reporter = reporter;
    data.records = records_;
    PreviewGroupReport(parent, listLoaded_, data);
}

QString GroupAnalysis::printSetupSheet() const
{
    return PrintSetupSheet(grid_);
}

void GroupAnalysis::leave()
{
    // Only the table and records_ are cleared; listLoaded_ and intake_ keep their values until the
    // next start.
    ConsumptionList::Clear(DM().db());
    records_.clear();
}
