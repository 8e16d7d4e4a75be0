/*
 * Tests DetailToolBar on a page holding a line edit, a combo box and a date edit, set as the
 * second tab beside a list tab. The fixture registers the fields, asks the bar to lock the list
 * tab while editing, and wires the six actions to log their names and switch the edit state. Save
 * stops at StopWith on an empty name before it can return to browsing. The tests read the enabled
 * states through states() and drive closeAllowed with scripted answers.
 */
#include "data/Messages.h"
#include "output/DetailToolBar.h"
#include "support/FakeContext.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A detail page with one field of each kind, its list page, and a save that refuses an
// empty name like the windows' checks do.
class DetailPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Tab 0 is the list tab that lockWhileEditing locks. page becomes tab 1 and the tab widget
        // takes it over.
        pages.addTab(new QWidget, QStringLiteral("查询"));
        pages.addTab(page, QStringLiteral("明细与编辑"));
        bar = new DetailToolBar(page);
        name = new QLineEdit(page);
        kind = new QComboBox(page);
        date = new QDateEdit(page);
        bar->addFields({name, kind, date});
        bar->lockWhileEditing(&pages, 0);
        // Actions in the order 增加, 修改, 保存, 删除, 取消, 返回. Each logs its name, and add, modify, save
        // and cancel set the state the bar shows.
        bar->setActions({[this] { log << "add"; bar->setState(EditState::Adding); },
                         [this] { log << "modify"; bar->setState(EditState::Modifying); },
                         [this] {
                             log << "save";
                             // StopWith ends the save here, so an empty name leaves the state
                             // unchanged; it stays Adding in the close test.
                             if (name->text().isEmpty())
                                 StopWith(QStringLiteral("名称不能为空"));
                             bar->setState(EditState::Browsing);
                         },
                         [this] { log << "delete"; },
                         [this] { log << "cancel"; bar->setState(EditState::Browsing); },
                         [this] { log << "back"; }});
    }

    // enabled states of 增加 修改 保存 删除 取消 返回, then whether the fields and the list
    // can be used
    QString states() const
    {
        // E.g. "110111 0001" while browsing: 增加, 修改, 删除 and 返回 enabled, the fields locked, the
        // list usable. While adding or modifying, "001011 1110" is its reverse except for 返回.
        QString s;
        for (QToolButton *b : {bar->addButton(), bar->modifyButton(), bar->saveButton(), bar->deleteButton(),
                               bar->cancelButton(), bar->returnButton()})
            s += b->isEnabled() ? u'1' : u'0';
        s += u' ';
        s += !name->isReadOnly() ? u'1' : u'0';
        s += kind->isEnabled() ? u'1' : u'0';
        s += !date->isReadOnly() ? u'1' : u'0';
        s += pages.isTabEnabled(0) ? u'1' : u'0';
        return s;
    }

    FakeContext fake;
    QTabWidget pages;
    // Created before SetUp runs, so addTab there hands it to pages.
    QWidget *page = new QWidget;
    DetailToolBar *bar;
    QLineEdit *name;
    QComboBox *kind;
    QDateEdit *date;
    QStringList log;
};

TEST_F(DetailPage, OneRuleForTheButtonsTheFieldsAndTheList)
{
    EXPECT_EQ(bar->saveButton()->text(), QStringLiteral(" 保存"));
    EXPECT_EQ(states(), QStringLiteral("110111 0001"));
    bar->addButton()->click();
    EXPECT_EQ(states(), QStringLiteral("001011 1110"));
    bar->cancelButton()->click();
    EXPECT_EQ(states(), QStringLiteral("110111 0001"));
    bar->modifyButton()->click();
    EXPECT_EQ(states(), QStringLiteral("001011 1110"));
    EXPECT_EQ(log, (QStringList{"add", "cancel", "modify"}));
}

TEST_F(DetailPage, ClosingDuringAnEditAsksWhetherToSave)
{
    struct Case {
        const char *what;
        Answer answer;
        const char *typed;
        bool allowed;
        QStringList actions;
        EditState after;
        QStringList messages;
    };
    const QString question = QStringLiteral("数据已修改，是否保存？");
    const Case cases[] = {
        {"yes saves", Answer::Yes, "新名", true, {"save"}, EditState::Browsing, {question}},
        {"yes with a refused check stays", Answer::Yes, "", false, {"save"}, EditState::Adding,
         {question, "名称不能为空"}},
        {"no discards", Answer::No, "新名", true, {"cancel"}, EditState::Browsing, {question}},
        {"cancel stays", Answer::Cancel, "新名", false, {}, EditState::Adding, {question}},
    };
    // Each case starts an add, types the name, and queues one answer to the question.
    for (const Case &c : cases) {
        bar->addButton()->click();
        name->setText(QString::fromUtf8(c.typed));
        log.clear();
        fake.messages->clear();
        fake.messages->choices = {c.answer};
        // Yes runs save and allows closing only if the save gets through. No runs cancel and
        // allows it. Cancel runs nothing and keeps the edit.
        EXPECT_EQ(bar->closeAllowed(), c.allowed) << c.what;
        EXPECT_EQ(log, c.actions) << c.what;
        EXPECT_EQ(bar->state(), c.after) << c.what;
        EXPECT_EQ(fake.messages->texts(), c.messages) << c.what;
        // The question offers a cancel choice.
        EXPECT_EQ(fake.messages->boxes.first().kind, BoxKind::QuestionWithCancel) << c.what;
        // Back to browsing so that the next case's add starts from the same state.
        bar->setState(EditState::Browsing);
    }

    // Browsing: nothing to ask.
    fake.messages->clear();
    EXPECT_TRUE(bar->closeAllowed());
    EXPECT_TRUE(fake.messages->boxes.isEmpty());
}

}  // namespace
