/*
 * Turns the entry frame's texts into checked consumption records, and stored records back into
 * texts. CheckTypedNumber judges each keystroke in the amount and price boxes. CheckedEntry runs
 * the full checks of 增加 and 修改 and builds the record; AddConsumption appends it and
 * ChangeConsumption writes it over a row. LoadForChange reads a stored record back into the
 * frame's texts. ConsumptionEditor keeps the mode and the row being changed: startChange sets
 * both, and change writes to that row and then resets, so change must follow startChange.
 */
#include "ConsumptionEntry.h"

#include "NumberTexts.h"
#include "data/Messages.h"
#include "data/NumberText.h"
#include "data/TfrmDM.h"

#include <algorithm>
#include <cmath>

namespace {

// Upper bound of both the amount and the price, in the chosen unit; a value equal to it still
// passes.
constexpr double kLargestNumber = 100000.0;

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Hundredths of a checked number (amounts and prices have at most two decimals).
long long hundredths(double value)
{
    // Rounding to the nearest integer drops the binary error of the product, so a value just off 7
    // after multiplying 0.07 by 100 becomes exactly 7.
    return std::llround(value * 100.0);
}

}  // namespace

const QList<AmountUnit> &AmountUnits()
{
    // The first unit is the one the frame resets to; grams converts an amount in the unit into the
    // grams stored in sheru.
    static const QList<AmountUnit> units{
        {QStringLiteral("公斤"), 1000, QStringLiteral("元/公斤")},
        {QStringLiteral("斤"), 500, QStringLiteral("元/斤")},
        {QStringLiteral("两"), 50, QStringLiteral("元/两")},
        {QStringLiteral("克"), 1, QStringLiteral("元/克")},
    };
    return units;
}

TypedNumberCheck CheckTypedNumber(EntryBox box, const QString &typed)
{
    TypedNumberCheck out{typed, QString()};
    const qsizetype point = typed.indexOf(u'.');
    // More than two digits after the point: "1.234" has the point at 1 and size 5, so 3 decimals,
    // and the box keeps "1.23". Only the last character is removed.
    if (point >= 0 && typed.size() - point - 1 > 2) {
        out.text.chop(1);
        out.message = text(kTwoDecimalsText);
        return out;
    }
    // A text that is not yet a number passes without a message; a number above the limit keeps its
    // text but gets the message for its box.
    const auto value = ParseNumber(typed);
    if (value && *value > kLargestNumber)
        out.message = text(box == EntryBox::Amount ? kTypedAmountTooLargeText : kPriceTooLargeText);
    return out;
}

ConsumptionRecord CheckedEntry(const ConsumptionEntryTexts &texts, std::optional<double> equivalentPersons)
{
    // Checked before anything else, so zero equivalent persons fails even when the frame is empty.
    if (equivalentPersons && *equivalentPersons == 0)
        StopWith(text(kNoPersonsForFoodText));
    const QString name = texts.name.trimmed();
    if (name.isEmpty())
        StopWith(text(kFoodNameEmptyText));
    if (texts.amount.trimmed().isEmpty())
        StopWith(text(kAmountEmptyText));
    const auto amount = ParseNumber(texts.amount);
    if (!amount || *amount < 0)
        StopWith(text(kAmountNotNumberText));
    if (*amount > kLargestNumber)
        StopWith(text(kAmountTooLargeText));
    QString priceText = texts.price.trimmed();
    // An empty price counts as 0, so the stored price text reads "0元/公斤" rather than "元/公斤".
    if (priceText.isEmpty())
        priceText = QStringLiteral("0");
    const auto price = ParseNumber(priceText);
    if (!price || *price < 0)
        StopWith(text(kPriceNotNumberText));
    if (*price > kLargestNumber)
        StopWith(text(kPriceTooLargeText));
    TfrmDM &dm = DM();
    // The look-up also sets CurrentFoodId, which is read just below, so nothing may move the
    // current food in between.
    if (!dm.FindFoodByName(name))
        StopWith(text(kFoodNotFoundText));

    // A unit index outside the list is clamped: -1 (no selection) takes 公斤, and 7 takes 克.
    const AmountUnit &unit = AmountUnits().at(std::clamp<int>(texts.unit, 0, AmountUnits().size() - 1));
    ConsumptionRecord r;
    r.foodid = dm.CurrentFoodId;
    r.foodname = name;
    // Worked in hundredths so that 0.07 kg is 70 g, not 70.00000000000001.
    r.sheru = double(hundredths(*amount)) * unit.grams / 100.0;
    r.price = priceText + unit.priceLabel;
    // Both factors are in hundredths, so the product is divided by 100 × 100: price 12.5 and
    // amount 0.3 give 1250 × 30 = 37500, then 3.75. The amount is in the chosen unit, not in
    // grams.
    r.zprice = double(hundredths(*price) * hundredths(*amount)) / 10000.0;
    return r;
}

ConsumptionRecord AddConsumption(Database &db, const ConsumptionEntryTexts &texts,
                                 std::optional<double> equivalentPersons)
{
    return ConsumptionList::Append(db, CheckedEntry(texts, equivalentPersons));
}

void ChangeConsumption(Database &db, qint64 rowId, const ConsumptionEntryTexts &texts)
{
    ConsumptionList::Update(db, rowId, CheckedEntry(texts, std::nullopt));
}

ChangeLoad LoadForChange(const ConsumptionRecord &record)
{
    ChangeLoad out;
    out.name = record.foodname;
    const qsizetype yuan = record.price.indexOf(u'元');
    // A price text without 元 leaves the price box empty. For "12.5元/公斤" the price is "12.5" and
    // the unit text is "公斤"; for "3元/斤" the text after "/" is only "斤".
    out.price = yuan < 0 ? QString() : record.price.left(yuan);
    const qsizetype slash = record.price.indexOf(u'/');
    const QString unitText = slash < 0 ? QString() : record.price.mid(slash + 1, 2);
    const QList<AmountUnit> &units = AmountUnits();
    for (int i = 0; i < units.size(); ++i) {
        if (units[i].name == unitText) {
            out.unit = i;
            // sheru is stored in grams, so 1500 g with 公斤 fills the amount box with "1.5".
            out.amount = ShortestDecimal(RoundTo(record.sheru / units[i].grams, 2));
            break;
        }
    }
    return out;
}

void ConsumptionEditor::reset()
{
    mode_ = Mode::Adding;
    row_ = 0;
}

ConsumptionRecord ConsumptionEditor::add(Database &db, const ConsumptionEntryTexts &texts,
                                         std::optional<double> equivalentPersons)
{
    return AddConsumption(db, texts, equivalentPersons);
}

ChangeLoad ConsumptionEditor::startChange(const ConsumptionRecord &record)
{
    mode_ = Mode::Changing;
    // The row is kept until change or cancel, and change writes to it.
    row_ = record.rowId;
    return LoadForChange(record);
}

void ConsumptionEditor::change(Database &db, const ConsumptionEntryTexts &texts)
{
    // reset is reached only once ChangeConsumption returns, so a stopped check leaves the mode and
    // row in place for another try.
    ChangeConsumption(db, row_, texts);
    reset();
}

bool ConsumptionEditor::remove(Database &db, const QList<qint64> &rowIds)
{
    return ConsumptionList::RemoveConfirmed(db, rowIds);
}
