#pragma once
// A consistent copy of an open database, made with the engine's online backup while the
// connection stays open.
#include <QString>
#include <functional>

class Database;

// Copies source page by page into a new database file at target keyed with key (the copy
// is encrypted like the original). percent is called as the pages are copied. Throws
// DbError when the engine fails; the target is then incomplete and must be discarded.
void CopyDatabase(Database &source, const QString &target, const QString &key,
                  const std::function<void(int percent)> &percent = {});
