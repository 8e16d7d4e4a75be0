/*
 * Drives the register window TStudentInfoFrm through its widgets, found by object name, over the
 * ChildrenDb fixture's database. Fakes record message boxes, chosen files, print previews and
 * opened exports. Each test opens the window on six children and moves between the query page
 * (index 0), which lists them, and the detail page (index 1), reached by a double-click or the
 * menu's modify action. Editing runs from add or modify to save, cancel or return, and editState
 * together with the six tool buttons' enabled states shows where the window stands. Answers and
 * file choices are queued in the fakes before the click that asks for them.
 */
#include "ChildrenFixture.h"

#include "children/ChildPhoto.h"
#include "children/TStudentInfoFrm.h"
#include "output/ListContextMenu.h"
#include "output/ListGrid.h"
#include "output/RowsModel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Types text into a widget key by key, as the operator would.
void type(QWidget *widget, const QString &text)
{
    // Each character goes in as its own key press with an unknown key code and the character as
    // text, so any rule the widget applies to typed keys runs, as the typing-rules test relies on.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}

class RegisterWindow : public ChildrenDb {
protected:
    void SetUp() override
    {
        // 0005 has status 2 and is never listed. 0006 has status 3 and is listed once opening
        // resets it to 1.
        addAll({{"0001", "张三", "中班", "男", "2020-03-01"},
                {"0002", "李四", "中1", "女", "2020-05-01"},
                {"0003", "王五", "中10", "男", "2019-09-01"},
                {"0004", "赵六", "小3", "女", "2021-01-10"},
                {"0005", "钱七", "大2", "男", "2018-07-07", 2},
                {"0006", "孙八", "托班", "女", "2022-02-02", 3}});
        // The window is built after the rows are written because opening it reads and resets the
        // register.
        w = std::make_unique<TStudentInfoFrm>();
        w->show();
    }

    template <typename T>
    T *get(const char *name) { return part<T>(w.get(), name); }
    void click(const char *name) { get<QAbstractButton>(name)->click(); }
    QString text(const char *name) { return get<QLineEdit>(name)->text(); }

    // Collects column 0, the child number, of every row in the window's model.
    QStringList listed() const
    {
        QStringList out;
        for (int r = 0; r < w->model()->rowCount(); ++r)
            out << w->model()->displayText(r, 0);
        return out;
    }
    // Makes the row current, then sends press, release, double-click and release at the centre of
    // its column-3 cell, the order in which a real double-click arrives. The release events carry
    // no held button.
    void openDetail(int row)
    {
        ListGrid *grid = w->grid();
        grid->setCurrentRow(row);
        const QPointF at = grid->visualRect(grid->model()->index(row, 3)).center();
        QWidget *viewport = grid->viewport();
        const QPointF global = viewport->mapToGlobal(at);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                  QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, at, global, Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &e);
        }
    }
    // enabled states of 增加 修改 保存 删除 取消 返回
    QString toolStates()
    {
        // Builds one digit per button. For example, 110111 while browsing a child means only save
        // is disabled.
        QString s;
        for (const char *n : {"addButton", "modifyButton", "saveButton", "deleteButton", "cancelButton", "returnButton"})
            s += get<QToolButton>(n)->isEnabled() ? u'1' : u'0';
        return s;
    }
    // Saves a solid image of the given size as JPEG in the temporary folder, named after its
    // width, so two calls with the same size write the same file.
    QString photoJpeg(QSize size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString path = files.filePath(QStringLiteral("photo%1.jpg").arg(size.width()));
        EXPECT_TRUE(image.save(path, "JPEG"));
        return path;
    }

    // Declared before w so that the window is destroyed first and the folder afterwards.
    QTemporaryDir files;
    std::unique_ptr<TStudentInfoFrm> w;
};

