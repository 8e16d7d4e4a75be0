/*
 * Turns the consumption list into energy and protein source shares, keeps them in foodre, fooddbz
 * and foodyou, and judges them. SumEnergySources totals each record's supplied energy, protein and
 * fat by the food's two-character category. ComputeEnergyShares turns those totals into optional
 * two-decimal shares. StoreEnergyShares rewrites the three tables in one transaction, and
 * ReadEnergyShares and ReadChartSlices read them back. AnalyseEnergySources runs the whole chain
 * and answers the values as read from the tables.
 */
#include "EnergySource.h"

#include "FoodCategory.h"
#include "NumberTexts.h"
#include "data/Messages.h"
#include "food/AmountRule.h"

namespace {

// A zero divisor gives no value instead of a division. For example, 150 of 1000 at 4 decimals is
// 0.15.
std::optional<double> share(double part, double whole, int decimals = 2)
{
    if (whole == 0)
        return std::nullopt;
    return RoundTo(part / whole, decimals);
}

// The judgements compare the stored two-decimal values; in hundredths the comparisons
// are exact (0.15 + 0.05 is exactly 0.20).
long long cents(std::optional<double> v)
{
    // Callers test the optional first. For example, 0.7 becomes 70 and 12.5 becomes 1250.
    return std::llround(*v * 100.0);
}

QVariant stored(std::optional<double> v)
{
    return v ? QVariant(*v) : QVariant();
}

std::optional<double> optionalValue(const Rows &rows, const char *field)
{
    if (rows.empty())
        return std::nullopt;
    // Only the first row is read; the tables hold one row after StoreEnergyShares.
    const QVariant &v = rows.at(0, QString::fromUtf8(field));
    if (v.isNull())
        return std::nullopt;
    return v.toDouble();
}

}  // namespace

EnergySourceSums SumEnergySources(const QList<ConsumptionRecord> &records, const FoodValuesById &foods)
{
    static const FoodValues none;
    EnergySourceSums s;
    for (const ConsumptionRecord &r : records) {
        const auto found = foods.constFind(r.foodid);
        // A food missing from the map is computed with a default FoodValues instead of being
        // skipped.
        const FoodValues &f = found == foods.cend() ? none : *found;
        auto supplied = [&](int nutrient) {
            return SuppliedAmount(f.valueOr0(nutrient), f.edibleShare.value_or(0.0), r.sheru);
        };
        const QString p2 = FoodCategory(r.foodid);
        const double kcal = supplied(kEnergy);
        // Categories outside the six source groups still add to totalEnergy and to the protein and
        // fat energy, but to none of the source sums.
        if (p2 == u"01")
            s.gu += kcal;
        else if (p2 == u"02")
            s.shu += kcal;
        else if (p2 == u"03")
            s.dou += kcal;
        else if (IsOneOf(p2, {u"04", u"05", u"06", u"07"}))
            s.tizhi += kcal;
        else if (IsOneOf(p2, {u"08", u"09", u"10", u"11", u"12"}))
            s.dongwu += kcal;
        else if (IsOneOf(p2, {u"17", u"18", u"19"}))
            s.reneng += kcal;
        const double grams = supplied(kProtein);
        s.proteinEnergy += grams * 4;
        s.fatEnergy += supplied(kFat) * 9;
        s.totalEnergy += kcal;
        // Beans (03) and the animal categories 08 to 12 count as high-quality protein; every other
        // category counts as other.
        if (IsOneOf(p2, {u"03", u"08", u"09", u"10", u"11", u"12"}))
            s.highQualityProtein += grams;
        else
            s.otherProtein += grams;
    }
    return s;
}

EnergySourceShares ComputeEnergyShares(const EnergySourceSums &s)
{
    EnergySourceShares out;
    // The six source shares are divided by their own sum, not by totalEnergy. For example, 600
    // from cereals, 200 from animal foods and 200 from category 13 give gu 0.75 and dongwu 0.25.
    const double sources = s.gu + s.shu + s.dou + s.tizhi + s.dongwu + s.reneng;
    out.gu = share(s.gu, sources);
    out.shu = share(s.shu, sources);
    out.dou = share(s.dou, sources);
    out.tizhi = share(s.tizhi, sources);
    out.dongwu = share(s.dongwu, sources);
    out.reneng = share(s.reneng, sources);
    if (s.totalEnergy != 0) {
        // share answers a value here because totalEnergy is not 0. Rounding to four decimals first
        // leaves two decimals in the per cent, so 0.1523 gives 15.23.
        out.dbz = RoundTo(*share(s.proteinEnergy, s.totalEnergy, 4) * 100, 2);
        out.zf = RoundTo(*share(s.fatEnergy, s.totalEnergy, 4) * 100, 2);
        // Carbohydrate is the remainder, so dbz, zf and tsh add up to 100 at two decimals.
        out.tsh = RoundTo(100 - *out.dbz - *out.zf, 2);
    }
    const double protein = s.highQualityProtein + s.otherProtein;
    out.you = share(s.highQualityProtein, protein);
    out.fei = share(s.otherProtein, protein);
    return out;
}

