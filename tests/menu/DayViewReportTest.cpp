/*
 * Tests the one-day menu view, its export and the printed menu report. The DayViews fixture writes
 * rows for 星期四 at age 2 into several meal tables, including one duplicate and rows for another age
 * and day that must be filtered out. LoadDayView collects the ticked meals, ExportDayView writes a
 * file and hands it to the opener, and FillMenuReport and PreviewMenuReport place a hand-built
 * MenuEvaluation into the objects of the 食谱1.frf template.
 */
#include "MenuFixture.h"

#include "menu/DayView.h"
#include "menu/MenuReport.h"
#include "output/ReportTemplate.h"

#include <QFileInfo>

namespace {

class DayViews : public MenuDatabase {
protected:
    void SetUp() override
    {
        MenuDatabase::SetUp();
        Database &db = t.db();
        // Rows are inserted out of meal order so the view's own ordering is what the test sees.
        InsertMenuRow(db, "wancan", "星期四", "2", "米饭", "大米", 900, "011201");
        InsertMenuRow(db, "zaodian", "星期四", "2", "蒸蛋", "鸡蛋", 300, "111101");
        InsertMenuRow(db, "zaocan", "星期四", "2", "粥", "大米", 200, "011201");
        // The duplicate row is kept on purpose: the view shows both copies.
        InsertMenuRow(db, "zaocan", "星期四", "2", "粥", "大米", 200, "011201");
        // Food id 121101 is not among the fixture foods, so this row is shown as deleted.
        InsertMenuRow(db, "wucan", "星期四", "2", "鱼", "带鱼", 400, "121101");
        // This row has another age and the next one another day; neither may appear.
        InsertMenuRow(db, "wucan", "星期四", "3", "鱼", "带鱼", 400, "121101");
        InsertMenuRow(db, "wucan", "星期五", "2", "鱼", "带鱼", 400, "121101");
    }
    // Marks the listed meal indexes as ticked and leaves all other meals unticked.
    static std::array<bool, kMealCount> Ticks(std::initializer_list<int> meals)
    {
        std::array<bool, kMealCount> t{};
        for (int m : meals)
            t[m] = true;
        return t;
    }
};

TEST_F(DayViews, MealsInTheirOrderUntickedOnesLeftOut)
{
    // Meal 1 (zaodian) is left unticked. The aa column is the meal index plus one (0→1, 2→3, 4→5),
    // and meal 3 is ticked but has no rows.
    const Rows view = LoadDayView(t.db(), Ticks({0, 2, 3, 4}), "星期四", "2");
    EXPECT_EQ(ColumnValues(view, "bb"), (QStringList{"早餐", "早餐", "午餐", "晚餐"}));
    EXPECT_EQ(ColumnValues(view, "aa"), (QStringList{"1", "1", "3", "5"}));
    EXPECT_EQ(ColumnValues(view, "pei"), (QStringList{"大米", "大米", "带鱼(食物已删除)", "大米"}));
    EXPECT_EQ(view.columns, (QStringList{"aa", "bb", "nl", "riqi", "caiming", "pei", "zhi", "id"}));

    const Rows withSnack = LoadDayView(t.db(), Ticks({1}), "星期四", "2");
    EXPECT_EQ(ColumnValues(withSnack, "caiming"), QStringList{"蒸蛋"});
}

TEST_F(DayViews, ExportWritesTheDayUnderItsTitle)
{
    // The exported file is passed once to the opener.
    const QString path = ExportDayView(LoadDayView(t.db(), Ticks({0, 2}), "星期四", "2"));
    EXPECT_EQ(fake.opener->opened, QStringList{path});
    EXPECT_TRUE(QFileInfo(path).fileName().contains("菜谱"));
    EXPECT_GT(QFileInfo(path).size(), 0);
    QFile::remove(path);

    // 星期日 has no rows, so export stops with a message and the opener is not called a second time.
    RunGuarded([&] { ExportDayView(LoadDayView(t.db(), Ticks({0, 2}), "星期日", "2")); });
    EXPECT_EQ(fake.messages->texts(), QStringList{"没有可导出的数据！"});
    EXPECT_EQ(fake.opener->opened.size(), 1);
}

// Protein ample at 2.5, calcium low, iron without a standard, the rest 0.
MenuEvaluation ReportEvaluation()
{
    // The three-field figures are {standard, content, third}; protein is 75/30 = 2.5, calcium
    // 123.456/600 ≈ 0.21 and fat 30/40 = 0.75.
    MenuEvaluation e;
    e.persons = 22.5;
    // Every nutrient first gets standard 10, so the untouched ones have content 0 and ratio 0.00
    // (c3) with N1 showing 10.00.
    for (int n = 0; n < kNutrientCount; ++n)
        e.figures[n].standard = 10.0;
    e.figures[kProtein] = {30.0, 75.0, 0};
    e.figures[kCalcium] = {600.0, 123.456, 0};
    e.figures[kIron] = {std::nullopt, 3.2, 0};
    e.figures[kFat] = {40.0, 30.0, 0};
    return e;
}

TEST_F(DayViews, TheReportFillsEveryNutrientsObjects)
{
    ReportTemplate report;
    ASSERT_TRUE(report.load("食谱1.frf"));
    const Rows view = LoadDayView(t.db(), Ticks({0, 2, 3, 4}), "星期四", "2");
    // The last argument gives the day, age group and print time shown on the report.
    FillMenuReport(report, ReportEvaluation(), view, {"星期四", "2", QDateTime(QDate(2026, 3, 7), QTime(9, 5))});
    EXPECT_EQ(report.text("Memo15"), "营养素评价");
    EXPECT_EQ(report.text("MenuDay"), "星期四");
    EXPECT_EQ(report.text("MenuAge"), "2岁");
    EXPECT_EQ(report.text("MenuPersons"), "22.5");
    EXPECT_EQ(report.text("A1"), "30.00");
    EXPECT_EQ(report.text("A2"), "75.00");
    EXPECT_EQ(report.text("A3"), "2.50");
    EXPECT_EQ(report.text("A4"), "蛋白质摄入充裕。");
    EXPECT_EQ(report.text("B3"), "0.75");  // fat is printed though it has no bar
    EXPECT_EQ(report.text("B4"), "摄入不足,建议增加以下食物: 肥猪肉、奶油、松子、芝麻酱、火腿、葵花子、花生。");
    EXPECT_EQ(report.text("E2"), "123.46");
    EXPECT_EQ(report.text("E4"), "摄入低下,建议增加以下食物:白菜(脱水)、奶酪、芝麻、胡萝卜、豆腐干。");
    EXPECT_EQ(report.text("F1"), "无标准");
    EXPECT_EQ(report.text("F2"), "3.20");
    EXPECT_EQ(report.text("F3"), "—");
    EXPECT_EQ(report.text("F4"), "无标准");
    EXPECT_EQ(report.text("c3"), "0.00");
    const QString keptAdvice = report.text("c4");  // level none keeps the template's text
    ReportTemplate fresh;
    fresh.load("食谱1.frf");
    EXPECT_EQ(keptAdvice, fresh.text("c4"));
    EXPECT_EQ(report.text("N1"), "10.00");
    // One band row for each of the four rows of the view.
    EXPECT_EQ(report.bandRowCount(), 4);

    // The filled report goes to the preview with the day's rows.
    PreviewMenuReport(nullptr, ReportEvaluation(), view, {"星期四", "2", QDateTime(QDate(2026, 3, 7), QTime(9, 5))});
    // PreviewMenuReport fills the same objects and sends exactly one report to the preview.
    ASSERT_EQ(fake.preview->reports.size(), 1);
    EXPECT_EQ(fake.preview->reports.at(0).title, "分析参考报告");
    EXPECT_TRUE(fake.preview->reports.at(0).plainText.contains("带鱼(食物已删除)"));
    EXPECT_TRUE(fake.preview->reports.at(0).plainText.contains("蛋白质摄入充裕。"));
    EXPECT_EQ(fake.preview->reports.at(0).pageCount, 1);
}

TEST_F(DayViews, AMissingTemplateStopsTheReport)
{
    // A second context rooted in the temporary database directory, where no template exists,
    // receives the message and no preview.
    FakeContext elsewhere(t.dir.path());
    RunGuarded([&] { PreviewMenuReport(nullptr, ReportEvaluation(), Rows{}, {"星期四", "2", {}}); });
    EXPECT_EQ(elsewhere.messages->texts(), QStringList{"未加载打印模板"});
    EXPECT_TRUE(elsewhere.preview->reports.isEmpty());
}

}  // namespace