TEST_F(RegisterWindow, OpeningResetsPromotionMarksAndListsTheChildrenInTheKindergarten)
{
    // Opening has already set 0006's status from 3 to 1, and the list leaves out 0005, which has
    // status 2.
    EXPECT_EQ(where("0006"), QStringLiteral("托班/1"));
    EXPECT_EQ(listed(), (QStringList{"0001", "0002", "0003", "0004", "0006"}));
    QStringList titles;
    for (int c = 0; c < w->model()->columnCount(); ++c)
        titles << w->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{"编号", "幼儿姓名", "班级类别", "性别", "父亲姓名", "母亲姓名", "父亲工作单位",
                                   "母亲工作单位", "家庭住址", "籍贯", "联系电话", "状态", "备注", "出生年月",
                                   "入园日期", "离园日期"}));
    // The grid freezes the first two columns, number and name.
    EXPECT_EQ(w->grid()->frozenColumns(), 2);
    // Birth dates are shown as dates only.
    EXPECT_EQ(w->model()->displayText(0, 13), QStringLiteral("2020-03-01"));
    // The upper birth limit starts at today's date in these tests, 2026-03-07, and the lower one
    // stays disabled until the range box is checked.
    EXPECT_EQ(get<QDateEdit>("birthTo")->date(), QDate(2026, 3, 7));
    EXPECT_FALSE(get<QDateEdit>("birthFrom")->isEnabled());

    // Showing the query page again puts the class filter back to 全部.
    get<QComboBox>("classFilter")->setCurrentText("中1");
    // Leaving the query page and coming back is what resets the class filter.
    get<QTabWidget>("pages")->setCurrentIndex(1);
    get<QTabWidget>("pages")->setCurrentIndex(0);
    EXPECT_EQ(get<QComboBox>("classFilter")->currentText(), QStringLiteral("全部"));
}

TEST_F(RegisterWindow, FilterControlsSexBoxesStayCoupledAndAReversedRangeIsRefused)
{
    auto *male = get<QCheckBox>("male");
    auto *female = get<QCheckBox>("female");
    // When both boxes are checked, a click on male simply unchecks it; the coupling acts only when
    // a click would leave neither box checked.
    male->click();
    EXPECT_EQ(std::pair(male->isChecked(), female->isChecked()), std::pair(false, true));
    female->click();  // the only checked box: the other one is checked instead
    EXPECT_EQ(std::pair(male->isChecked(), female->isChecked()), std::pair(true, false));
    get<QComboBox>("classFilter")->setCurrentText("中班");
    // Only boys in 中班 remain, 0001 and 0003, because 0002 is a girl.
    click("queryButton");
    EXPECT_EQ(listed(), (QStringList{"0001", "0003"}));

    get<QCheckBox>("birthRange")->click();
    get<QDateEdit>("birthFrom")->setDate(QDate(2020, 6, 1));
    get<QDateEdit>("birthTo")->setDate(QDate(2020, 5, 31));
    // The reversed range is refused with a message, and the list keeps the previous result.
    click("queryButton");
    EXPECT_EQ(fake.messages->texts(), QStringList{"初始时间不能大于截止时间！"});
    EXPECT_EQ(listed(), (QStringList{"0001", "0003"}));
}

TEST_F(RegisterWindow, DoubleClickShowsTheChildAndAddingGivesDefaultsAndTheNextNumber)
{
    // Row 1 is 0002. While browsing, the fields are read-only and save is the only disabled tool
    // button.
    openDetail(1);
    EXPECT_EQ(get<QTabWidget>("pages")->currentIndex(), 1);
    EXPECT_EQ(text("numberEdit"), QStringLiteral("0002"));
    EXPECT_EQ(text("nameEdit"), QStringLiteral("李四"));
    EXPECT_EQ(get<QComboBox>("classEdit")->currentText(), QStringLiteral("中1"));
    EXPECT_TRUE(get<QRadioButton>("girl")->isChecked());
    EXPECT_EQ(get<QDateEdit>("birthDateEdit")->date(), QDate(2020, 5, 1));
    EXPECT_EQ(toolStates(), QStringLiteral("110111"));
    EXPECT_TRUE(get<QLineEdit>("nameEdit")->isReadOnly());

    // An examination row for 0009 makes the next number 0010, one above the largest number in the
    // register and the examinations.
    t.db().exec(QStringLiteral("insert into TGFY (编号, TJRQ) values ('0009', '2025-01-01')"));
    click("addButton");
    EXPECT_EQ(w->editState(), EditState::Adding);
    EXPECT_EQ(toolStates(), QStringLiteral("001011"));
    EXPECT_EQ(text("numberEdit"), QStringLiteral("0010"));
    EXPECT_TRUE(get<QLineEdit>("numberEdit")->isReadOnly());
    EXPECT_EQ(get<QComboBox>("classEdit")->currentText(), QString());
    EXPECT_TRUE(get<QRadioButton>("boy")->isChecked());
    // The default birth date is 731 days before today. 2026-03-07 minus 731 days is 2024-03-06,
    // the value that is later stored.
    EXPECT_EQ(get<QDateEdit>("birthDateEdit")->date(), QDate(2026, 3, 7).addDays(-731));
    EXPECT_EQ(get<QDateEdit>("entryDateEdit")->date(), QDate(2026, 3, 7));

    // Saving with an empty class is refused, and the window stays in Adding.
    click("saveButton");
    EXPECT_EQ(fake.messages->last(), QStringLiteral("班级类别不能为空!"));
    EXPECT_EQ(w->editState(), EditState::Adding);
    get<QComboBox>("classEdit")->setCurrentText("小班");
    type(get<QLineEdit>("nameEdit"), "周九");
    click("saveButton");
    // The saved row has status 1, and the new child is appended to the list and becomes the
    // current row.
    const Rows saved = t.db().query(
        QStringLiteral("select 幼儿姓名,班级类别,性别,出生年月,入园日期,状态 from StudentInfo where 编号='0010'"));
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.values[0], (QVector<QVariant>{"周九", "小班", "男", "2024-03-06", "2026-03-07", 1}));
    EXPECT_EQ(w->editState(), EditState::Browsing);
    EXPECT_EQ(listed().last(), QStringLiteral("0010"));
    EXPECT_EQ(w->grid()->currentRow(), w->model()->rowCount() - 1);
}

