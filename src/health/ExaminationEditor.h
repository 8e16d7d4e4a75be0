#pragma once
// The examination being shown, added or modified on the detail page, without widgets: the new
// examination's defaults, the checks and messages of saving, the grading on saving, cancelling
// and deleting. The window copies its controls into a record and calls save().
#include "Examination.h"
#include "output/RowDeletion.h"

#include <QStringList>

// Grades the record (age key, haemoglobin, bands, grades, z-scores) against the child's birth
// date and sex read from StudentInfo and the growth tables. Stops with "查询体检信息时数据库出错!"
// when the child cannot be read, "幼儿出生年月为空，不能评价生长发育!" without a birth date and
// "出生年月小于一岁!" below twelve months. Answers the "没有找到…的参考值" lines of references
// that are missing (the grades they decide stay empty).
QStringList GradeExamination(Database &db, ExaminationRecord &record);

// How the list's context menu and the detail page delete examinations (output/RowDeletion.h): by id, failing with
// "删除幼儿体检信息时数据库出错！".
RowDeletion ExaminationRowDeletion();

class ExaminationEditor {
public:
    enum class State { Browsing, Adding, Modifying };

    // Works on db, which must outlive the editor. rememberedUnit is the examining unit the first
    // new examination receives (an editor that replaces another carries its unit over).
    explicit ExaminationEditor(Database &db, QString rememberedUnit = QString());

    State state() const { return state_; }
    const ChildSummary &child() const { return child_; }
    const ExaminationRecord &record() const { return record_; }
    // A stored examination is shown (browsing it or modifying it).
    bool showsStored() const { return record_.id != 0; }

    // Browses the stored examination of the id with its child; an id that is gone shows nothing.
    void show(qint64 id);
    // Browses nothing: child and examination cleared.
    void showNothing();
    // Starts a new examination of the child: date of ctx().clock, XSS 110, every finding at the
    // first entry of its list, tjdw the unit of the last examination saved by this editor.
    void beginAdd(const ChildSummary &child);
    // Stops with "你未选择编辑信息！" when no examination is shown.
    void beginModify();
    // Saves the values of the examination being added or modified (the editor keeps its id and
    // child number), in this order: "无保存信息！" without a child; "体重(kg)：不能为空!" and
    // "身高(cm)：不能为空!"; weight and height rounded to two decimals; the grading; for an
    // implausible measurement the question "测量值可能有误，仍要保存吗？" (No stops silently); the row
    // stored ("保存幼儿体检信息时数据库出错！" on failure) and browsed. Missing references are
    // reported after storing. Any stop leaves the editor adding or modifying with nothing written.
    const ExaminationRecord &save(const ExaminationRecord &edited);
    // Discards the pending examination: after adding, what was shown before (nothing is stored);
    // after modifying, the stored values again.
    void cancel();
    // Stops with "你未选择删除信息！" when no stored examination is shown; asks
    // "您确认要删除'%s''%s'的体检信息吗" (name, date) and on yes deletes it and shows nothing.
    // Answers whether it was deleted.
    bool removeShown();

    // The examining unit a new examination receives.
    QString rememberedUnit() const { return rememberedUnit_; }

private:
    Database &db_;
    State state_ = State::Browsing;
    ChildSummary child_;
    ExaminationRecord record_;
    // What adding replaced, for cancel().
    ChildSummary previousChild_;
    ExaminationRecord previousRecord_;
    QString rememberedUnit_;
};
