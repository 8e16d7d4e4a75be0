#pragma once
// Where the energy and the protein of the analysed list came from: the sums over the
// consumption list, the shares stored in foodre, fooddbz and foodyou, the chart slices
// read back from them, and the three judgements. Shared by the group and the individual
// analysis ("饼图").
#include "ConsumptionList.h"
#include "FoodValues.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

inline const char *kNoFoodsText = "您未加入食物!";
inline const char *kConnectionFailedText = "数据库连接出错,请检查网络";
inline const char *kStoreSharesFailedText = "插入热能比失败！";

struct EnergySourceSums {
    double gu = 0, shu = 0, dou = 0, tizhi = 0, dongwu = 0, reneng = 0;  // energy by food source
    double proteinEnergy = 0;  // protein × 4
    double fatEnergy = 0;      // fat × 9
    double totalEnergy = 0;    // energy, every record
    double highQualityProtein = 0;  // beans and animal foods
    double otherProtein = 0;
};
EnergySourceSums SumEnergySources(const QList<ConsumptionRecord> &records, const FoodValuesById &foods);

// The shares as stored, each with two decimals. A share whose divisor is 0 (no food of
// the six sources, no energy, no protein) has no value: stored as NULL, shown as "—",
// and its chart gets no judgement.
struct EnergySourceShares {
    std::optional<double> gu, shu, dou, tizhi, dongwu, reneng;  // fractions of the six sources
    std::optional<double> dbz, zf, tsh;                         // per cent of the energy
    std::optional<double> you, fei;                             // fractions of the protein
};
EnergySourceShares ComputeEnergyShares(const EnergySourceSums &sums);

// Empties foodre, fooddbz and foodyou and inserts the one row of each, in one
// transaction: a failure leaves the tables as they were. Stops with
// "删除食物信息时数据库出错！" or "插入热能比失败！".
void StoreEnergyShares(Database &db, const EnergySourceShares &shares);
// The stored rows. Stops with "数据库连接出错,请检查网络".
EnergySourceShares ReadEnergyShares(Database &db);

// Opening the source charts: the list to analyse; stops with "您未加入食物!" when it is
// empty ("数据库连接出错,请检查网络" when it cannot be read).
QList<ConsumptionRecord> FoodsToAnalyse(Database &db);
// The records' foods are read (one query), the shares computed and stored, and read back.
EnergySourceShares AnalyseEnergySources(Database &db, const QList<ConsumptionRecord> &records);
// Both steps.
EnergySourceShares AnalyseEnergySources(Database &db);

// The three charts: 1 energy by food source, 2 energy by nutrient, 3 protein by quality.
struct SourceChart {
    QString title;
    QStringList sliceNames;
};
const QList<SourceChart> &SourceCharts();
// The slices of chart 1..3 in slice order, read from its table with the chart's union
// query; an empty value where the share has none. Stops with "数据库连接出错,请检查网络".
QList<std::optional<double>> ReadChartSlices(Database &db, int chart);

// The judgements, from the stored shares; empty when a share it needs has no value.
QString FoodSourceJudgement(const EnergySourceShares &shares);
QString NutrientSourceJudgement(const EnergySourceShares &shares);
QString ProteinSourceJudgement(const EnergySourceShares &shares);
