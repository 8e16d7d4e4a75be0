#pragma once
// The pictures of the recommended menus: each age group's model day drawn as a one-day
// menu a cook can work from, meal by meal, with the dishes and each food's amount per
// child, the day's energy and protein and the recommended intake of the age.
#include "MenuDay.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>

// The recommended daily intake of an age (YYbz).
struct IntakeStandard {
    double energyBoys = 0, energyGirls = 0;  // kcal
    double protein = 0;                      // g
};

// The picture of one day (720 × 960 pixels). The type gets smaller when a long day would
// not fit otherwise.
QImage RenderMenuPicture(const MenuDay &day, const IntakeStandard &standard, int years);

// The shipped model days, group name -> foods with their energy and protein, from the tables
// in referenceDir (menu_template.csv, food_composition.csv, food_supplement.csv). Throws
// std::runtime_error when a table cannot be read or a template names a food it lacks.
QHash<QString, QList<TemplateFood>> ReadTemplateDays(const QString &referenceDir);

// Renders the ten pictures from the shipped tables in referenceDir (also yybz.csv) into
// outDir under the groups' file names. Throws std::runtime_error when a table cannot be
// read, a day cannot be laid out or a picture not written.
void RenderMenuPictures(const QString &referenceDir, const QString &outDir);