TEST_F(RegisterWindow, ABirthDateAfterTheEntryDateIsRefusedAndEditingGoesOn)
{
    openDetail(0);
    click("modifyButton");
    // The refused save keeps the window in Modifying and leaves the stored row untouched.
    get<QDateEdit>("birthDateEdit")->setDate(QDate(2024, 9, 2));
    click("saveButton");
    EXPECT_EQ(fake.messages->last(), QStringLiteral("出生年月不能晚于入园日期！"));
    EXPECT_EQ(w->editState(), EditState::Modifying);
    EXPECT_EQ(where("0001"), QStringLiteral("中班/1"));
}

TEST_F(RegisterWindow, SavingAChildFoundUnderLeftStoresStatus1)
{
    // A save writes status 1 whatever status the child was found under, so 0005 goes from 2 to 1.
    get<QRadioButton>("left")->click();
    click("queryButton");
    ASSERT_EQ(listed(), QStringList{"0005"});
    openDetail(0);
    click("modifyButton");
    get<QLineEdit>("phoneEdit")->setText("13800000000");
    click("saveButton");
    EXPECT_EQ(where("0005"), QStringLiteral("大2/1"));
    EXPECT_EQ(t.db().scalar(QStringLiteral("select 联系电话 from StudentInfo where 编号='0005'")).toString(),
              QStringLiteral("13800000000"));
}

TEST_F(RegisterWindow, ChangingTheNumberIntoAnotherChildsCancelsTheModification)
{
    // Unlike in Adding, the number field is editable in Modifying.
    openDetail(1);
    click("modifyButton");
    auto *number = get<QLineEdit>("numberEdit");
    EXPECT_FALSE(number->isReadOnly());
    number->setText("0001");
    get<QLineEdit>("nameEdit")->setText("改名");
    // Taking another child's number cancels the whole edit. The window returns to browsing and
    // shows 0002's number and name again, and the database still holds one 0001.
    click("saveButton");
    EXPECT_EQ(fake.messages->texts(), QStringList{"相同编号已存在!"});
    EXPECT_EQ(w->editState(), EditState::Browsing);
    EXPECT_EQ(number->text(), QStringLiteral("0002"));
    EXPECT_EQ(text("nameEdit"), QStringLiteral("李四"));
    EXPECT_EQ(t.db().scalar(QStringLiteral("select count(*) from StudentInfo where 编号='0001'")).toInt(), 1);

    // An unused number renumbers the row and keeps its class and status.
    click("modifyButton");  // a number nobody has is taken
    number->setText("0042");
    click("saveButton");
    EXPECT_EQ(where("0042"), QStringLiteral("中1/1"));
}

