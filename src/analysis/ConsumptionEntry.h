#pragma once
// The entry frame of a consumption list: the amount units, the checks of the typed
// amount and price, and what "增加", the double-click on a row and "修改" make of the
// frame's texts. Shared by the group and the individual analysis.
#include "ConsumptionList.h"

#include <QList>
#include <QString>
#include <optional>

class Database;

struct AmountUnit {
    QString name;        // "公斤", "斤", "两", "克"
    double grams;        // grams per unit
    QString priceLabel;  // "元/公斤" …
};

// The unit list in its order; the first entry is the default.
const QList<AmountUnit> &AmountUnits();

inline const char *kTwoDecimalsText = "小数点最多保留两位";
inline const char *kTypedAmountTooLargeText = "输入摄入量太大";
inline const char *kPriceTooLargeText = "输入单价太大";
inline const char *kNoPersonsForFoodText = "折合人数不能为0";
inline const char *kFoodNameEmptyText = "食物名称不能为空";
inline const char *kAmountEmptyText = "摄入量不能为空";
inline const char *kAmountNotNumberText = "摄入量必须是不小于0的数字";
inline const char *kAmountTooLargeText = "摄入量太大";
inline const char *kPriceNotNumberText = "单价必须是不小于0的数字";
inline const char *kFoodNotFoundText = "食物库中无此名称";

enum class EntryBox { Amount, Price };

// The check after every change of a box's text: the text to keep in the box (a third
// decimal is removed) and the message to stop with, empty when the text is fine. A text
// that is no number yet (".") passes; "增加" judges it.
struct TypedNumberCheck {
    QString text;
    QString message;
};
TypedNumberCheck CheckTypedNumber(EntryBox box, const QString &text);

// The texts of the entry frame.
struct ConsumptionEntryTexts {
    QString name;
    QString amount;
    QString price;
    int unit = 0;  // index into AmountUnits()
};

// The checks of "增加" (with equivalentPersons) and "修改" (without), in order:
// "折合人数不能为0", "食物名称不能为空", "摄入量不能为空", a text that is not a number of
// at least 0, "摄入量太大", an empty price taken as "0", a price that is not a number of
// at least 0, "输入单价太大", "食物库中无此名称" (FindFoodByName of the trimmed name).
// Each failure stops the operation. Answers the record to store (no rowId, no id):
// foodid from the look-up, sheru = amount × unit grams, price = price text + price
// label, Zprice = price × amount.
ConsumptionRecord CheckedEntry(const ConsumptionEntryTexts &texts, std::optional<double> equivalentPersons);

// "增加": the checks, then the record is appended. Answers the stored record.
ConsumptionRecord AddConsumption(Database &db, const ConsumptionEntryTexts &texts,
                                 std::optional<double> equivalentPersons);
// "修改" of the row: the checks without the persons check, then the row is rewritten.
void ChangeConsumption(Database &db, qint64 rowId, const ConsumptionEntryTexts &texts);

// The double-click on a row: the frame's texts for changing it. The price box gets the
// text before "元"; the unit is the text after "/" (at most two characters); a known
// unit selects it and fills the amount with sheru / unit grams (two decimals at most).
// An unknown unit leaves unit empty and the amount box empty.
struct ChangeLoad {
    QString name;
    QString price;
    std::optional<int> unit;
    QString amount;
};
ChangeLoad LoadForChange(const ConsumptionRecord &record);

// The two modes of the entry frame: adding ("增加" and "删除" offered; the initial mode) and
// changing one row ("修改" and "取消" offered; entered by a double click on the row).
class ConsumptionEditor {
public:
    enum class Mode { Adding, Changing };

    Mode mode() const { return mode_; }
    // The row a change is for (0 while adding).
    qint64 changingRow() const { return row_; }
    // Back to adding, forgetting the row.
    void reset();

    // "增加".
    ConsumptionRecord add(Database &db, const ConsumptionEntryTexts &texts, std::optional<double> equivalentPersons);
    // The double click on a row: the frame's texts for it; the mode becomes changing.
    ChangeLoad startChange(const ConsumptionRecord &record);
    // "修改" of the row; back to adding when it was written (a refusal keeps the mode).
    void change(Database &db, const ConsumptionEntryTexts &texts);
    // "取消": back to adding, nothing written.
    void cancel() { reset(); }
    // "删除" of the rows after "确认要注销所选中的项吗"; answers whether rows were deleted.
    bool remove(Database &db, const QList<qint64> &rowIds);

private:
    Mode mode_ = Mode::Adding;
    qint64 row_ = 0;
};
