/*
 * Grades examinations and keeps the detail page's examination state without any widgets.
 * GradeExamination reads the child's sex and birth date, stops for a missing birth date or an age
 * under 12 months, and grades against the growth tables and the z-score reference. References that
 * are missing are collected as messages instead of stopping the save. ExaminationEditor moves
 * between Browsing, Adding and Modifying: show and showNothing browse, beginAdd keeps what was
 * shown so cancel can restore it, and save checks, grades, stores and returns to browsing.
 */
#include "ExaminationEditor.h"

#include "GrowthGrading.h"
#include "ZScores.h"
#include "data/AppContext.h"
#include "data/DateDiff.h"
#include "data/Messages.h"
#include "data/StoredValues.h"

namespace {

const char *kChildUnreadableText = "查询体检信息时数据库出错!";
const char *kBirthDateMissingText = "幼儿出生年月为空，不能评价生长发育!";
const char *kYoungerThanOneYearText = "出生年月小于一岁!";
// What a missing reference names in "没有找到…的参考值".
const char *kGrowthStandardName = "生长发育标准";
const char *kZScoreReferenceName = "WHO 2006/2007 Z值";
const char *kDeleteFailedText = "删除幼儿体检信息时数据库出错！";
const char *kNothingToModifyText = "你未选择编辑信息！";
const char *kNothingToSaveText = "无保存信息！";
const char *kMeasurementEmptyText = "%s不能为空!";
const char *kSaveFailedText = "保存幼儿体检信息时数据库出错！";
const char *kNothingToDeleteText = "你未选择删除信息！";
const char *kDeleteQuestionText = "您确认要删除'%s''%s'的体检信息吗";

struct ChildForGrading {
    QString sex;
    QDate birthDate;
};

// A database error and a missing StudentInfo row both stop with the same message.
ChildForGrading childForGrading(Database &db, const QString &number)
{
    Rows rows;
    try {
        rows = db.query(QStringLiteral("select 性别, 出生年月 from StudentInfo where 编号=?"), {number});
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kChildUnreadableText));
    }
    if (rows.empty())
        StopWith(QString::fromUtf8(kChildUnreadableText));
    return {rows.at(0, QStringLiteral("性别")).toString(),
            StoredDate(rows.at(0, QStringLiteral("出生年月")))};
}

}  // namespace

QStringList GradeExamination(Database &db, ExaminationRecord &record)
{
    const ChildForGrading child = childForGrading(db, record.number);
    if (!child.birthDate.isValid())
        StopWith(QString::fromUtf8(kBirthDateMissingText));
    // The age is counted in months from the birth date to the examination date, and it also
    // decides the age key.
    const int months = MonthsBetween(child.birthDate, record.date);
    if (months < 12)
        StopWith(QString::fromUtf8(kYoungerThanOneYearText));

    GrowthGrades grades;
    grades.age = AgeKeyOf(months);
    try {
        GrowthReferenceTables tables(db);
        // Height and weight are graded against the tables for this sex and age key, and the
        // results are written into grades.
        GradeAgainstReferences(tables, child.sex, grades.age, record.sg, record.tz, grades);
    } catch (const DbError &) {
        // An unreadable growth table leaves the grades empty; the examination is still saved.
        const QString age = grades.age;
        // The reset drops anything that was partly graded before the error. Only the age key
        // survives, together with the missing-reference line.
        grades = GrowthGrades();
        grades.age = age;
        grades.missing << MissingReferenceText(QString::fromUtf8(kGrowthStandardName));
    }
    record.age = grades.age;
    // The haemoglobin judgement depends only on XSS and does not use the growth tables.
    record.xszpj = HaemoglobinJudgement(record.xss);
    record.nlsg = grades.nlsg;
    record.sgpj = grades.sgpj;
    record.nltz = grades.nltz;
    record.tzpj = grades.tzpj;
    record.sgtz = grades.sgtz;

    ZScores z;
    // Without a shipped reference, z keeps its default-constructed values and a missing-reference
    // line is added.
    if (const WhoLmsReference *who = WhoLmsReference::shipped())
        z = ComputeZScores(*who, child.sex, child.birthDate, record.date, record.sg, record.tz);
    else
        grades.missing << MissingReferenceText(QString::fromUtf8(kZScoreReferenceName));
    record.zNlsg = z.heightForAge;
    record.zNltz = z.weightForAge;
    record.zSgtz = z.weightForHeight;
    return grades.missing;
}

RowDeletion ExaminationRowDeletion()
{
    // The third member is left empty.
    return {QStringLiteral("delete from TGFY where id=?"), QString::fromUtf8(kDeleteFailedText), {}};
}