TEST_F(RegisterWindow, ContextMenuFollowsTheSelectionAndDeletesEverySelectedRow)
{
    ListContextMenu *menu = w->contextMenu();
    // Refreshes the menu and returns the enabled states of modify, delete and refresh as three
    // digits.
    auto states = [&] {
        menu->updateActions();
        QString s;
        for (QAction *a : {menu->modifyAction(), menu->deleteAction(), menu->refreshAction()})
            s += a->isEnabled() ? u'1' : u'0';
        return s;
    };
    w->grid()->setCurrentRow(0);
    EXPECT_EQ(states(), QStringLiteral("111"));
    get<QComboBox>("classFilter")->setCurrentText("中班");
    click("queryButton");
    // With several rows selected, only delete is enabled.
    w->grid()->selectAll();
    EXPECT_EQ(states(), QStringLiteral("010"));

    fake.messages->answers = {true};
    // One confirmation covers the whole selection, and all three 中 children go, as the count over
    // 中% shows.
    menu->deleteAction()->trigger();
    EXPECT_EQ(fake.messages->texts(), QStringList{"确认要注销所选中的项吗"});
    EXPECT_EQ(t.db().scalar(QStringLiteral("select count(*) from StudentInfo where 班级类别 like '中%'")).toInt(), 0);
    EXPECT_EQ(listed(), (QStringList{"0004", "0006"}));  // every child in the kindergarten

    // After the deletion the list is 0004 and 0006, so row 1 is 0006.
    w->grid()->setCurrentRow(1);
    menu->updateActions();  // as the menu does when it opens
    menu->modifyAction()->trigger();  // 修改: the detail page, modifying that child
    EXPECT_EQ(get<QTabWidget>("pages")->currentIndex(), 1);
    EXPECT_EQ(w->editState(), EditState::Modifying);
    EXPECT_EQ(text("numberEdit"), QStringLiteral("0006"));
    EXPECT_FALSE(get<QTabWidget>("pages")->isTabEnabled(0));  // the list waits until the edit ends
    click("cancelButton");
    // Cancelling ends the edit, which lets the query page be shown again.
    get<QTabWidget>("pages")->setCurrentIndex(0);

    get<QComboBox>("classFilter")->setCurrentText("大班");
    click("queryButton");
    // 大班 lists nobody because 0005 has left, and an empty list leaves only refresh enabled.
    EXPECT_EQ(states(), QStringLiteral("001"));
}

TEST_F(RegisterWindow, DeletingFromTheDetailPageAsksWithTheName)
{
    openDetail(0);
    // The first press finds no queued answer and deletes nothing. The second press, after a yes is
    // queued, deletes the child and reloads the list.
    click("deleteButton");
    EXPECT_EQ(fake.messages->texts(), QStringList{"您确认要删除名字为'张三'的资料吗"});
    EXPECT_EQ(where("0001"), QStringLiteral("中班/1"));
    fake.messages->answers = {true};
    click("deleteButton");
    EXPECT_EQ(where("0001"), QStringLiteral("-"));
    EXPECT_EQ(listed(), (QStringList{"0002", "0003", "0004", "0006"}));
}