void StoreEnergyShares(Database &db, const EnergySourceShares &v)
{
    // The message follows the step: a failure while emptying reports the delete text, and a
    // failure while inserting reports the share text.
    const char *failure = kDeleteFoodFailedText;
    try {
        Transaction tx(db);
        db.exec(QStringLiteral("delete from foodre"));
        db.exec(QStringLiteral("delete from fooddbz"));
        db.exec(QStringLiteral("delete from foodyou"));
        failure = kStoreSharesFailedText;
        db.exec(QStringLiteral("insert into foodre (gu, shu, dou, tizhi, dongwu, reneng) values (?, ?, ?, ?, ?, ?)"),
                {stored(v.gu), stored(v.shu), stored(v.dou), stored(v.tizhi), stored(v.dongwu), stored(v.reneng)});
        db.exec(QStringLiteral("insert into fooddbz (dbz, zf, tsh) values (?, ?, ?)"),
                {stored(v.dbz), stored(v.zf), stored(v.tsh)});
        db.exec(QStringLiteral("insert into foodyou (you, fei) values (?, ?)"), {stored(v.you), stored(v.fei)});
        tx.commit();
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(failure));
    }
}

EnergySourceShares ReadEnergyShares(Database &db)
{
    EnergySourceShares out;
    try {
        const Rows re = db.query(QStringLiteral("select * from foodre"));
        const Rows dbz = db.query(QStringLiteral("select * from fooddbz"));
        const Rows you = db.query(QStringLiteral("select * from foodyou"));
        out.gu = optionalValue(re, "gu");
        out.shu = optionalValue(re, "shu");
        out.dou = optionalValue(re, "dou");
        out.tizhi = optionalValue(re, "tizhi");
        out.dongwu = optionalValue(re, "dongwu");
        out.reneng = optionalValue(re, "reneng");
        out.dbz = optionalValue(dbz, "dbz");
        out.zf = optionalValue(dbz, "zf");
        out.tsh = optionalValue(dbz, "tsh");
        out.you = optionalValue(you, "you");
        out.fei = optionalValue(you, "fei");
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kConnectionFailedText));
    }
    return out;
}

QList<ConsumptionRecord> FoodsToAnalyse(Database &db)
{
    const QList<ConsumptionRecord> records = ConsumptionList::Load(db, kConnectionFailedText);
    // Load reports a read failure itself with the connection text; an empty list stops here.
    if (records.isEmpty())
        StopWith(QString::fromUtf8(kNoFoodsText));
    return records;
}

EnergySourceShares AnalyseEnergySources(Database &db, const QList<ConsumptionRecord> &records)
{
    // The shares answered are the ones read back from the tables, so callers see exactly what the
    // charts will read.
    StoreEnergyShares(db, ComputeEnergyShares(SumEnergySources(records, LoadListFoods(db))));
    return ReadEnergyShares(db);
}

EnergySourceShares AnalyseEnergySources(Database &db)
{
    return AnalyseEnergySources(db, FoodsToAnalyse(db));
}

const QList<SourceChart> &SourceCharts()
{
    // The order of the charts and of their slice names matches the union queries in
    // ReadChartSlices, whose name column runs from 1 to n.
    static const QList<SourceChart> charts{
        {QStringLiteral("热能的食物来源分布"),
         {QStringLiteral("谷类"), QStringLiteral("薯类"), QStringLiteral("豆类"), QStringLiteral("其他植物类"),
          QStringLiteral("动物性食物"), QStringLiteral("纯热能食物")}},
        {QStringLiteral("热能的营养来源分布"), {QStringLiteral("蛋白质"), QStringLiteral("脂肪"), QStringLiteral("碳水化合物")}},
        {QStringLiteral("蛋白质食物来源分布"), {QStringLiteral("优质蛋白"), QStringLiteral("其他蛋白")}},
    };
    return charts;
}

