/*
 * Exercises the examination window TXTJFrm through its named widgets. Page 0 holds the list with
 * filters, query, print, export and statistics; page 1 holds the detail with add, edit, save,
 * delete and cancel. The fixture seeds three children and four examinations, replaces the window's
 * statistics, chart and child-choosing dialogs with lambdas that record their calls, and shows the
 * window. Tests click buttons and send typed keys, then check the listed rows, the widgets, the
 * stored TGFY rows and the fake message, preview and opener captures. Edit state goes from
 * Browsing to Adding and back on save or cancel, and button enabling follows it.
 */
#include "HealthFixture.h"

#include "data/Messages.h"
#include "health/TXTJFrm.h"
#include "health/TtishiForm.h"
#include "output/ListContextMenu.h"
#include "output/ListGrid.h"
#include "output/RowsModel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Types text into a widget key by key, as the operator would.
void type(QWidget *widget, const QString &text)
{
    // Each character is sent as its own key press carrying that text, so whatever per-keystroke
    // filtering the edit applies runs as it would for the operator.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}

// One recorded call of the statistics dialog. busyShown tells whether busyPanel was visible at the
// moment of the call.
struct StatisticsCall {
    ExaminationFilter filter;
    int rows;
    GrowthMode mode;
    bool busyShown;
};

// One recorded call of the chart dialog, with the examination it was given.
struct ChartCall {
    ChartExamination exam;
    GrowthMode mode;
};

class ExaminationWindow : public HealthDb {
protected:
    void SetUp() override
    {
        addKid({QStringLiteral("0001"), QStringLiteral("小明"), QStringLiteral("男"), QStringLiteral("2020-03-15"),
                QStringLiteral("中1")});
        addKid({QStringLiteral("0002"), QStringLiteral("小红"), QStringLiteral("女"), QStringLiteral("2021-05-01"),
                QStringLiteral("小3")});
        addKid({QStringLiteral("0003"), QStringLiteral("小刚"), QStringLiteral("男"), QStringLiteral("2019-01-20"),
                QStringLiteral("大2"), 2});
        // first is the id of 0001's earlier examination, the one the detail page shows at opening.
        // It carries stored grades that the printed outputs must show.
        first = addExam(QStringLiteral("0001"), QStringLiteral("2024-01-10"), 103.5, 16.2, QStringLiteral("0310"),
                        QStringLiteral("标准"), QStringLiteral("中等偏上"));
        addExam(QStringLiteral("0001"), QStringLiteral("2025-01-12"), 110.0, 18.0, QStringLiteral("0410"));
        addExam(QStringLiteral("0002"), QStringLiteral("2024-06-01"), 92.0, 13.5, QStringLiteral("0301"));
        addExam(QStringLiteral("0003"), QStringLiteral("2024-06-01"), 112.0, 19.0, QStringLiteral("0505"));

        w = std::make_unique<TXTJFrm>();
        // The dialogs are replaced before show, so no real dialog opens; the lambdas only record
        // what they receive.
        w->dialogs().showStatistics = [this](const ExaminationFilter &f, int rows, GrowthMode mode) {
            statistics << StatisticsCall{f, rows, mode, get<QLabel>("busyPanel")->isVisible()};
        };
        w->dialogs().showCharts = [this](const ChartExamination &exam, GrowthMode mode) { charts << ChartCall{exam, mode}; };
        w->show();
    }

    template <typename T>
    T *get(const char *name) { return part<T>(w.get(), name); }
    void click(const char *name) { get<QAbstractButton>(name)->click(); }
    QString text(const char *name) { return get<QLineEdit>(name)->text(); }
    void page(int index) { get<QTabWidget>("pages")->setCurrentIndex(index); }
    // Counts every stored examination, listed or not, straight from TGFY.
    int examinations() { return t.db().scalar(QStringLiteral("select count(*) from TGFY")).toInt(); }

    // "编号 体检日期" of every listed examination.
    QStringList listed() const
    {
        QStringList out;
        for (int r = 0; r < w->model()->rowCount(); ++r)
            out << w->model()->displayText(r, 0) + u' ' + w->model()->displayText(r, 3);
        return out;
    }
    // The child-number window answers "增加": each number typed and confirmed in turn; 取消 when
    // none was found.
    void chooseByTyping(const QStringList &numbers)
    {
        // numbers is captured by value because the lambda runs later, when addButton is clicked.
        w->dialogs().chooseChild = [this, numbers]() -> std::optional<ChildSummary> {
            TtishiForm *form = w->childNumberWindow();
            form->show();
            for (const QString &n : numbers) {
                form->numberEdit()->setText(n);
                form->okButton()->click();
                // A found number closes the form. An unknown one leaves the form open with 无此编号!,
                // and the next number is tried.
                if (!form->isVisible())
                    return form->chosenChild();
            }
            // After the last unknown number, 取消 closes the form and the window gets no child.
            form->cancelButton()->click();
            return std::nullopt;
        };
    }
    // Adds an examination of 0001 up to the weight and height typed.
    void startAdding(const char *weight, const char *height)
    {
        page(1);
        chooseByTyping({QStringLiteral("0001")});
        click("addButton");
        type(get<QLineEdit>("tzEdit"), QString::fromUtf8(weight));
        type(get<QLineEdit>("sgEdit"), QString::fromUtf8(height));
    }
    // enabled states of 增加 编辑 保存 删除 取消, then 体重/身高生长发育评价 and 打印体检表
    QString buttonStates()
    {
        QString s;
        for (const char *n : {"addButton", "modifyButton", "saveButton", "deleteButton", "cancelButton",
                              "weightChartButton", "heightChartButton", "printFormButton"})
            s += get<QAbstractButton>(n)->isEnabled() ? u'1' : u'0';
        return s;
    }

    qint64 first = 0;
    QList<StatisticsCall> statistics;
    QList<ChartCall> charts;
    std::unique_ptr<TXTJFrm> w;
};

TEST_F(ExaminationWindow, FiltersOfTheList)
{
    // At opening only children still in the kindergarten are listed, so 0003's examination is
    // missing. dateFrom and dateTo both start at today, and dates only filter once dateRange is
    // ticked.
    EXPECT_EQ(listed(), (QStringList{"0001 2024-01-10", "0001 2025-01-12", "0002 2024-06-01"}));
    EXPECT_EQ(get<QDateEdit>("dateFrom")->date(), QDate(2026, 3, 7));
    EXPECT_EQ(get<QDateEdit>("dateTo")->date(), QDate(2026, 3, 7));
    // The first three columns are frozen.
    EXPECT_EQ(w->grid()->frozenColumns(), 3);

    struct Case {
        const char *what;
        std::function<void()> set;
        QStringList expected;
    };
    // The cases run in order, and each one builds on the filters the previous ones left. Each
    // result comes from clicking queryButton.
    const Case cases[] = {
        {"已离园", [&] { get<QRadioButton>("left")->click(); }, {"0003 2024-06-01"}},
        {"现在园, 女 only", [&] {
             get<QRadioButton>("inKindergarten")->click();
             // Unticking 男 leaves only the girls.
             get<QCheckBox>("male")->click();
         }, {"0002 2024-06-01"}},
        {"unchecking 女 checks 男", [&] { get<QCheckBox>("female")->click(); }, {"0001 2024-01-10", "0001 2025-01-12"}},
        {"both, a whole grade", [&] {
             // Ticking 女 again gives both sexes. 小班 matches class 小3, so only 0002 is listed.
             get<QCheckBox>("female")->click();
             get<QComboBox>("classFilter")->setCurrentText("小班");
         }, {"0002 2024-06-01"}},
        {"a name", [&] {
             get<QComboBox>("classFilter")->setCurrentText("全部");
             // Spaces around the name are ignored: ' 小明 ' finds 小明.
             get<QLineEdit>("nameFilter")->setText(" 小明 ");
         }, {"0001 2024-01-10", "0001 2025-01-12"}},
        {"examination dates", [&] {
             get<QLineEdit>("nameFilter")->clear();
             // Both ends of the range are inclusive. 0003's examination on the end date stays out
             // because that child has left.
             get<QCheckBox>("dateRange")->click();
             get<QDateEdit>("dateFrom")->setDate(QDate(2024, 1, 10));
             get<QDateEdit>("dateTo")->setDate(QDate(2024, 6, 1));
         }, {"0001 2024-01-10", "0002 2024-06-01"}},
    };
    for (const Case &c : cases) {
        c.set();
        click("queryButton");
        EXPECT_EQ(listed(), c.expected) << c.what;
    }
    // The sex boxes are never both unticked: 男 came back when 女 was cleared.
    EXPECT_TRUE(get<QCheckBox>("male")->isChecked());

    // A reversed range is refused; the list and the last query stay.
    get<QDateEdit>("dateFrom")->setDate(QDate(2024, 6, 2));
    click("queryButton");
    EXPECT_EQ(fake.messages->texts(), QStringList{"初始时间不能大于截止时间！"});
    EXPECT_EQ(listed(), (QStringList{"0001 2024-01-10", "0002 2024-06-01"}));
    // lastQuery still holds the range of the last query that actually ran.
    EXPECT_EQ(w->lastQuery().from, QDate(2024, 1, 10));
}

TEST_F(ExaminationWindow, StatisticsAndChartsGetTheLastExecutedQueryAndTheShownExamination)
{
    get<QLineEdit>("nameFilter")->setText("小明");
    click("queryButton");
    // Changed filters count only after queryButton runs, so both dialogs must still get 小明 and the
    // in-kindergarten status.
    get<QLineEdit>("nameFilter")->setText("小红");  // typed, not queried
    get<QRadioButton>("left")->click();
    click("weightStatisticsButton");
    click("heightStatisticsButton");
    ASSERT_EQ(statistics.size(), 2);
    for (const StatisticsCall &c : statistics) {
        EXPECT_EQ(c.filter.name, QStringLiteral("小明"));
        EXPECT_EQ(c.filter.status, 1);
        EXPECT_EQ(c.rows, 2);
        // busyPanel is shown while the dialog runs.
        EXPECT_TRUE(c.busyShown);
    }
    EXPECT_EQ(statistics[0].mode, GrowthMode::Weight);
    EXPECT_EQ(statistics[1].mode, GrowthMode::Height);
    // It is hidden again once the dialog returns.
    EXPECT_FALSE(get<QLabel>("busyPanel")->isVisible());

    // A stop in the statistics hides the panel too.
    w->dialogs().showStatistics = [](const ExaminationFilter &, int, GrowthMode) { StopWith(QStringLiteral("请先查询出数据")); };
    // StopWith reports its message and ends the handler, and the panel must not stay on.
    click("weightStatisticsButton");
    EXPECT_EQ(fake.messages->texts(), QStringList{"请先查询出数据"});
    EXPECT_FALSE(get<QLabel>("busyPanel")->isVisible());

    // Row 1 is 0001's later examination. The detail page then shows it, and the charts receive it
    // with its age key and the child's sex.
    w->grid()->setCurrentRow(1);
    page(1);
    EXPECT_EQ(text("numberEdit"), QStringLiteral("0001"));
    click("heightChartButton");
    click("weightChartButton");
    ASSERT_EQ(charts.size(), 2);
    EXPECT_EQ(charts[0].mode, GrowthMode::Height);
    EXPECT_EQ(charts[1].mode, GrowthMode::Weight);
    EXPECT_EQ(charts[0].exam.number, QStringLiteral("0001"));
    EXPECT_EQ(charts[0].exam.date, QDate(2025, 1, 12));
    EXPECT_EQ(charts[0].exam.ageKey, QStringLiteral("0410"));
    EXPECT_EQ(charts[0].exam.sex, QStringLiteral("男"));

    // An empty list has no examination to chart.
    page(0);
    get<QLineEdit>("nameFilter")->setText("无此人");
    click("queryButton");
    // The name matches nobody, so the list is empty. The chart button then stops with a message
    // and no chart call is made.
    page(1);
    fake.messages->clear();
    click("weightChartButton");
    EXPECT_EQ(fake.messages->texts(), QStringList{"没有可导出的数据！"});
    EXPECT_EQ(charts.size(), 2);
}

TEST_F(ExaminationWindow, AddingThroughTheChildNumberWindowGradesOnSaving)
{
    page(1);
    EXPECT_EQ(get<QToolButton>("modifyButton")->text(), QStringLiteral("编辑"));
    const QString shownBefore = text("childNameEdit");

    // 取消 in the child-number window changes nothing.
    chooseByTyping({QStringLiteral("9999")});
    // 9999 is unknown, so the chooser cancels: no add starts and the detail page keeps what it
    // showed.
    click("addButton");
    EXPECT_EQ(fake.messages->texts(), QStringList{"无此编号!"});
    EXPECT_EQ(w->editState(), EditState::Browsing);
    EXPECT_EQ(text("childNameEdit"), shownBefore);

    chooseByTyping({QStringLiteral("0001")});
    click("addButton");
    EXPECT_EQ(w->editState(), EditState::Adding);
    // While adding, only save and cancel work, and the list page tab is locked.
    EXPECT_EQ(buttonStates(), QStringLiteral("00101000"));
    EXPECT_FALSE(get<QTabWidget>("pages")->isTabEnabled(0));
    EXPECT_EQ(text("childNameEdit"), QStringLiteral("小明"));
    EXPECT_EQ(text("birthDateEdit"), QStringLiteral("2020-03-15"));
    EXPECT_EQ(text("fatherEdit"), QStringLiteral("王大山"));
    EXPECT_EQ(get<QDateEdit>("dateEdit")->date(), QDate(2026, 3, 7));
    // A new examination starts from defaults: today's date, xss 110, an empty weight, 红润 and 健康
    // preset, and no grades until saving.
    EXPECT_EQ(text("xssEdit"), QStringLiteral("110"));
    EXPECT_TRUE(text("tzEdit").isEmpty());
    EXPECT_EQ(get<QComboBox>("msBox")->currentText(), QStringLiteral("红润"));
    EXPECT_EQ(get<QComboBox>("jkxjBox")->currentText(), QStringLiteral("健康"));
    EXPECT_TRUE(get<QLabel>("grade1")->text().isEmpty());

    // Typing keeps three decimals, and saving rounds the weight half up to two: 20.456 becomes
    // 20.46.
    type(get<QLineEdit>("tzEdit"), "20.456");
    type(get<QLineEdit>("sgEdit"), "115.3");
    get<QLineEdit>("tjdwEdit")->setText("区妇幼保健院");
    get<QComboBox>("yanBox")->setCurrentText("扁桃体肿大");
    get<QPlainTextEdit>("bzEdit")->setPlainText("复查");
    fake.messages->clear();
    click("saveButton");

    EXPECT_TRUE(fake.messages->boxes.isEmpty()) << fake.messages->last().toStdString();
    ASSERT_EQ(examinations(), 5);
    const qint64 id = t.db().lastInsertRowId();
    EXPECT_EQ(field(id, "TJRQ").toString(), QStringLiteral("2026-03-07"));
    EXPECT_DOUBLE_EQ(field(id, "TZ").toDouble(), 20.46);
    EXPECT_EQ(field(id, "tjdw").toString(), QStringLiteral("区妇幼保健院"));
    EXPECT_EQ(field(id, "YAN").toString(), QStringLiteral("扁桃体肿大"));
    EXPECT_EQ(field(id, "bz").toString(), QStringLiteral("复查"));
    // The age key counts whole years and months between birth and examination. Here that is 72
    // months, stored as 0600 and shown as 6岁.
    EXPECT_EQ(field(id, "age").toString(), QStringLiteral("0600"));
    EXPECT_EQ(w->editState(), EditState::Browsing);
    // After saving, everything except save is enabled and the fields are read-only again.
    EXPECT_EQ(buttonStates(), QStringLiteral("11011111"));
    EXPECT_EQ(text("tzEdit"), QStringLiteral("20.46"));
    EXPECT_TRUE(get<QLineEdit>("tzEdit")->isReadOnly());

    // The panel shows what the grading stored.
    EXPECT_EQ(get<QLabel>("grade1")->text(), field(id, "SGPJ").toString());
    // 正常 fits the default xss of 110, which is the lower limit of the normal haemoglobin range.
    EXPECT_EQ(get<QLabel>("grade6")->text(), QStringLiteral("正常"));
    EXPECT_FALSE(get<QLabel>("grade5")->text().isEmpty());
    EXPECT_EQ(get<QLabel>("z1")->text(), ZScoreText(field(id, "ZNLSG").toDouble()));
    EXPECT_EQ(get<QLabel>("ageValue")->text(), QStringLiteral("6岁"));

    // The list ran again and stands on the stored examination.
    EXPECT_EQ(w->model()->value(w->grid()->currentRow(), QStringLiteral("id")).toLongLong(), id);

    // The next examination gets the unit of this one.
    click("addButton");
    // tjdwEdit is preset from the examination saved last.
    EXPECT_EQ(text("tjdwEdit"), QStringLiteral("区妇幼保健院"));
}

TEST_F(ExaminationWindow, TypingRulesOfTheExaminationFields)
{
    page(1);
    // While browsing, every field stays read-only or disabled until 编辑 or 增加 is clicked.
    EXPECT_TRUE(get<QLineEdit>("tzEdit")->isReadOnly());
    EXPECT_FALSE(get<QComboBox>("msBox")->isEnabled());
    EXPECT_TRUE(get<QLineEdit>("childNameEdit")->isReadOnly());
    click("modifyButton");
    EXPECT_TRUE(get<QLineEdit>("childNameEdit")->isReadOnly());
    EXPECT_FALSE(get<QComboBox>("msBox")->isEditable());  // only the entries of its list
    // Item 3 is '紧张 ' with its trailing space kept.
    EXPECT_EQ(get<QComboBox>("qxBox")->itemText(3), QStringLiteral("紧张 "));

    const struct {
        const char *field, *typed, *kept;
    } cases[] = {
        {"tzEdit", "1a5.-4 56", "15.456"},
        {"sgEdit", "1e2,5.5.", "125.5"},
        {"xssEdit", "11.5", "115"},      // whole numbers take no point
        {"ysEdit", "300", "30"},         // nothing above the field's maximum
        {"zyslEdit", "12", "1"},
        {"yyslEdit", "0.8", "0.8"},
    };
    // Each field is cleared, then typed key by key. Rejected characters are dropped, a second
    // point is refused, and a key that would exceed the field's maximum is ignored: 300 stops at
    // 30, and 12 at 1.
    for (const auto &c : cases) {
        auto *edit = get<QLineEdit>(c.field);
        edit->clear();
        type(edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.kept)) << c.field;
    }
}

