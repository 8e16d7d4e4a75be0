/*
 * Tests ExaminationEditor, which edits one child's examination row in TGFY, together with the
 * multi-row deletion helper used for examinations and the TtishiForm dialog that finds a child by
 * number. The editor moves between Browsing, Adding and Modifying. beginAdd fills a record with
 * defaults; save validates, grades and stores it, then returns to Browsing; cancel goes back to
 * the shown row; show loads a stored row. A failed check or a declined confirmation ends in a
 * StopOperation after a message, which attempt turns into text. Answers queued on the message fake
 * play the operator's yes.
 */
#include "HealthFixture.h"
#include "data/Messages.h"
#include "health/ExaminationEditor.h"
#include "health/TtishiForm.h"
#include "output/RowDeletion.h"

#include <QLineEdit>
#include <QPushButton>
#include <functional>

namespace {

class Editing : public HealthDb {
protected:
    Editing()
    {
        // Two children are seeded for every test, through addKid from HealthDb.
        addKid({QStringLiteral("0001"), QStringLiteral("小明"), QStringLiteral("男"), QStringLiteral("2020-03-15")});
        addKid({QStringLiteral("0002"), QStringLiteral("小红"), QStringLiteral("女"), QStringLiteral("2023-06-01")});
    }
    // The result is dereferenced without a check, so only numbers added in the fixture may be
    // passed.
    ChildSummary child(const char *number) { return *LoadChildSummary(t.db(), QString::fromLatin1(number)); }

    // Runs an editor call; answers the last message of a stop, "stopped" for a stop without one, "" otherwise.
    QString attempt(const std::function<void()> &f)
    {
        // Clearing first means boxes and last() reflect this call alone.
        fake.messages->clear();
        try {
            f();
        } catch (const StopOperation &) {
            return fake.messages->boxes.isEmpty() ? QStringLiteral("stopped") : fake.messages->last();
        }
        return QString();
    }
    // Counts every examination row, whoever it belongs to.
    int examinations() { return t.db().scalar(QStringLiteral("select count(*) from TGFY")).toInt(); }

    // One editor per test; the examining unit it remembers belongs to this instance only, as the
    // end of SavingRoundsGradesStoresAndRemembersTheUnit shows.
    ExaminationEditor editor{t.db()};
};

// Copies r and sets the weight tz and the height sg; std::nullopt leaves a measurement empty.
ExaminationRecord measured(ExaminationRecord r, std::optional<double> tz, std::optional<double> sg)
{
    r.tz = tz;
    r.sg = sg;
    return r;
}

}  // namespace

TEST_F(Editing, ANewExaminationStartsWithItsDefaults)
{
    // A new record has id 0, the child's number, xss 110 and 20 preset findings such as MS 红润, and
    // no examining unit yet.
    editor.beginAdd(child("0001"));
    const ExaminationRecord &r = editor.record();
    EXPECT_EQ(editor.state(), ExaminationEditor::State::Adding);
    EXPECT_EQ(r.id, 0);
    EXPECT_EQ(r.number, QStringLiteral("0001"));
    EXPECT_EQ(r.date, QDate(2026, 3, 7));
    EXPECT_EQ(r.xss, 110);
    EXPECT_EQ(r.findings.value(QStringLiteral("MS")), QStringLiteral("红润"));
    EXPECT_EQ(r.findings.value(QStringLiteral("QX")), QStringLiteral("闭合"));
    EXPECT_EQ(r.findings.value(QStringLiteral("GAN")), QStringLiteral("未及"));
    EXPECT_EQ(r.findings.size(), 20);
    EXPECT_TRUE(r.tjdw.isEmpty());
    EXPECT_EQ(editor.child().name, QStringLiteral("小明"));
}

