#pragma once
// The database at the start of the program: created on a first start, refused with an
// explanation when it cannot be used, checked for damage and for write access.
#include <QString>
#include <memory>

class TfrmDM;

// Opens data1/Nutrition.mdb below programDir. When the data folder itself is missing it
// asks before creating a new database; a file that cannot be used is explained (which
// file, what is wrong, that it was left untouched, how to restore a backup) and answers
// nullptr: the program then ends. Damage found by the quick check and a file that cannot
// be saved are warned about, and the program goes on.
std::unique_ptr<TfrmDM> OpenDatabaseAtStart(const QString &programDir);