TEST_F(ExaminationWindow, ARefusedCheckAndTheImplausibilityQuestionKeepTheEdit)
{
    // With the weight left empty, the required-field check names the field and keeps the edit with
    // its typed height.
    startAdding("", "110");
    click("saveButton");
    EXPECT_EQ(fake.messages->texts(), QStringList{"体重(kg)：不能为空!"});
    EXPECT_EQ(w->editState(), EditState::Adding);
    EXPECT_EQ(text("sgEdit"), QStringLiteral("110"));

    type(get<QLineEdit>("tzEdit"), "60");  // far too heavy for 6 years and 110 cm
    fake.messages->clear();
    click("saveButton");
    // An implausible value triggers a question before saving. With no answer queued it counts as
    // no, so nothing is stored.
    EXPECT_EQ(fake.messages->texts(), QStringList{"测量值可能有误，仍要保存吗？"});
    EXPECT_EQ(w->editState(), EditState::Adding);
    EXPECT_EQ(text("tzEdit"), QStringLiteral("60"));
    EXPECT_EQ(examinations(), 4);

    // Queuing a yes lets the same save through.
    fake.messages->answers = {true};
    click("saveButton");
    EXPECT_EQ(w->editState(), EditState::Browsing);
    EXPECT_EQ(examinations(), 5);
}