TEST_F(RegisterWindow, APhotoIsStoredScaledOnlyWhenSavedAndANonPictureChangesNothing)
{
    openDetail(0);
    // A photo can be loaded only while editing.
    EXPECT_FALSE(get<QPushButton>("loadPhotoButton")->isEnabled());
    click("modifyButton");
    fake.files->openPaths = {photoJpeg({1600, 1200})};
    click("loadPhotoButton");
    EXPECT_FALSE(get<QLabel>("photoBox")->pixmap().isNull());
    // Cancel discards the loaded photo; the database is untouched because photos are written only
    // on save.
    click("cancelButton");
    EXPECT_TRUE(get<QLabel>("photoBox")->pixmap().isNull());
    EXPECT_TRUE(t.db().scalar(QStringLiteral("select photo from StudentInfo where 编号='0001'")).isNull());

    click("modifyButton");
    fake.files->openPaths = {photoJpeg({1600, 1200})};
    click("loadPhotoButton");
    click("saveButton");
    const QByteArray stored = t.db().scalar(QStringLiteral("select photo from StudentInfo where 编号='0001'")).toByteArray();
    // A 1600×1200 picture is stored at 1024×768, the same 4:3 shape scaled by 0.64.
    EXPECT_EQ(DecodePhoto(stored).size(), QSize(1024, 768));

    // A file named .jpg that holds text is refused by its content. The photo on screen and the
    // stored bytes stay as they were.
    QFile text(files.filePath("readme.jpg"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("plain text");
    text.close();
    click("modifyButton");
    fake.files->openPaths = {text.fileName()};
    click("loadPhotoButton");
    EXPECT_EQ(fake.messages->last(), QStringLiteral("所选文件不是JPEG或PNG格式的图片，照片未载入！"));
    EXPECT_FALSE(get<QLabel>("photoBox")->pixmap().isNull());
    click("saveButton");
    EXPECT_EQ(t.db().scalar(QStringLiteral("select photo from StudentInfo where 编号='0001'")).toByteArray(), stored);
}

TEST_F(RegisterWindow, PrintingAndExportingTheList)
{
    // The father's name is changed directly in the database, and the query reloads it so the
    // report carries it.
    t.db().exec(QStringLiteral("update StudentInfo set 父亲姓名='张大山' where 编号='0001'"));
    click("queryButton");
    click("printButton");
    ASSERT_EQ(fake.preview->reports.size(), 1);
    const CapturedReport &report = fake.preview->reports.first();
    EXPECT_EQ(report.title, QStringLiteral("幼儿信息"));
    for (const char *expected : {"幼儿信息", "张三", "张大山", "2020-03-01", "孙八"})
        EXPECT_TRUE(report.plainText.contains(QString::fromUtf8(expected))) << expected;
    // The report follows the list, so 钱七, whose status is 2, is absent.
    EXPECT_FALSE(report.plainText.contains(QStringLiteral("钱七")));

    click("exportButton");
    ASSERT_EQ(fake.opener->opened.size(), 1);
    EXPECT_TRUE(fake.opener->opened.first().endsWith(QLatin1String(".xlsx")));
    EXPECT_TRUE(QFileInfo::exists(fake.opener->opened.first()));

    get<QLineEdit>("nameFilter")->setText("无此人");
    click("queryButton");
    // Messages are cleared so that only the two no-data messages remain, one from printing and one
    // from exporting.
    fake.messages->clear();
    click("printButton");
    click("exportButton");
    EXPECT_EQ(fake.messages->texts(), (QStringList{"没有可导出的数据！", "没有可导出的数据！"}));
}

TEST_F(RegisterWindow, PrintingWithoutTheTemplateSaysSo)
{
    QTemporaryDir emptyProgram;
    // The print template is looked up in the program folder at print time, so an empty folder
    // gives the no-template message and no preview.
    fake.context().programDir = emptyProgram.path();
    click("printButton");
    EXPECT_EQ(fake.messages->texts(), QStringList{"未加载打印模板"});
    EXPECT_TRUE(fake.preview->reports.isEmpty());
}

TEST_F(RegisterWindow, TypingRulesOfTheDetailFields)
{
    openDetail(0);
    click("modifyButton");
    // Typed text is filtered key by key. Names lose spaces and the listed punctuation, the
    // father's name loses spaces, the address loses brackets, the number keeps only digits, and
    // the phone keeps everything.
    const struct {
        const char *field, *typed, *kept;
    } cases[] = {
        {"nameEdit", " 张(三):丰;`,\"'", "张三丰"},
        {"fatherEdit", "张 大山", "张大山"},
        {"addressEdit", "北京市(朝阳区)", "北京市朝阳区"},
        {"numberEdit", "12a3-4", "1234"},
        {"phoneEdit", "(010) 1234,5", "(010) 1234,5"},
    };
    for (const auto &c : cases) {
        auto *edit = get<QLineEdit>(c.field);
        edit->clear();
        type(edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.kept)) << c.field;
    }
}

TEST_F(RegisterWindow, ClosingDuringAnEditAsksAndYesSavesTheChild)
{
    openDetail(1);
    click("modifyButton");
    get<QLineEdit>("phoneEdit")->setText("13900000000");
    // Cancel on the save question keeps the window open and the edit running.
    fake.messages->choices = {Answer::Cancel};
    w->close();  // the title bar's button
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->editState(), EditState::Modifying);

    fake.messages->choices = {Answer::Yes};
    // Return asks the same question, and yes saves the phone number before the window closes.
    click("returnButton");
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(fake.messages->texts(), (QStringList{"数据已修改，是否保存？", "数据已修改，是否保存？"}));
    EXPECT_EQ(t.db().scalar(QStringLiteral("select 联系电话 from StudentInfo where 编号='0002'")).toString(),
              QStringLiteral("13900000000"));
}

TEST_F(RegisterWindow, AFailingSaveNamesTheOperationAndKeepsTheEdit)
{
    // The trigger makes every update of StudentInfo fail, so the save reaches the database and
    // errors there.
    t.db().execScript(QStringLiteral("create trigger refuse before update on StudentInfo "
                                     "begin select raise(abort, 'constraint failed'); end;"));
    openDetail(0);
    click("modifyButton");
    get<QLineEdit>("phoneEdit")->setText("13800000000");
    click("saveButton");
    // The failure is shown as an information box naming the update, and the window stays in
    // Modifying with the typed value.
    EXPECT_EQ(fake.messages->texts(), QStringList{"更新幼儿信息时数据库出错！"});
    EXPECT_EQ(fake.messages->boxes.last().kind, BoxKind::Information);
    EXPECT_EQ(w->editState(), EditState::Modifying);
    EXPECT_EQ(text("phoneEdit"), QStringLiteral("13800000000"));
}

}  // namespace
