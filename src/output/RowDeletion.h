#pragma once
// The one flow that deletes rows of a list by their identity: from a list's context menu
// (every selected row) and from a detail page's 删除 (the row shown).
#include "data/Database.h"

#include <QString>
#include <QVariantList>
#include <functional>

inline const char *kConfirmDeleteSelectedText = "确认要注销所选中的项吗";
inline const char *kNotSavedNoDeleteText = "你的数据还未保存不用删除";

// How the rows of one list are deleted.
struct RowDeletion {
    // One statement with the row's identity as its one bound value,
    // e.g. "delete from StudentInfo where iuk=?".
    QString statement;
    // The stop after a failing statement, e.g. "删除幼儿信息时数据库出错！".
    QString failedText;
    // An optional further question once the first one was answered yes (for example
    // about rows of other tables that refer to them); false keeps the rows.
    std::function<bool(Database &db, const QVariantList &keys)> confirm;
};

// Whether an identity names a stored row: not null, not empty, and above 0 when a number.
bool IsStoredKey(const QVariant &key);

// The flow: no keys → false, nothing asked; a key of a row never stored stops with
// "你的数据还未保存不用删除"; the question (yes/no), then the further question; then
// every key in one transaction. A failing statement rolls all back and stops with
// failedText. Answers whether the rows were deleted.
bool DeleteRows(Database &db, const QVariantList &keys, const QString &question, const RowDeletion &how);