TEST_F(ExaminationWindow, CancelDiscardsANewExaminationAndAModification)
{
    page(1);
    const QString shown = text("tzEdit");
    startAdding("17", "104");
    // Cancel while adding restores the examination shown before and stores nothing.
    click("cancelButton");
    EXPECT_EQ(w->editState(), EditState::Browsing);
    EXPECT_EQ(text("tzEdit"), shown);
    EXPECT_EQ(text("childNameEdit"), QStringLiteral("小明"));
    EXPECT_EQ(examinations(), 4);

    // Nothing of it comes back with the next examination, nor is it stored by that one.
    click("addButton");
    // The next new examination starts empty, not with the cancelled 17.
    EXPECT_TRUE(text("tzEdit").isEmpty());
    click("cancelButton");
    EXPECT_EQ(examinations(), 4);

    click("modifyButton");
    EXPECT_EQ(buttonStates(), QStringLiteral("00101000"));
    get<QLineEdit>("tzEdit")->setText("30");
    click("cancelButton");
    // Cancel while modifying reloads the stored value with two decimals.
    EXPECT_EQ(text("tzEdit"), QStringLiteral("16.20"));
    EXPECT_DOUBLE_EQ(field(first, "TZ").toDouble(), 16.2);

    // Modifying and saving writes the same row and grades it.
    click("modifyButton");
    get<QLineEdit>("tzEdit")->setText("16.8");
    // Saving a modification updates the row in place, so the count stays 4, and it regrades the
    // row.
    click("saveButton");
    EXPECT_EQ(examinations(), 4);
    EXPECT_DOUBLE_EQ(field(first, "TZ").toDouble(), 16.8);
    EXPECT_FALSE(field(first, "ZNLTZ").isNull());
}

