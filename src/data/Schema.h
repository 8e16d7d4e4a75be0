#pragma once
// The tables of the database and the start-up additions of the later fields.
#include <QString>
#include <QStringList>

class Database;

namespace Schema {

// Creates every table of a new database (with the later fields already in place).
void CreateAll(Database &db);

// The names of the tables CreateAll makes, in creation order; a file lacking any of
// them is not this program's database.
QStringList TableNames();

// The names of the six meal tables, in meal order, and their captions.
QStringList MealTables();
QStringList MealNames();

// The growth reference tables, age tables first.
QStringList GrowthAgeTables();
QStringList GrowthHeightTables();

// One later field and the way it is added to a database that lacks it.
struct LaterField {
    QString table;
    QString field;
    QString type;  // "TEXT", "REAL", "BLOB" or "AUTO"
    // Filled only by the re-grading: the stored examinations need it once the field is added.
    bool filledByRegrading = false;
};
QList<LaterField> LaterFields();

// The upgrade marker (cood.b) of a database whose examinations wait for the re-grading.
inline const char *kRegradeNeededMarker = "100";

// Adds each later field that is missing; answers the fields added ("TGFY.bz", ...).
// Adding a field filled by the re-grading also sets the upgrade marker back to
// kRegradeNeededMarker, in the same transaction. Throws DbError when an addition fails;
// each addition is all-or-nothing.
QStringList AddMissingLaterFields(Database &db);
// Whether fields answered by AddMissingLaterFields wait for the re-grading.
bool NeedsRegrading(const QStringList &addedFields);

}  // namespace Schema
