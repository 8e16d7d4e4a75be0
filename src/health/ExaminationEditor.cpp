#include "ExaminationEditor.h"

#include "GrowthGrading.h"
#include "ZScores.h"
#include "data/AppContext.h"
#include "data/DateDiff.h"
#include "data/Messages.h"
#include "data/TfrmDM.h"

namespace {

struct ChildForGrading {
    QString sex;
    QDate birthDate;
};

ChildForGrading childForGrading(const QString &number)
{
    Rows rows;
    try {
        rows = DM().db().query(QStringLiteral("select 性别, 出生年月 from StudentInfo where 编号=?"), {number});
    } catch (const DbError &) {
        StopWith(QStringLiteral("查询体检信息时数据库出错!"));
    }
    if (rows.empty())
        StopWith(QStringLiteral("查询体检信息时数据库出错!"));
    return {rows.at(0, QStringLiteral("性别")).toString(),
            QDate::fromString(rows.at(0, QStringLiteral("出生年月")).toString().left(10), Qt::ISODate)};
}

}  // namespace

QStringList GradeExamination(ExaminationRecord &record)
{
    const ChildForGrading child = childForGrading(record.number);
    if (!child.birthDate.isValid())
        StopWith(QStringLiteral("幼儿出生年月为空，不能评价生长发育!"));
    const int months = MonthsBetween(child.birthDate, record.date);
    if (months < 12)
        StopWith(QStringLiteral("出生年月小于一岁!"));

    GrowthGrades grades;
    grades.age = AgeKeyOf(months);
    try {
        GrowthReferenceTables tables(DM().db());
        GradeAgainstReferences(tables, child.sex, grades.age, record.sg, record.tz, grades);
    } catch (const DbError &) {
        // An unreadable growth table leaves the grades empty; the examination is still saved.
        const QString age = grades.age;
        grades = GrowthGrades();
        grades.age = age;
        grades.missing << MissingReferenceText(QStringLiteral("生长发育标准"));
    }
    record.age = grades.age;
    record.xszpj = HaemoglobinJudgement(record.xss);
    record.nlsg = grades.nlsg;
    record.sgpj = grades.sgpj;
    record.nltz = grades.nltz;
    record.tzpj = grades.tzpj;
    record.sgtz = grades.sgtz;

    ZScores z;
    if (const WhoLmsReference *who = WhoLmsReference::shipped())
        z = ComputeZScores(*who, child.sex, child.birthDate, record.date, record.sg, record.tz);
    else
        grades.missing << MissingReferenceText(QStringLiteral("WHO 2006/2007 Z值"));
    record.zNlsg = z.heightForAge;
    record.zNltz = z.weightForAge;
    record.zSgtz = z.weightForHeight;
    return grades.missing;
}

RowDeletion ExaminationRowDeletion()
{
    return {QStringLiteral("delete from TGFY where id=?"), QStringLiteral("删除幼儿体检信息时数据库出错！"), {}};
}

void DeleteExaminations(const QList<qint64> &ids)
{
    const RowDeletion how = ExaminationRowDeletion();
    for (qint64 id : ids)
        if (id == 0)
            StopWith(QStringLiteral("你的数据还未保存不用删除"));
    Database &db = DM().db();
    try {
        Transaction tx(db);
        Statement del = db.prepare(how.statement);
        for (qint64 id : ids) {
            del.reset();
            del.bind(1, id);
            del.run();
        }
        tx.commit();
    } catch (const DbError &) {
        StopWith(how.failedText);
    }
}

void ExaminationEditor::show(qint64 id)
{
    const std::optional<ExaminationRecord> r = LoadExamination(id);
    if (!r) {
        showNothing();
        return;
    }
    const std::optional<ChildSummary> c = LoadChildSummary(r->number);
    record_ = *r;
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
        StopWith(QStringLiteral("你未选择编辑信息！"));
    state_ = State::Modifying;
}

const ExaminationRecord &ExaminationEditor::save(const ExaminationRecord &edited)
{
    if (state_ == State::Browsing || child_.name.isEmpty())
        StopWith(QStringLiteral("无保存信息！"));
    if (!edited.tz)
        StopWithFmt(QStringLiteral("%s不能为空!"), {MeasurementLabel(QStringLiteral("TZ"))});
    if (!edited.sg)
        StopWithFmt(QStringLiteral("%s不能为空!"), {MeasurementLabel(QStringLiteral("SG"))});

    ExaminationRecord r = edited;
    r.id = record_.id;
    r.number = record_.number;
    r.tz = RoundHalfUp(*r.tz, 2);
    r.sg = RoundHalfUp(*r.sg, 2);
    const QStringList missing = GradeExamination(r);
    if (IsImplausible({r.zNlsg, r.zNltz, r.zSgtz}, r.sg, r.tz) && !AskYesNo(kImplausibleQuestion))
        throw StopOperation();

    try {
        r.id = StoreExamination(r);
    } catch (const DbError &) {
        StopWith(QStringLiteral("保存幼儿体检信息时数据库出错！"));
    }
    record_ = r;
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
        const qint64 id = record_.id;
        show(id);
    }
    state_ = State::Browsing;
}

bool ExaminationEditor::removeShown()
{
    if (!showsStored())
        StopWith(QStringLiteral("你未选择删除信息！"));
    if (!AskYesNoFmt(QStringLiteral("您确认要删除'%s''%s'的体检信息吗"),
                     {child_.name, record_.date.toString(Qt::ISODate)}))
        return false;
    const RowDeletion how = ExaminationRowDeletion();
    try {
        DM().db().exec(how.statement, {record_.id});
    } catch (const DbError &) {
        StopWith(how.failedText);
    }
    showNothing();
    return true;
}