TEST_F(Editing, SavingChecksInOrderAndWritesNothingOnAStop)
{
    editor.beginAdd(child("0001"));
    ExaminationRecord r = editor.record();
    r.date = QDate(2024, 1, 10);
    // Weight is checked before height: with both empty, only the weight message appears.
    EXPECT_EQ(attempt([&] { editor.save(measured(r, std::nullopt, std::nullopt)); }), QStringLiteral("体重(kg)：不能为空!"));
    EXPECT_EQ(attempt([&] { editor.save(measured(r, 16, std::nullopt)); }), QStringLiteral("身高(cm)：不能为空!"));

    editor.beginAdd(child("0002"));
    ExaminationRecord baby = editor.record();
    baby.date = QDate(2024, 5, 31);  // 11 months
    // A child under one year old at the examination date is refused.
    EXPECT_EQ(attempt([&] { editor.save(measured(baby, 9, 74)); }), QStringLiteral("出生年月小于一岁!"));

    ChildSummary nameless = child("0001");
    nameless.name.clear();
    editor.beginAdd(nameless);
    // A child without a name is refused even with valid measurements; r still carries the first
    // child's number.
    EXPECT_EQ(attempt([&] { editor.save(measured(r, 16, 104)); }), QStringLiteral("无保存信息！"));

    // None of the failed saves left Adding or wrote a row.
    EXPECT_EQ(editor.state(), ExaminationEditor::State::Adding);
    EXPECT_EQ(examinations(), 0);
}

TEST_F(Editing, SavingRoundsGradesStoresAndRemembersTheUnit)
{
    editor.beginAdd(child("0001"));
    ExaminationRecord r = measured(editor.record(), 15.456, 103.474);
    r.date = QDate(2024, 1, 10);
    r.tjdw = QStringLiteral("区妇幼保健院");
    r.ys = 20;
    r.findings[QStringLiteral("JKXJ")] = QStringLiteral("健康/缺点");
    // 15.456 kg and 103.474 cm are stored rounded to two decimals, as 15.46 and 103.47; age is
    // stored as a four-digit years-and-months text.
    const ExaminationRecord saved = editor.save(r);

    EXPECT_TRUE(fake.messages->boxes.isEmpty()) << fake.messages->last().toStdString();
    EXPECT_EQ(editor.state(), ExaminationEditor::State::Browsing);
    ASSERT_GT(saved.id, 0);
    EXPECT_DOUBLE_EQ(field(saved.id, "TZ").toDouble(), 15.46);
    EXPECT_DOUBLE_EQ(field(saved.id, "SG").toDouble(), 103.47);
    EXPECT_EQ(field(saved.id, "TJRQ").toString(), QStringLiteral("2024-01-10"));
    EXPECT_EQ(field(saved.id, "age").toString(), QStringLiteral("0310"));
    EXPECT_EQ(field(saved.id, "XSS").toInt(), 110);
    EXPECT_EQ(field(saved.id, "YS").toInt(), 20);
    EXPECT_EQ(field(saved.id, "JKXJ").toString(), QStringLiteral("健康/缺点"));
    EXPECT_EQ(field(saved.id, "XSZPJ").toString(), QStringLiteral("正常"));
    // Save fills the grade columns as text and the Z-prefixed columns as values; the exact grades
    // depend on the reference tables.
    for (const char *column : {"SGPJ", "TZPJ", "NLSG", "NLTZ", "SGTZ"})
        EXPECT_FALSE(field(saved.id, column).toString().isEmpty()) << column;
    for (const char *column : {"ZNLSG", "ZNLTZ", "ZSGTZ"})
        EXPECT_FALSE(field(saved.id, column).isNull()) << column;

    // The stored row reads back as saved, and the next examination gets the unit.
    editor.show(saved.id);
    EXPECT_EQ(editor.record().zNlsg, saved.zNlsg);
    EXPECT_EQ(editor.record().sgpj, saved.sgpj);
    EXPECT_EQ(editor.child().father, QStringLiteral("王大山"));
    editor.beginAdd(child("0001"));
    EXPECT_EQ(editor.record().tjdw, QStringLiteral("区妇幼保健院"));
    // A second editor starts with an empty unit, so the remembered unit lives in the editor, not
    // in the database.
    ExaminationEditor other(t.db());
    other.beginAdd(child("0001"));
    EXPECT_TRUE(other.record().tjdw.isEmpty());
}

