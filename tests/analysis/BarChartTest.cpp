/*
 * Drives NutrientBarChart with a fixed evaluation. The tests check bar lengths, captions, colours
 * and layout, the click that opens and refills one modal TjieguoForm, the cleared state, and the
 * optional headings, note and close button. Each test gets a fresh chart shown by SetUp. clickBar
 * presses three pixels inside a bar area's left edge at mid-height, which lands in the area even
 * where the bar has no length.
 */
#include "analysis/NutrientBarChart.h"
#include "analysis/TjieguoForm.h"
#include "analysis/VerdictColours.h"
#include "support/TestDirs.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Protein at 2.7 (over the chart), calcium 0.55 with two foods lacking it, iron without a
// standard, energy at 0.85, the rest at 0.
NutrientEvaluation FixtureEvaluation()
{
    NutrientEvaluation e;
    // Every standard starts at 10, so nutrients not set below still have a standard and caption
    // 0.00 instead of a dash.
    for (int n = 0; n < kNutrientCount; ++n)
        e[n].standard = 10.0;
    // The ratios are protein 81 / 30 = 2.7, fat 20 / 40 = 0.5, energy 1020 / 1200 = 0.85, and
    // calcium 330 / 600 = 0.55 with 2 foods missing. Iron has content 4.2 but no standard.
    e[kProtein] = {30.0, 81.0, 0};
    e[kFat] = {40.0, 20.0, 0};
    e[kEnergy] = {1200.0, 1020.0, 0};
    e[kCalcium] = {600.0, 330.0, 2};
    e[kIron] = {std::nullopt, 4.2, 0};
    return e;
}

class BarChart : public ::testing::Test {
protected:
    void SetUp() override
    {
        chart.setEvaluation(FixtureEvaluation());
        chart.show();
    }
    void clickBar(int nutrient)
    {
        const QRect area = chart.barArea(nutrient);
        QTest::mouseClick(&chart, Qt::LeftButton, {}, QPoint(area.left() + 3, area.center().y()));
    }

    NutrientBarChart chart;
};

TEST_F(BarChart, BarsAreTheShownValueInPixelsWithTheirCaptions)
{
    // Bars run 100 pixels per 1.0 of ratio. Energy 0.85 gives 85, and protein's 2.7 is capped at
    // 2.00, or 200 pixels.
    EXPECT_EQ(chart.barLength(kProtein), 200);
    EXPECT_EQ(chart.caption(kProtein), "2.00");
    EXPECT_EQ(chart.barLength(kEnergy), 85);
    EXPECT_EQ(chart.caption(kEnergy), "0.85");
    EXPECT_EQ(chart.barColour(kEnergy), VerdictColour(VerdictLevel::Insufficient));
    EXPECT_EQ(chart.barColour(kCalcium), VerdictColour(VerdictLevel::Low));
    // Without a standard the bar is empty and the caption is a dash. Zinc has ratio 0 and shows
    // 0.00.
    EXPECT_EQ(chart.barLength(kIron), 0);
    EXPECT_EQ(chart.caption(kIron), "—");
    EXPECT_EQ(chart.barLength(kZinc), 0);
    EXPECT_EQ(chart.caption(kZinc), "0.00");

    // Thirteen rows of 15 pixel bars over a 200 pixel area, top to bottom in the fixed
    // order; the fat bar is computed but not shown.
    EXPECT_FALSE(chart.isBarShown(kFat));
    EXPECT_TRUE(chart.barArea(kFat).isNull());
    EXPECT_EQ(chart.barLength(kFat), 50);
    int lastTop = -1;
    for (int n = 0; n < kNutrientCount; ++n) {
        if (n == kFat)
            continue;
        const QRect area = chart.barArea(n);
        EXPECT_EQ(area.width(), 200);
        EXPECT_EQ(area.height(), 15);
        EXPECT_GT(area.top(), lastTop);
        lastTop = area.top();
        // nutrientAt maps each shown bar's centre back to its nutrient, which is what clicks rely
        // on.
        EXPECT_EQ(chart.nutrientAt(area.center()), n);
    }
    EXPECT_TRUE(chart.rect().contains(chart.barArea(kSelenium)));

    // After clear every bar is empty, and even iron reads 0.00.
    chart.clear();
    EXPECT_EQ(chart.barLength(kProtein), 0);
    EXPECT_EQ(chart.caption(kIron), "0.00");
}

