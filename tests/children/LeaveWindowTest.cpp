/*
 * Drives the leave window through its named widgets, as a user would: radio buttons pick a mode, a
 * line edit and a combo box give the child number and class, and the ok and back buttons act on
 * the register. Each test reads class/status strings back with where to see which children moved.
 * SetUp creates and shows a new window for every test, and the tests check that closing it with
 * back drops the promoted marks and that showing it again restores the default mode and empty
 * fields.
 */
#include "ChildrenFixture.h"

#include "children/TLeaveFrm.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

class LeaveWindow : public ChildrenDb {
protected:
    void SetUp() override
    {
        w = std::make_unique<TLeaveFrm>();
        w->show();
    }
    // Finds a child widget of the window by its object name, so the tests depend on those names
    // and not on layout.
    template <typename T>
    T *get(const char *name) { return part<T>(w.get(), name); }
    void ok() { get<QPushButton>("okButton")->click(); }

    std::unique_ptr<TLeaveFrm> w;
};

TEST_F(LeaveWindow, EachModeEnablesItsInputs)
{
    EXPECT_EQ(w->mode(), TLeaveFrm::Mode::PromoteSelection);
    const struct {
        const char *mode, *enabled;  // number, class, receiving kindergarten
    } cases[] = {{"allMode", "000"}, {"transferMode", "101"}, {"selectionMode", "110"}};
    for (const auto &c : cases) {
        get<QRadioButton>(c.mode)->click();
        QString s;
        for (const char *n : {"numberEdit", "classEdit", "kindergartenEdit"})
            s += get<QWidget>(n)->isEnabled() ? u'1' : u'0';
        EXPECT_EQ(s, QString::fromUtf8(c.enabled)) << c.mode;
    }
}

TEST_F(LeaveWindow, PromotionMarksLastUntilTheWindowClosesAndOpeningStartsAfresh)
{
    addAll({{"0001", "甲", "小2"}, {"0002", "乙", "小2"}});
    get<QComboBox>("classEdit")->setCurrentText("小2");
    ok();
    // Both 小2 children reach 中2 with status 3; promoting 中2 right after leaves 0001 there, because
    // the mark from the first promotion holds while the window stays open.
    EXPECT_EQ(QStringList({where("0001"), where("0002")}), (QStringList{"中2/3", "中2/3"}));
    get<QComboBox>("classEdit")->setCurrentText("中2");
    ok();
    EXPECT_EQ(where("0001"), QStringLiteral("中2/3"));

    get<QLineEdit>("numberEdit")->setText("0001");
    get<QRadioButton>("transferMode")->click();
    get<QLineEdit>("kindergartenEdit")->setText("阳光幼儿园");
    // Back closes the window without transferring: 0001 keeps status 1 instead of 2, and both
    // children lose their status 3 mark.
    get<QPushButton>("backButton")->click();
    EXPECT_EQ(QStringList({where("0001"), where("0002")}), (QStringList{"中2/1", "中2/1"}));

    w->show();
    EXPECT_EQ(w->mode(), TLeaveFrm::Mode::PromoteSelection);
    EXPECT_TRUE(get<QLineEdit>("numberEdit")->text().isEmpty());
    EXPECT_TRUE(get<QLineEdit>("kindergartenEdit")->text().isEmpty());
    // The combo still holds 中2 from before, so ok now promotes 0001 once more, to 大2 with status
    // 3.
    ok();  // class 中2 is still chosen
    EXPECT_EQ(where("0001"), QStringLiteral("大2/3"));
}

TEST_F(LeaveWindow, OnlyTheChildWithTheTypedNumberMoves)
{
    // Numbers that share digits, classmates and grade mates of every target.
    const QList<Child> register_{{"0007", "甲", "大1"}, {"0017", "乙", "大1"}, {"0070", "丙", "大2"},
                                 {"0008", "丁", "中1"}, {"0018", "戊", "中1"}, {"0080", "己", "托班"}};
    const QStringList before{"大1/1", "大1/1", "大2/1", "中1/1", "中1/1", "托班/1"};
    const struct {
        const char *mode, *number, *category;
        int moved;          // index in the register
        const char *after;  // its class/status afterwards
    } cases[] = {
        {"transferMode", "0017", "", 1, "大1/2"},
        {"transferMode", " 0008 ", "", 3, "中1/2"},
        {"transferMode", "0080", "", 5, "托班/2"},
        {"selectionMode", "0007", "大1", 0, "大1/2"},
        {"selectionMode", "0070", "大2", 2, "大2/2"},
        {"selectionMode", "0018", "中1", 4, "大1/3"},
        {"selectionMode", "0080", "托班", 5, "小班/3"},
    };
    for (const auto &c : cases) {
        t.db().exec(QStringLiteral("delete from StudentInfo"));
        addAll(register_);
        get<QRadioButton>(c.mode)->click();
        get<QLineEdit>("numberEdit")->setText(QString::fromUtf8(c.number));
        get<QComboBox>("classEdit")->setCurrentText(QString::fromUtf8(c.category));
        // Declines the note question that a transfer asks; the selection cases do not read this
        // answer.
        fake.messages->answers = {false};  // no transfer note
        ok();
        QStringList expected = before;
        expected[c.moved] = QString::fromUtf8(c.after);
        QStringList after;
        for (const Child &child : register_)
            after << where(child.number);
        EXPECT_EQ(after, expected) << c.mode << " " << c.number;
    }
}

TEST_F(LeaveWindow, TransferringAChildWhoAlreadyLeftPrintsTheNote)
{
    // The child has already left with status 2; the transfer is expected to go ahead anyway and
    // ask about the note.
    const qint64 iuk = add({"0005", "钱小七", "大2", "女", "2019-03-15", 2});
    t.db().exec(QStringLiteral("update StudentInfo set 父亲姓名='钱大军', 母亲姓名='李红', 母亲工作单位='市第一医院', "
                               "家庭住址='幸福路8号' where iuk=?"),
                {iuk});
    get<QRadioButton>("transferMode")->click();
    get<QLineEdit>("numberEdit")->setText(" 0005 ");
    get<QLineEdit>("kindergartenEdit")->setText(" 阳光幼儿园 ");
    fake.messages->answers = {true};
    ok();
    EXPECT_EQ(fake.messages->texts(), (QStringList{"您要打印转园介绍单吗？", "转园成功！"}));
    EXPECT_EQ(where("0005"), QStringLiteral("大2/2"));
    ASSERT_EQ(fake.preview->reports.size(), 1);
    const QString note = fake.preview->reports.first().plainText;
    // The note must carry the receiving kindergarten, the details stored for the child and
    // parents, the class with 班 added, a date in two forms and a line for the head's signature.
    for (const char *expected : {"阳光幼儿园:", "钱小七", "女", "2019-03-15", "2024-09-01", "大2班", "钱大军", "李红",
                                 "市第一医院", "幸福路8号", "2026-03-07", "2026年3月7日", "园长签字"})
        EXPECT_TRUE(note.contains(QString::fromUtf8(expected))) << expected;

    fake.messages->clear();
    // The question and the success message are recorded again, but the report count stays at one,
    // so no new note was made.
    ok();  // no note this time
    EXPECT_EQ(fake.messages->texts(), (QStringList{"您要打印转园介绍单吗？", "转园成功！"}));
    EXPECT_EQ(fake.preview->reports.size(), 1);
}

}  // namespace