TEST_F(Editing, AnImplausibleMeasurementIsStoredOnlyWhenConfirmed)
{
    editor.beginAdd(child("0001"));
    ExaminationRecord r = measured(editor.record(), 16, 140);  // about +8 SD at 3 years 10 months
    r.date = QDate(2024, 1, 10);
    // No answer is queued, so the question is answered no: save stops after one Question box and
    // writes nothing.
    EXPECT_EQ(attempt([&] { editor.save(r); }), QStringLiteral("测量值可能有误，仍要保存吗？"));
    EXPECT_EQ(fake.messages->boxes.size(), 1);
    EXPECT_EQ(fake.messages->boxes.first().kind, BoxKind::Question);
    EXPECT_EQ(editor.state(), ExaminationEditor::State::Adding);
    EXPECT_EQ(examinations(), 0);

    // With a yes queued, the same save stores the row and ends without a stop.
    fake.messages->answers = {true};
    EXPECT_EQ(attempt([&] { editor.save(r); }), QString());
    EXPECT_EQ(examinations(), 1);
}

TEST_F(Editing, MissingReferencesAreReportedAfterTheExaminationIsStored)
{
    addKid({QStringLiteral("0003"), QStringLiteral("小刚"), QStringLiteral("男"), QStringLiteral("2014-01-10")});
    editor.beginAdd(child("0003"));
    ExaminationRecord r = measured(editor.record(), 24, 128);
    r.date = QDate(2023, 3, 10);  // 9 years 2 months
    // The reference tables cover neither this age nor this height, yet save stores the row, then
    // shows one message listing the three missing references; the height grade stays empty and the
    // age is 0902.
    EXPECT_EQ(attempt([&] { editor.save(r); }), QString());
    EXPECT_EQ(fake.messages->texts(),
              QStringList{QStringLiteral("没有找到年龄别身高（9岁2个月）的参考值\n没有找到年龄别体重（9岁2个月）的参考值\n"
                                         "没有找到身高别体重（身高128.0cm）的参考值")});
    EXPECT_EQ(examinations(), 1);
    EXPECT_TRUE(editor.record().nlsg.isEmpty());
    EXPECT_EQ(editor.record().age, QStringLiteral("0902"));
}

TEST_F(Editing, CancelDiscardsANewExaminationAndRestoresAModifiedOne)
{
    // addExam writes an examination row directly and returns its id.
    const qint64 stored = addExam(QStringLiteral("0001"), QStringLiteral("2024-01-10"), 103.5, 16.2, QStringLiteral("0310"));
    editor.show(stored);
    editor.beginAdd(child("0002"));
    // Cancelling an add brings back the examination shown before it, along with its child.
    editor.cancel();
    EXPECT_EQ(editor.state(), ExaminationEditor::State::Browsing);
    EXPECT_EQ(editor.record().id, stored);
    EXPECT_EQ(editor.child().name, QStringLiteral("小明"));
    EXPECT_EQ(examinations(), 1);

    // Nothing of the cancelled examination comes back with the next one.
    editor.beginAdd(child("0002"));
    EXPECT_EQ(editor.record().id, 0);
    EXPECT_FALSE(editor.record().tz.has_value());

    editor.show(stored);
    // Cancelling after beginModify restores the stored weight of 16.2.
    editor.beginModify();
    EXPECT_EQ(editor.state(), ExaminationEditor::State::Modifying);
    editor.cancel();
    EXPECT_DOUBLE_EQ(*editor.record().tz, 16.2);

    // Modifying and saving updates the same row.
    editor.beginModify();
    // Saving while Modifying keeps the id, so the same row is updated and graded again.
    const ExaminationRecord saved = editor.save(measured(editor.record(), 16.8, 104.2));
    EXPECT_EQ(saved.id, stored);
    EXPECT_EQ(examinations(), 1);
    EXPECT_DOUBLE_EQ(field(stored, "TZ").toDouble(), 16.8);
    EXPECT_FALSE(field(stored, "SGPJ").toString().isEmpty());
}

