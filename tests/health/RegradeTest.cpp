/*
 * Tests the run that grades every stored examination again. RegradeAllExaminations reports
 * progress per row and on success sets the cood marker from 100 to 200. RunRegrade wraps it with a
 * busy callback, a progress dialog and a result message, and leaves no override cursor or dialog
 * behind. The fixture's third child has no birth date, so one examination can never be graded.
 * Failures from triggers, a dropped marker table and a renamed examination table must leave TGFY
 * and the marker unchanged.
 */
#include "HealthFixture.h"
#include "health/ExaminationEditor.h"
#include "health/RegradeRun.h"
#include "health/Regrading.h"

#include <QApplication>
#include <QPushButton>

namespace {

class Regrading : public HealthDb {
protected:
    Regrading()
    {
        addKid({QStringLiteral("0001"), QStringLiteral("小明"), QStringLiteral("男"), QStringLiteral("2020-03-15")});
        addKid({QStringLiteral("0002"), QStringLiteral("小红"), QStringLiteral("女"), QStringLiteral("2020-03-15")});
        // No birth date, so this child's examinations get no age key and stay ungraded.
        addKid({QStringLiteral("0003"), QStringLiteral("小刚"), QStringLiteral("男"), QString()});
    }
    QString marker() { return t.db().scalar(QStringLiteral("select b from cood")).toString(); }
    // The message of a failed run.
    QString failure()
    {
        try {
            RegradeAllExaminations(t.db());
        } catch (const RegradeError &e) {
            return e.message();
        }
        return QString();
    }
};

}  // namespace