QList<std::optional<double>> ReadChartSlices(Database &db, int chart)
{
    static const QStringList queries{
        QStringLiteral("select '1' as name, gu as ss from foodre union select '2' as name, shu as ss from foodre "
                       "union select '3' as name, dou as ss from foodre union select '4' as name, tizhi as ss from foodre "
                       "union select '5' as name, dongwu as ss from foodre union select '6' as name, reneng as ss from foodre "
                       "order by name"),
        QStringLiteral("select '1' as name, dbz as ss from fooddbz union select '2' as name, zf as ss from fooddbz "
                       "union select '3' as name, tsh as ss from fooddbz order by name"),
        QStringLiteral("select '1' as name, you as ss from foodyou union select '2' as name, fei as ss from foodyou "
                       "order by name"),
    };
    // chart is 1-based. Each slice starts empty and is filled only from a non-null ss.
    const int slices = SourceCharts().at(chart - 1).sliceNames.size();
    QList<std::optional<double>> out(slices);
    try {
        const Rows rows = db.query(queries.at(chart - 1));
        QList<bool> seen(slices, false);
        for (const auto &row : rows.values) {
            // union drops duplicate rows and the names sort as text. When a table holds several
            // rows, a slice number met a second time is ignored after its first row.
            const int slice = row.at(0).toInt() - 1;
            if (slice < 0 || slice >= slices || seen[slice])
                continue;
            seen[slice] = true;
            if (!row.at(1).isNull())
                out[slice] = row.at(1).toDouble();
        }
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kConnectionFailedText));
    }
    return out;
}

QString FoodSourceJudgement(const EnergySourceShares &s)
{
    if (!s.gu || !s.dou || !s.dongwu)
        return {};
    // Shares are fractions, so 70 means 70% of the six-source energy. Beans and animal foods are
    // summed in hundredths, so 0.12 and 0.10 give 22.
    const long long gu = cents(s.gu), animalAndBeans = cents(s.dou) + cents(s.dongwu);
    QString text;
    if (gu > 70 || animalAndBeans < 20)
        text += QStringLiteral("不合理。");
    if (gu > 70)
        text += QStringLiteral("一般儿童每天从谷类食物中获得的热量应小于总热能的摄入量的70%。");
    if (animalAndBeans < 20)
        text += QStringLiteral("一般儿童每天从动物食物性和豆类获得的热量应大于总热能的摄入量的20%。");
    if (gu < 70 && animalAndBeans > 20)
        text += QStringLiteral("合理。一般儿童每天从谷类食物中获得的热量应小于总热能的摄入量的70%,"
                               "一般儿童每天从动物食物性和豆类获得的热量应大于总热能的摄入量的20%。");
    return text;
}

QString NutrientSourceJudgement(const EnergySourceShares &s)
{
    if (!s.dbz || !s.zf || !s.tsh)
        return {};
    // These values are per cent with two decimals, so 1200 to 1500 means 12% to 15%. For example,
    // dbz 13.40 gives 1340, which is within the protein range.
    const long long dbz = cents(s.dbz), zf = cents(s.zf), tsh = cents(s.tsh);
    // The text starts as 不合理。 and is replaced only when all three shares lie in range. Each share
    // that is out of range then appends its own sentence.
    QString text = QStringLiteral("不合理。");
    if (dbz >= 1200 && dbz <= 1500 && zf >= 3000 && zf <= 3500 && tsh >= 5000 && tsh <= 6000)
        text = QStringLiteral("合理。正常情况下，儿童每天摄入的热能中来源于蛋白质的应为12%~15%，"
                              "来源于脂肪的应为30%~35%，来源于碳水化合物的应为50%~60%。");
    if (dbz < 1200 || dbz > 1500)
        text += QStringLiteral("正常情况下，儿童每天摄入的热能中来源于蛋白质的应为12%~15%。");
    if (zf < 3000 || zf > 3500)
        text += QStringLiteral("正常情况下，来源于脂肪的应为30%~35%。");
    if (tsh < 5000 || tsh > 6000)
        text += QStringLiteral("正常情况下，来源于碳水化合物的应为50%~60%。");
    return text;
}

QString ProteinSourceJudgement(const EnergySourceShares &s)
{
    if (!s.you || !s.fei)
        return {};
    // These are fractions of the protein, so 50 means 50%. For example, you 0.62 and fei 0.38 give
    // 62 and 38, which pass.
    const long long you = cents(s.you), fei = cents(s.fei);
    QString text = QStringLiteral("不合理。");
    if (you >= 50 && fei < 50)
        text = QStringLiteral("合理。正常情况下，儿童每天摄入的蛋白质中，优质蛋白(动物蛋白+豆类蛋白)应达到50%或以上，"
                              "其他蛋白质应<50%。");
    if (you < 50)
        text += QStringLiteral("正常情况下，儿童每天摄入的蛋白质中，优质蛋白(动物蛋白+豆类蛋白)应达到50%或以上。");
    if (fei > 50)
        text += QStringLiteral("正常情况下，儿童每天摄入的蛋白质中，优质蛋白(动物蛋白+豆类蛋白)应达到50%或以上,"
                               "其他蛋白质应<50%。");
    return text;
}
