#pragma once
// The food-table rows of every food on the consumption list, read in one query, for the
// passes over the list (intake, tallies, energy sources).
#include "data/Database.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <initializer_list>

inline const char *kOpenFoodTableFailedText = "打开食物库出错";

// A record's food category: the first two characters of its trimmed foodid ("04").
QString FoodCategory(const QString &foodid);
// Whether key equals one of the values (category numbers, number prefixes).
bool IsOneOf(const QString &key, std::initializer_list<const char16_t *> values);

// One food's numeric values in the order of ConsumptionFoods::columns(); a NULL or text
// value is 0.
struct FoodRow {
    QVector<double> values;
    double at(int column) const { return column >= 0 && column < values.size() ? values[column] : 0.0; }
};

class ConsumptionFoods {
public:
    // The rows of FoodNutrition whose foodid is on the list food. Stops with
    // "打开食物库出错" when the query fails.
    static ConsumptionFoods Load(Database &db);

    // The column's index (names compared ignoring case), -1 when the table lacks it.
    int column(const QString &name) const;
    const QStringList &columns() const { return columns_; }
    // The food's values; nullptr when the food is not in the food table.
    const FoodRow *find(const QString &foodid) const;
    qsizetype size() const { return foods_.size(); }

private:
    static ConsumptionFoods fromRows(const Rows &rows);

    QStringList columns_;
    QHash<QString, FoodRow> foods_;
};