TEST_F(BarChart, AClickOpensTheEvaluationOfThatNutrient)
{
    QSignalSpy clicked(&chart, &NutrientBarChart::barClicked);
    clickBar(kProtein);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), int(kProtein));
    TjieguoForm *w = chart.evaluationWindow();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isModal());
    EXPECT_EQ(w->windowTitle(), "营养素评价");
    EXPECT_EQ(w->nameLabel()->text(), "蛋白质");
    EXPECT_EQ(w->contentLabel()->text(), "81.00");
    EXPECT_EQ(w->standardLabel()->text(), "30.00");
    EXPECT_EQ(w->ratioLabel()->text(), "2.70");  // uncapped, while the bar says 2.00
    EXPECT_EQ(w->adviceBox()->toPlainText(), "蛋白质摄入充裕。");
    EXPECT_TRUE(w->missingLabel()->isHidden());

    // The same window is refilled by the next click.
    clickBar(kCalcium);
    // The same window object is refilled. Calcium's advice lists foods, and the missing-data label
    // shows the count 2.
    EXPECT_EQ(chart.evaluationWindow(), w);
    EXPECT_EQ(w->nameLabel()->text(), "钙");
    EXPECT_EQ(w->ratioLabel()->text(), "0.55");
    EXPECT_EQ(w->adviceBox()->toPlainText(), "摄入低下,建议增加以下食物:白菜(脱水)、奶酪、芝麻、胡萝卜、豆腐干。");
    EXPECT_FALSE(w->missingLabel()->isHidden());
    EXPECT_EQ(w->missingLabel()->text(), "2 种食物缺少该营养素数据");

    clickBar(kIron);
    EXPECT_EQ(w->contentLabel()->text(), "4.20");
    EXPECT_EQ(w->standardLabel()->text(), "—");
    // Without a standard, both standard and ratio show a dash and no advice is given.
    EXPECT_EQ(w->ratioLabel()->text(), "—");
    EXPECT_TRUE(w->adviceBox()->toPlainText().isEmpty());

    clickBar(kVitaminA);
    EXPECT_EQ(w->nameLabel()->text(), " va");
    EXPECT_TRUE(w->adviceBox()->toPlainText().isEmpty());  // 0.00: level none

    w->closeButton()->click();
    EXPECT_FALSE(w->isVisible());
}

TEST_F(BarChart, WithoutAComputationAClickOpensNothing)
{
    chart.clear();
    QSignalSpy clicked(&chart, &NutrientBarChart::barClicked);
    clickBar(kProtein);
    // With no evaluation a click emits nothing, and the window stays hidden.
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_FALSE(chart.evaluationWindow()->isVisible());
}

TEST_F(BarChart, HeadingsNoteAndCloseButtonAreOptional)
{
    const QSize plain = chart.sizeHint();
    chart.setNote("注:蓝色的状态条可以点击 有食物启示");
    chart.setCloseButtonVisible(true);
    // The note and the close button make the chart taller.
    EXPECT_GT(chart.sizeHint().height(), plain.height());
    chart.resize(chart.sizeHint());
    QSignalSpy closed(&chart, &NutrientBarChart::closeClicked);
    chart.closeButton()->click();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(chart.rect().contains(chart.closeButton()->geometry()));
    EXPECT_GT(chart.closeButton()->geometry().top(), chart.barArea(kSelenium).bottom());

    chart.setTitle("");
    chart.setSubtitle("");
    // With both headings empty, the first bar starts within 60 pixels of the top.
    EXPECT_LT(chart.barArea(kProtein).top(), 60);
}

}  // namespace