TEST_F(ExaminationWindow, DeletingFromTheDetailPageAndSeveralRowsFromTheList)
{
    page(1);
    // The first click asks for confirmation; with no answer queued, nothing is deleted.
    click("deleteButton");
    EXPECT_EQ(fake.messages->texts(), QStringList{"您确认要删除'小明''2024-01-10'的体检信息吗"});
    EXPECT_EQ(examinations(), 4);
    fake.messages->answers = {true};
    click("deleteButton");
    EXPECT_TRUE(field(first, "id").isNull());
    EXPECT_EQ(listed(), (QStringList{"0001 2025-01-12", "0002 2024-06-01"}));
    // After a delete, the detail page follows the list's current row.
    EXPECT_EQ(get<QDateEdit>("dateEdit")->date(), QDate(2025, 1, 12));  // the list's current row

    page(0);
    const qint64 kept = w->model()->value(1, QStringLiteral("id")).toLongLong();
    // The trigger aborts deleting the row at index 1, so a bulk delete fails partway through.
    t.db().execScript(QStringLiteral("create trigger keep before delete on TGFY when old.id = %1 "
                                     "begin select raise(abort, 'kept'); end").arg(kept));
    w->grid()->selectAll();
    ListContextMenu *menu = w->contextMenu();
    menu->updateActions();
    // With several rows selected, modify is disabled.
    EXPECT_FALSE(menu->modifyAction()->isEnabled());
    fake.messages->clear();
    fake.messages->answers = {true};
    menu->deleteAction()->trigger();
    EXPECT_EQ(fake.messages->texts(), (QStringList{"确认要注销所选中的项吗", "删除幼儿体检信息时数据库出错！"}));
    // The confirmation comes first, then the database error.
    EXPECT_EQ(examinations(), 3);  // one transaction: nothing deleted

    t.db().execScript(QStringLiteral("drop trigger keep"));
    w->grid()->selectAll();
    fake.messages->answers = {true};
    menu->deleteAction()->trigger();
    EXPECT_EQ(examinations(), 1);  // the child who left keeps his
    EXPECT_TRUE(listed().isEmpty());

    // An empty list shows nothing on the detail page, and nothing can be edited or deleted.
    page(1);
    // With no rows the detail page is blank, and 编辑 and 删除 each stop with their own message.
    EXPECT_TRUE(text("numberEdit").isEmpty());
    fake.messages->clear();
    click("modifyButton");
    click("deleteButton");
    EXPECT_EQ(fake.messages->texts(), (QStringList{"你未选择编辑信息！", "你未选择删除信息！"}));
}