TEST_F(Regrading, GradesEveryExaminationAgainAndSetsTheMarker)
{
    // Stale grades under a stored key; a row stored before grading had a key; a child without a
    // birth date and an examination without a key.
    const qint64 keyed = addExam(QStringLiteral("0001"), QStringLiteral("2024-01-10"), 103.47, 16.2, QStringLiteral("0310"),
                                 QStringLiteral("下等"), QStringLiteral("上等"));
    // Stored without a key: the run derives 0300 from 2020-03-15 to 2023-03-20, three years and
    // five days, and stores it.
    const qint64 unkeyed = addExam(QStringLiteral("0002"), QStringLiteral("2023-03-20"), 95.0, 14.0);
    const qint64 unknown = addExam(QStringLiteral("0003"), QStringLiteral("2024-01-10"), 100.0, 15.0, QString(),
                                   QStringLiteral("标准"));
    // XSZPJ is set on every row to show that the run leaves that column alone.
    t.db().exec(QStringLiteral("update TGFY set XSZPJ='不正常'"));

    QList<std::pair<int, int>> progress;
    // The callback fires once per examination with (done, total), so three rows give (1,3), (2,3),
    // (3,3).
    const RegradeSummary s = RegradeAllExaminations(t.db(), [&](int done, int total) { progress.append({done, total}); });
    EXPECT_EQ(s.total, 3);
    EXPECT_EQ(s.graded, 2);
    EXPECT_EQ(s.ungraded, 1);
    EXPECT_EQ(progress, (QList<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(marker(), QStringLiteral("200"));

    // The same grades as saving gives them.
    ExaminationRecord expected = *LoadExamination(t.db(), keyed);
    GradeExamination(t.db(), expected);
    EXPECT_EQ(field(keyed, "SGPJ").toString(), expected.sgpj);
    EXPECT_EQ(field(keyed, "TZPJ").toString(), expected.tzpj);
    EXPECT_EQ(field(keyed, "NLSG").toString(), expected.nlsg);
    EXPECT_EQ(field(keyed, "NLTZ").toString(), expected.nltz);
    EXPECT_EQ(field(keyed, "SGTZ").toString(), expected.sgtz);
    EXPECT_EQ(field(keyed, "ZNLSG").toDouble(), *expected.zNlsg);
    EXPECT_NE(field(keyed, "SGPJ").toString(), QStringLiteral("下等"));
    EXPECT_EQ(field(keyed, "XSZPJ").toString(), QStringLiteral("不正常"));  // left as it was
    EXPECT_DOUBLE_EQ(field(keyed, "SG").toDouble(), 103.47);

    EXPECT_EQ(field(unkeyed, "age").toString(), QStringLiteral("0300"));
    EXPECT_FALSE(field(unkeyed, "NLTZ").toString().isEmpty());

    // The child without a birth date keeps a null age and its stale SGPJ; this is the one ungraded
    // row.
    EXPECT_TRUE(field(unknown, "age").isNull());
    EXPECT_EQ(field(unknown, "SGPJ").toString(), QStringLiteral("标准"));
}

TEST_F(Regrading, AFailureRollsTheWholeRunBackAndKeepsTheMarker)
{
    addExam(QStringLiteral("0001"), QStringLiteral("2024-01-10"), 103.47, 16.2, QStringLiteral("0310"), QStringLiteral("下等"));
    const qint64 second = addExam(QStringLiteral("0002"), QStringLiteral("2024-01-10"), 101.0, 15.0, QStringLiteral("0310"));
    const QString before = snapshot();

    // Aborts only the update of the second row; the first row is already rewritten by then, so an
    // unchanged snapshot proves the whole run rolled back.
    t.db().execScript(QStringLiteral("create trigger boom before update on TGFY when old.id = %1 "
                                     "begin select raise(abort, 'boom'); end").arg(second));
    EXPECT_EQ(failure(), QStringLiteral("更新幼儿信息时数据库出错！"));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(marker(), QStringLiteral("100"));
    t.db().execScript(QStringLiteral("drop trigger boom"));

    // Dropping cood makes the marker step fail after the examination updates, and those are rolled
    // back as well.
    t.db().execScript(QStringLiteral("drop table cood"));
    EXPECT_EQ(failure(), QStringLiteral("更新数据库出错！"));
    EXPECT_EQ(snapshot(), before);

    // The recreated cood is empty, so the successful run below must insert the marker row instead
    // of updating one.
    t.db().execScript(QStringLiteral("create table cood (b TEXT)"));
    t.db().execScript(QStringLiteral("alter table TGFY rename to TGFY_gone"));
    EXPECT_EQ(failure(), QStringLiteral("打开幼儿体检信息时数据库出错！"));
    t.db().execScript(QStringLiteral("alter table TGFY_gone rename to TGFY"));

    // The next try completes; an empty marker table gets its row.
    EXPECT_EQ(failure(), QString());
    EXPECT_EQ(marker(), QStringLiteral("200"));
    EXPECT_NE(snapshot(), before);
}

TEST_F(Regrading, RunShowsProgressThenTheOutcome)
{
    addExam(QStringLiteral("0001"), QStringLiteral("2024-01-10"), 103.47, 16.2, QStringLiteral("0310"));
    addExam(QStringLiteral("0003"), QStringLiteral("2024-01-10"), 100.0, 15.0);
    QList<bool> panel;
    QWidget window;
    // The busy callback gets true before and false after the run; the message counts the one
    // examination of the child without a birth date.
    EXPECT_TRUE(RunRegrade(t.db(), &window, [&](bool busy) { panel << busy; }));
    EXPECT_EQ(panel, (QList<bool>{true, false}));
    EXPECT_EQ(fake.messages->texts(),
              QStringList{QStringLiteral("升级优化完毕\n1条体检记录没有出生年月或体检日期，未能重新评价。")});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(window.findChildren<RegradeProgressDialog *>().size(), 0);

    fake.messages->clear();
    panel.clear();
    // This trigger blocks every update, so the run fails on its first row and RunRegrade returns
    // false with the same busy sequence.
    t.db().execScript(QStringLiteral("create trigger boom before update on TGFY begin select raise(abort, 'boom'); end"));
    EXPECT_FALSE(RunRegrade(t.db(), &window, [&](bool busy) { panel << busy; }));
    EXPECT_EQ(panel, (QList<bool>{true, false}));
    EXPECT_EQ(fake.messages->texts(), QStringList{QStringLiteral("更新幼儿信息时数据库出错！")});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(RegradeProgress, CannotBeCancelledOrClosed)
{
    QWidget parent;
    RegradeProgressDialog dialog(&parent);
    dialog.show();
    // showProgress sets both the value and the label "done / total"; the dialog has no buttons and
    // refuses close().
    dialog.showProgress(3, 10);
    EXPECT_EQ(dialog.findChildren<QPushButton *>().size(), 0);
    EXPECT_FALSE(dialog.close());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.wasCanceled());
    EXPECT_EQ(dialog.value(), 3);
    EXPECT_EQ(dialog.labelText(), QStringLiteral("正在重新评价体检记录：3 / 10"));
}
