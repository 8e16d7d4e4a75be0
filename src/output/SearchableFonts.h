#pragma once
// Chinese text in written PDFs that readers can search and copy.
//
// The CJK faces map the Kangxi and supplementary radicals (U+2F09 ⼉, U+2F29 ⼩, U+2E9F ⺟ …)
// onto the very glyphs of the ideographs they resemble (儿, 小, 母 …). The PDF writer
// names each embedded glyph after the lowest code point that reaches it, so a saved 幼儿
// reads back as 幼⼉ and a search for 幼儿 finds nothing. Likewise the faces' own
// substitutions (proportional digits in Latin runs, ligatures) draw glyphs that no
// character names, so 105.5cm loses its digits. InstallSearchableCjkFonts writes copies of
// the faces whose character maps lack the look-alike entries and whose automatic
// substitutions are switched off, and registers them under the faces' own family names,
// where they take the place of the system faces for every window and every printed or
// saved page.
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

// Code point → glyph of a face's character map.
using CharacterMap = QMap<char32_t, quint32>;

// The code points outside the CJK unified ideographs whose glyph is also the glyph of a
// higher unified ideograph (the radicals that would otherwise name it).
QSet<char32_t> LookAlikeCodePoints(const CharacterMap &map);

// Copies "Noto Sans CJK SC" and "Noto Serif CJK SC" (regular and bold, where installed)
// without their look-alike mappings into folder, reusing copies made earlier from the same
// system face, and registers them with the application's font database. Answers the
// registered files. Faces that are missing or cannot be copied are left as they are.
// Cheap after the first call.
QStringList InstallSearchableCjkFonts(const QString &folder);