TEST_F(ExaminationWindow, ClosingWhileEditingAsks)
{
    startAdding("17", "104");
    // Answering Cancel to the save question keeps the window open and the edit going.
    fake.messages->choices = {Answer::Cancel};
    w->close();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->editState(), EditState::Adding);

    fake.messages->choices = {Answer::No};
    // Answering No closes the window without saving.
    click("pageBackButton");
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(examinations(), 4);

    w->show();
    startAdding("17", "104");
    fake.messages->clear();
    // Answering Yes saves the examination, then closes the window.
    fake.messages->choices = {Answer::Yes};
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(fake.messages->texts(), QStringList{"数据已修改，是否保存？"});
    EXPECT_EQ(examinations(), 5);
}

TEST_F(ExaminationWindow, AnOpeningWorksOnTheConnectionOfTheMomentAndKeepsWhatTheLastOneLeft)
{
    startAdding("17", "104");
    get<QLineEdit>("tjdwEdit")->setText("区妇幼保健院");
    click("saveButton");
    const qint64 saved = t.db().lastInsertRowId();
    page(0);
    w->close();

    // A restore that failed opens the file again: the connection of the last opening is gone.
    t.dm->reopen();
    w->show();
    EXPECT_EQ(w->model()->value(w->grid()->currentRow(), QStringLiteral("id")).toLongLong(), saved);
    page(1);
    // The unit saved before the reopen still presets the next examination.
    click("addButton");
    EXPECT_EQ(text("tjdwEdit"), QStringLiteral("区妇幼保健院"));
    click("cancelButton");
    click("modifyButton");
    get<QLineEdit>("tzEdit")->setText("17.5");
    // A modify-and-save after the reopen must write through the new connection without error.
    click("saveButton");
    EXPECT_TRUE(fake.messages->boxes.isEmpty()) << fake.messages->last().toStdString();
    EXPECT_DOUBLE_EQ(field(saved, "TZ").toDouble(), 17.5);
}