ExaminationEditor::ExaminationEditor(Database &db, QString rememberedUnit)
    : db_(db), rememberedUnit_(std::move(rememberedUnit))
{
}

void ExaminationEditor::show(qint64 id)
{
    const std::optional<ExaminationRecord> r = LoadExamination(db_, id);
    // An id with no stored row leaves the editor browsing nothing.
    if (!r) {
        showNothing();
        return;
    }
    const std::optional<ChildSummary> c = LoadChildSummary(db_, r->number);
    record_ = *r;
    // If the child is gone, the record is still shown, with a child that carries only its number.
    if (c) {
        child_ = *c;
    } else {
        child_ = ChildSummary();
        child_.number = r->number;
    }
    state_ = State::Browsing;
}

void ExaminationEditor::showNothing()
{
    record_ = ExaminationRecord{};
    child_ = ChildSummary{};
    state_ = State::Browsing;
}

void ExaminationEditor::beginAdd(const ChildSummary &child)
{
    // The snapshot is taken only from Browsing. A second beginAdd while adding keeps the first
    // snapshot, so cancel still returns to what was browsed.
    if (state_ == State::Browsing) {
        previousChild_ = child_;
        previousRecord_ = record_;
    }
    ExaminationRecord r;
    r.number = child.number;
    r.date = ctx().clock->today();
    r.xss = 110;
    for (const FindingList &f : FindingLists())
        r.findings.insert(f.column, f.entries.first());
    r.tjdw = rememberedUnit_;
    child_ = child;
    record_ = r;
    state_ = State::Adding;
}

void ExaminationEditor::beginModify()
{
    if (record_.number.isEmpty() || !showsStored())
        StopWith(QString::fromUtf8(kNothingToModifyText));
    state_ = State::Modifying;
}

const ExaminationRecord &ExaminationEditor::save(const ExaminationRecord &edited)
{
    // An empty child name means no child is chosen, so there is nothing to save.
    if (state_ == State::Browsing || child_.name.isEmpty())
        StopWith(QString::fromUtf8(kNothingToSaveText));
    if (!edited.tz)
        StopWithFmt(QString::fromUtf8(kMeasurementEmptyText), {MeasurementLabel(QStringLiteral("TZ"))});
    if (!edited.sg)
        StopWithFmt(QString::fromUtf8(kMeasurementEmptyText), {MeasurementLabel(QStringLiteral("SG"))});

    ExaminationRecord r = edited;
    // The id and number always come from the editor, and the edited values are ignored. A new
    // examination keeps id 0 until it is stored.
    r.id = record_.id;
    r.number = record_.number;
    // Rounding happens before grading, so the grades and the stored row use the same values.
    r.tz = RoundHalfUp(*r.tz, 2);
    r.sg = RoundHalfUp(*r.sg, 2);
    // This may stop, and the implausibility question may end the save. Either way it happens
    // before StoreExamination, so nothing is written.
    const QStringList missing = GradeExamination(db_, r);
    if (IsImplausible({r.zNlsg, r.zNltz, r.zSgtz}, r.sg, r.tz) && !AskYesNo(QString::fromUtf8(kImplausibleText)))
        throw StopOperation();

    try {
        // StoreExamination's answer becomes the id, which gives a new row its id.
        r.id = StoreExamination(db_, r);
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kSaveFailedText));
    }
    record_ = r;
    // The unit is remembered only after a successful store, and beginAdd uses it next time.
    rememberedUnit_ = r.tjdw;
    state_ = State::Browsing;
    if (!missing.isEmpty())
        ShowInfo(missing.join(u'\n'));
    return record_;
}

void ExaminationEditor::cancel()
{
    if (state_ == State::Adding) {
        child_ = previousChild_;
        record_ = previousRecord_;
    } else if (state_ == State::Modifying) {
        // Reloads the stored row and throws away typed changes. If the row is gone, nothing is
        // shown.
        const qint64 id = record_.id;
        show(id);
    }
    state_ = State::Browsing;
}

bool ExaminationEditor::removeShown()
{
    if (!showsStored())
        StopWith(QString::fromUtf8(kNothingToDeleteText));
    const QString question = FormatMessage(QString::fromUtf8(kDeleteQuestionText),
                                           {child_.name, record_.date.toString(Qt::ISODate)});
    // When DeleteRows answers false, the shown examination stays in place.
    if (!DeleteRows(db_, {record_.id}, question, ExaminationRowDeletion()))
        return false;
    showNothing();
    return true;
}