TEST_F(Editing, ModifyingAndDeletingNeedAShownExamination)
{
    // Neither modify nor delete works before show; each stops with its own message.
    EXPECT_EQ(attempt([&] { editor.beginModify(); }), QStringLiteral("你未选择编辑信息！"));
    EXPECT_EQ(attempt([&] { editor.removeShown(); }), QStringLiteral("你未选择删除信息！"));

    const qint64 stored = addExam(QStringLiteral("0001"), QStringLiteral("2024-01-10"), 103.5, 16.2);
    editor.show(stored);
    // With no answer queued, the confirmation is declined: removeShown returns false without a
    // stop, and the row stays.
    EXPECT_EQ(attempt([&] { EXPECT_FALSE(editor.removeShown()); }), QString());
    EXPECT_EQ(fake.messages->texts(), QStringList{QStringLiteral("您确认要删除'小明''2024-01-10'的体检信息吗")});
    EXPECT_EQ(examinations(), 1);
    fake.messages->answers = {true};
    // After a yes the row is gone, and the editor no longer shows a stored examination.
    EXPECT_TRUE(editor.removeShown());
    EXPECT_EQ(examinations(), 0);
    EXPECT_FALSE(editor.showsStored());
}

TEST_F(Editing, DeletingSeveralIsAllOrNothing)
{
    // Wraps DeleteRows with the examination deletion rules and its confirmation text.
    const auto DeleteExaminations = [](Database &db, const QVariantList &ids) {
        DeleteRows(db, ids, QStringLiteral("确认要注销所选中的项吗"), ExaminationRowDeletion());
    };
    fake.messages->answers = {true, true};
    const qint64 a = addExam(QStringLiteral("0001"), QStringLiteral("2024-01-10"), 103.5, 16.2);
    const qint64 b = addExam(QStringLiteral("0001"), QStringLiteral("2024-06-10"), 106.0, 17.0);
    // An id of 0 marks an unsaved row; the whole request is refused, and a is kept as well.
    EXPECT_EQ(attempt([&] { DeleteExaminations(t.db(), {a, 0}); }),
              QStringLiteral("你的数据还未保存不用删除"));
    EXPECT_EQ(examinations(), 2);

    // A trigger aborts the deletion of b, so deleting a and b together fails with a database
    // message, and a survives too.
    t.db().execScript(QStringLiteral("create trigger keep before delete on TGFY when old.id = %1 "
                                     "begin select raise(abort, 'kept'); end").arg(b));
    EXPECT_EQ(attempt([&] { DeleteExaminations(t.db(), {a, b}); }),
              QStringLiteral("删除幼儿体检信息时数据库出错！"));
    EXPECT_EQ(examinations(), 2);
    t.db().execScript(QStringLiteral("drop trigger keep"));
    // Without the trigger, both rows go.
    DeleteExaminations(t.db(), {a, b});
    EXPECT_EQ(examinations(), 0);
}

TEST_F(Editing, ChildNumberWindowFindsTheChildOrStaysOpen)
{
    TtishiForm form;
    form.show();
    EXPECT_TRUE(form.numberEdit()->text().isEmpty());
    // An unknown number, a % that must not match as a wildcard, and an empty entry each give the
    // same message and keep the dialog open with no child chosen.
    for (const char *typed : {"9999", "%", ""}) {
        fake.messages->clear();
        form.numberEdit()->setText(QString::fromLatin1(typed));
        form.okButton()->click();
        EXPECT_EQ(fake.messages->texts(), QStringList{QStringLiteral("无此编号!")}) << typed;
        EXPECT_TRUE(form.isVisible());
        EXPECT_FALSE(form.chosenChild().has_value());
    }
    // Spaces around the typed number are ignored when looking the child up.
    form.numberEdit()->setText(QStringLiteral(" 0002 "));
    form.okButton()->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    ASSERT_TRUE(form.chosenChild().has_value());
    EXPECT_EQ(form.chosenChild()->name, QStringLiteral("小红"));
    EXPECT_EQ(form.chosenChild()->birthDate, QDate(2023, 6, 1));

    form.show();  // emptied when shown again
    EXPECT_TRUE(form.numberEdit()->text().isEmpty());
    EXPECT_FALSE(form.chosenChild().has_value());
    // Cancel rejects the dialog and leaves no child chosen.
    form.cancelButton()->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_FALSE(form.chosenChild().has_value());
}