TEST_F(ExaminationWindow, PrintingTheFormAndTheListAndExporting)
{
    // The list print and the export run from page 0. The form is printed from the detail page for
    // the shown examination.
    click("printButton");
    click("exportButton");
    page(1);
    click("printFormButton");
    ASSERT_EQ(fake.preview->reports.size(), 2);
    const CapturedReport &list = fake.preview->reports[0];
    EXPECT_EQ(list.title, QStringLiteral("幼儿体检信息"));
    for (const char *expected : {"幼儿体检信息", "小明", "小红", "2025-01-12", "中等偏上"})
        EXPECT_TRUE(list.plainText.contains(QString::fromUtf8(expected))) << expected;
    // 小刚 has left, so the list, as queried, leaves him out.
    EXPECT_FALSE(list.plainText.contains(QStringLiteral("小刚")));
    const CapturedReport &form = fake.preview->reports[1];
    EXPECT_EQ(form.title, QStringLiteral("儿童健康体检表"));
    // The form shows the first listed examination, with the child's father and the stored grade.
    for (const char *expected : {"儿童健康体检表", "小明", "王大山", "2020-03-15", "2024-01-10", "中等偏上"})
        EXPECT_TRUE(form.plainText.contains(QString::fromUtf8(expected))) << expected;
    ASSERT_EQ(fake.opener->opened.size(), 1);
    EXPECT_TRUE(fake.opener->opened.first().endsWith(QLatin1String(".xlsx")));

    page(0);
    get<QLineEdit>("nameFilter")->setText("无此人");
    click("queryButton");
    click("printButton");
    click("exportButton");
    page(1);
    click("printFormButton");
    // With an empty list, all three outputs stop with the same message and preview nothing.
    EXPECT_EQ(fake.messages->texts(), (QStringList{"没有可导出的数据！", "没有可导出的数据！", "没有可导出的数据！"}));
    EXPECT_EQ(fake.preview->reports.size(), 2);
}

}  // namespace
