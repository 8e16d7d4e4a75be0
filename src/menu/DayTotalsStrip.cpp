/*
 * Shows up to four per-child daily nutrient totals as bold labels in a row behind a caption, each
 * coloured by its verdict level.
 */
#include "DayTotalsStrip.h"

#include "analysis/Nutrients.h"
#include "analysis/VerdictColours.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

// The labels are built once, and showTotals fills at most this many.
constexpr int kShownTotals = 4;

}  // namespace

DayTotalsStrip::DayTotalsStrip(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dayTotals"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(18);
    auto *caption = new QLabel(QStringLiteral("每人每日："), this);
    layout->addWidget(caption);
    for (int i = 0; i < kShownTotals; ++i) {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("dayTotal%1").arg(i));
        label->setToolTip(QStringLiteral("每名幼儿每日的供给量及其占标准的比例"));
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
        labels_ << label;
        layout->addWidget(label);
    }
    layout->addStretch(1);
}

QString DayTotalsStrip::lineText(const DayTotal &total)
{
    const Nutrient &n = NutrientAt(total.nutrient);
    // The unit follows only a real amount; when the amount is the no-standard mark, the mark
    // stands alone.
    const bool hasAmount = total.amountText != QString::fromUtf8(kNoStandardMark);
    return QStringLiteral("%1 %2%3（%4）")
        .arg(n.barLabel, total.amountText, hasAmount ? QStringLiteral(" ") + n.unit : QString(), total.shareText);
}

void DayTotalsStrip::showTotals(const QList<DayTotal> &totals)
{
    for (int i = 0; i < labels_.size(); ++i) {
        QLabel *label = labels_.at(i);
        // Labels without a total are cleared, and totals beyond the last label are not shown.
        if (i >= totals.size()) {
            label->clear();
            continue;
        }
        label->setText(lineText(totals.at(i)));
        // The colour is set again on each call, so it follows the current level of that total.
        label->setStyleSheet(QStringLiteral("color: %1;").arg(VerdictColour(totals.at(i).level).name()));
    }
}
