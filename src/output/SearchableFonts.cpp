/*
 * Rewrites installed CJK faces so that text drawn with them maps back to its own characters. A
 * face's tables are read through QRawFont and its cmap is parsed (format 12, else format 4).
 * Look-alike code points are dropped and the map is written back as one format 12 subtable,
 * keeping any variation subtable. Automatic GSUB features are renamed and the tables are packed
 * into a new sfnt with fresh checksums. InstallSearchableCjkFonts does this per family and weight,
 * names each copy by a hash so unchanged faces are reused, deletes stale copies and registers the
 * rest with Qt.
 */
#include "SearchableFonts.h"

#include "FileReplace.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QRawFont>
#include <QtEndian>
#include <iterator>

namespace {

// Every table tag an OpenType face may carry; QRawFont hands out tables by tag only.
const char *const kTableTags[] = {
    "BASE", "CBDT", "CBLC", "CFF ", "CFF2", "COLR", "CPAL", "DSIG", "EBDT", "EBLC", "EBSC", "GDEF", "GPOS",
    "GSUB", "HVAR", "JSTF", "LTSH", "MATH", "MERG", "MVAR", "OS/2", "PCLT", "STAT", "SVG ", "VDMX", "VORG",
    "VVAR", "avar", "cmap", "cvar", "cvt ", "fpgm", "fvar", "gasp", "glyf", "gvar", "hdmx", "head", "hhea",
    "hmtx", "kern", "loca", "maxp", "meta", "name", "post", "prep", "sbix", "vhea", "vmtx"};

// Covers Extension A, the main unified block, and the whole of planes 2 and 3.
bool isUnifiedIdeograph(char32_t c)
{
    return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// A read past the end answers 0 instead of touching memory outside the table, so a truncated table
// reads as zero counts, formats and glyphs.
quint16 u16(const QByteArray &d, qsizetype at)
{
    if (at < 0 || at + 2 > d.size())
        return 0;
    return qFromBigEndian<quint16>(d.constData() + at);
}

quint32 u32(const QByteArray &d, qsizetype at)
{
    if (at < 0 || at + 4 > d.size())
        return 0;
    return qFromBigEndian<quint32>(d.constData() + at);
}

void put16(QByteArray &d, quint16 v)
{
    char b[2];
    qToBigEndian(v, b);
    d.append(b, 2);
}

void put32(QByteArray &d, quint32 v)
{
    char b[4];
    qToBigEndian(v, b);
    d.append(b, 4);
}

// Format 12 keeps numGroups at +12 and 12-byte groups (start code, end code, start glyph) from
// +16. For example, group 0x4E00–0x4E02 at glyph 100 gives 0x4E00→100, 0x4E01→101 and 0x4E02→102.
CharacterMap readFormat12(const QByteArray &cmap, qsizetype at)
{
    CharacterMap map;
    const quint32 groups = u32(cmap, at + 12);
    for (quint32 g = 0; g < groups; ++g) {
        const qsizetype rec = at + 16 + qsizetype(g) * 12;
        const quint32 first = u32(cmap, rec), last = u32(cmap, rec + 4), glyph = u32(cmap, rec + 8);
        // A group that runs past the table, is reversed, or goes beyond U+10FFFF ends the reading;
        // the groups before it are kept. Glyph 0 is the missing glyph and is never mapped.
        if (rec + 12 > cmap.size() || last < first || last > 0x10FFFF)
            break;
        for (quint32 c = first; c <= last; ++c)
            if (glyph + (c - first) != 0)
                map.insert(c, glyph + (c - first));
    }
    return map;
}

CharacterMap readFormat4(const QByteArray &cmap, qsizetype at)
{
    CharacterMap map;
    // segCountX2 sits at +6. The end codes start at +14, and a 2-byte pad separates them from the
    // start codes; the deltas and range offsets follow.
    const int segments = u16(cmap, at + 6) / 2;
    const qsizetype ends = at + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
                    ranges = deltas + 2 * segments;
    for (int s = 0; s < segments; ++s) {
        const quint16 first = u16(cmap, starts + 2 * s), last = u16(cmap, ends + 2 * s);
        const quint16 delta = u16(cmap, deltas + 2 * s), range = u16(cmap, ranges + 2 * s);
        // U+FFFF is never mapped, which also skips the closing segment that ends there.
        for (quint32 c = first; c <= last && c != 0xFFFF; ++c) {
            quint32 glyph = 0;
            if (range == 0) {
                // Deltas add modulo 65536: with delta 0xFFF0, c = 0x41 gives glyph 0x31.
                glyph = quint16(c + delta);
            } else {
                // A nonzero range offset counts bytes from its own slot in the range-offset array
                // into the glyph array that follows it.
                const qsizetype slot = ranges + 2 * s + range + 2 * (c - first);
                glyph = u16(cmap, slot);
                if (glyph != 0)
                    glyph = quint16(glyph + delta);
            }
            if (glyph != 0)
                map.insert(c, glyph);
        }
    }
    return map;
}

// One encoding record of the cmap header: platform ID, encoding ID, and the subtable's offset from
// the start of the cmap table.
struct Subtable {
    quint16 platform;
    quint16 encoding;
    qsizetype offset;
};

QList<Subtable> subtables(const QByteArray &cmap)
{
    QList<Subtable> out;
    // numTables is at +2, and the 8-byte encoding records start at +4.
    const int n = u16(cmap, 2);
    for (int i = 0; i < n; ++i)
        out.append({u16(cmap, 4 + 8 * i), u16(cmap, 6 + 8 * i), qsizetype(u32(cmap, 8 + 8 * i))});
    return out;
}

// Renames the substitution features a shaper applies on its own (localised forms,
// contextual alternates, ligatures …) to private tags, so the shaped text keeps the very
// glyphs the character map names. Their replacements (the proportional digits of Latin
// runs, "fi" ligatures) have no character of their own and would drop out of the text.
void disableDefaultSubstitutions(QByteArray &gsub)
{
    static const QSet<QByteArray> automatic = {"ccmp", "locl", "rlig", "calt", "clig", "liga",
                                               "rclt", "rvrn", "frac", "numr", "dnom"};
    // featureListOffset is at +6 of the GSUB header; 0 means there is no feature list.
    const qsizetype list = u16(gsub, 6);
    if (list == 0)
        return;
    const int count = u16(gsub, list);
    for (int i = 0; i < count; ++i) {
        // Feature records are 6 bytes each, a 4-byte tag then an offset, after the 2-byte count.
        const qsizetype at = list + 2 + 6 * i;
        if (at + 4 > gsub.size())
            return;
        if (automatic.contains(gsub.mid(at, 4)))
            gsub[at] = char(gsub.at(at) - 'a' + 'A');
    }
}

// The face's Unicode map: the full-range subtable when there is one, else the BMP one.
CharacterMap readCharacterMap(const QByteArray &cmap)
{
    const QList<Subtable> tables = subtables(cmap);
    // Format 12 is taken under (3,10) or any platform-0 record; otherwise format 4 under (3,1) or
    // platform 0. No match gives an empty map, which the caller treats as unusable.
    for (const Subtable &t : tables)
        if (u16(cmap, t.offset) == 12 && ((t.platform == 3 && t.encoding == 10) || t.platform == 0))
            return readFormat12(cmap, t.offset);
    for (const Subtable &t : tables)
        if (u16(cmap, t.offset) == 4 && ((t.platform == 3 && t.encoding == 1) || t.platform == 0))
            return readFormat4(cmap, t.offset);
    return {};
}

// The variation-sequence subtable, copied as it is (its offsets are its own).
QByteArray variationSubtable(const QByteArray &cmap)
{
    for (const Subtable &t : subtables(cmap))
        if (t.platform == 0 && t.encoding == 5 && u16(cmap, t.offset) == 14) {
            const quint32 length = u32(cmap, t.offset + 2);
            if (t.offset + qsizetype(length) <= cmap.size())
                return cmap.mid(t.offset, length);
        }
    return {};
}

QByteArray format12(const CharacterMap &map)
{
    QByteArray groups;
    quint32 count = 0;
    auto it = map.cbegin();
    while (it != map.cend()) {
        const char32_t first = it.key();
        const quint32 glyph = it.value();
        char32_t last = first;
        auto next = std::next(it);
        // A group grows while code points and glyphs both rise by one. For example, {0x41→36,
        // 0x42→37, 0x44→39} becomes groups (0x41,0x42,36) and (0x44,0x44,39). The QMap's key order
        // keeps the groups ascending.
        while (next != map.cend() && next.key() == last + 1 && next.value() == glyph + (next.key() - first)) {
            last = next.key();
            ++next;
        }
        put32(groups, first);
        put32(groups, last);
        put32(groups, glyph);
        ++count;
        it = next;
    }
    QByteArray out;
    put16(out, 12);
    put16(out, 0);
    // The length covers the 16-byte header plus 12 bytes per group; language 0 and the group count
    // follow it.
    put32(out, quint32(16 + groups.size()));
    put32(out, 0);
    put32(out, count);
    return out + groups;
}

QByteArray writeCharacterMap(const CharacterMap &map, const QByteArray &variations)
{
    const QByteArray full = format12(map);
    // The (0,4) and (3,10) records both point at body 0, the single format 12 table.
    QList<std::pair<std::pair<quint16, quint16>, int>> records = {{{0, 4}, 0}, {{3, 10}, 0}};
    QList<QByteArray> bodies = {full};
    if (!variations.isEmpty()) {
        // Inserted between them so the records stay sorted by platform, then encoding: (0,4),
        // (0,5), (3,10).
        records.insert(1, {{0, 5}, 1});
        bodies << variations;
    }
    // Bodies follow the 4-byte header and 8 bytes per record. With three records, the format 12
    // body starts at 28 and the variations start right after it.
    const quint32 headerSize = 4 + 8 * quint32(records.size());
    QList<quint32> offsets;
    quint32 at = headerSize;
    for (const QByteArray &b : bodies) {
        offsets << at;
        at += quint32(b.size());
    }
    QByteArray out;
    put16(out, 0);
    put16(out, quint16(records.size()));
    for (const auto &r : records) {
        put16(out, r.first.first);
        put16(out, r.first.second);
        put32(out, offsets.at(r.second));
    }
    for (const QByteArray &b : bodies)
        out += b;
    return out;
}

quint32 checksum(const QByteArray &table)
{
    QByteArray padded = table;
    // The table is summed as big-endian 32-bit words after zero padding to a multiple of four,
    // wrapping modulo 2^32.
    while (padded.size() % 4)
        padded.append('\0');
    quint32 sum = 0;
    for (qsizetype i = 0; i < padded.size(); i += 4)
        sum += qFromBigEndian<quint32>(padded.constData() + i);
    return sum;
}

// A single-face font file from its tables.
QByteArray writeFace(const QMap<QByteArray, QByteArray> &tables)
{
    const bool outlinesAreCff = tables.contains("CFF ") || tables.contains("CFF2");
    const quint16 n = quint16(tables.size());
    // Computes searchRange, entrySelector and rangeShift. For 13 tables, power is 8 and selector
    // 3, giving 128 and 13×16−128 = 80.
    quint16 power = 1, selector = 0;
    while (power * 2 <= n) {
        power *= 2;
        ++selector;
    }
    QByteArray out;
    put32(out, outlinesAreCff ? 0x4F54544F /* OTTO */ : 0x00010000);
    put16(out, n);
    put16(out, quint16(power * 16));
    put16(out, selector);
    put16(out, quint16(n * 16 - power * 16));
    // Table data begins after the 12-byte header and one 16-byte record per table. Each table is
    // padded to 4 bytes, while the recorded length stays unpadded.
    quint32 at = 12 + 16 * quint32(n);
    QByteArray body;
    qsizetype headAt = -1;
    for (auto it = tables.cbegin(); it != tables.cend(); ++it) {  // QMap: tags in ascending order
        QByteArray data = it.value();
        if (it.key() == "head" && data.size() >= 12) {
            qToBigEndian<quint32>(0, data.data() + 8);  // checkSumAdjustment, set below
            headAt = at + body.size();
        }
        out.append(it.key());
        put32(out, checksum(data));
        put32(out, at + quint32(body.size()));
        put32(out, quint32(data.size()));
        body += data;
        while (body.size() % 4)
            body.append('\0');
    }
    QByteArray file = out + body;
    if (headAt >= 0)
        qToBigEndian<quint32>(0xB1B0AFBA - checksum(file), file.data() + headAt + 8);
    return file;
}

// The face Qt uses for the font, or an invalid font when the family is not installed
// or has no face of that weight of its own.
QRawFont systemFace(const QString &family, QFont::Weight weight)
{
    QFont font(family);
    font.setWeight(weight);
    // With no merging, the raw face comes from the requested family alone and not from a fallback.
    font.setStyleStrategy(QFont::NoFontMerging);
    QRawFont raw = QRawFont::fromFont(font, QFontDatabase::SimplifiedChinese);
    // A different family name means Qt substituted another font for a family that is not
    // installed.
    if (!raw.isValid() || raw.familyName() != family)
        return {};
    // Only boldness is compared, so a bold request answered by a regular face is rejected rather
    // than copied.
    if ((weight >= QFont::DemiBold) != (raw.weight() >= QFont::DemiBold))
        return {};
    return raw;
}

// Writes the face without its look-alike mappings; false when the face has no usable map.
bool writeSearchableCopy(const QRawFont &face, const QString &path)
{
    QMap<QByteArray, QByteArray> tables;
    for (const char *tag : kTableTags) {
        const QByteArray data = face.fontTable(tag);
        if (!data.isEmpty())
            tables.insert(QByteArray(tag), data);
    }
    const QByteArray cmap = tables.value("cmap");
    CharacterMap map = readCharacterMap(cmap);
    // Without a Unicode map, head or maxp, nothing is written.
    if (map.isEmpty() || !tables.contains("head") || !tables.contains("maxp"))
        return false;
    for (const char32_t c : LookAlikeCodePoints(map))
        map.remove(c);
    tables.insert("cmap", writeCharacterMap(map, variationSubtable(cmap)));
    if (tables.contains("GSUB"))
        disableDefaultSubstitutions(tables["GSUB"]);

    // The file is written to a sibling temp path and moved over path by ReplaceFile only after the
    // write and flush succeed. A failed write removes the partial temp file.
    const QString temp = SiblingTempPath(path);
    QFile file(temp);
    if (!file.open(QIODevice::WriteOnly) || file.write(writeFace(tables)) < 0 || !file.flush()) {
        file.remove();
        return false;
    }
    file.close();
    try {
        ReplaceFile(temp, path);
    } catch (const std::exception &) {
        return false;
    }
    return true;
}

// Raised whenever the copies are made differently.
constexpr char kCopyRevision[] = "searchable-3";

// A file name that changes whenever the system face or the way of copying does.
QString copyName(const QRawFont &face, const QString &family, QFont::Weight weight)
{
    // Hashes the revision plus the face's head, name and cmap tables with SHA-1. For example,
    // "Noto Sans CJK SC" at QFont::Bold gives NotoSansCJKSC-700-<first 16 hex digits>.otf.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(QByteArrayView(kCopyRevision));
    hash.addData(face.fontTable("head"));
    hash.addData(face.fontTable("name"));
    hash.addData(face.fontTable("cmap"));
    QString stem = family;
    stem.remove(u' ');
    return QStringLiteral("%1-%2-%3.otf")
        .arg(stem)
        .arg(int(weight))
        .arg(QString::fromLatin1(hash.result().toHex().left(16)));
}

}  // namespace

QSet<char32_t> LookAlikeCodePoints(const CharacterMap &map)
{
    // Lowest unified ideograph per glyph.
    QHash<quint32, char32_t> ideographOf;
    // The map iterates in ascending code point order, so the first ideograph stored for a glyph is
    // the lowest.
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        if (isUnifiedIdeograph(it.key()) && !ideographOf.contains(it.value()))
            ideographOf.insert(it.value(), it.key());
    QSet<char32_t> out;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const char32_t c = it.key();
        if (isUnifiedIdeograph(c))
            continue;
        const auto ideograph = ideographOf.constFind(it.value());
        // A code point is dropped only when the shared ideograph is higher than it. For example,
        // U+2F09 shares its glyph with U+513F, so U+2F09 is removed.
        if (ideograph != ideographOf.cend() && ideograph.value() > c) {
            out.insert(c);
            continue;
        }
        // A compatibility character drawn like the one it stands for (µ MICRO SIGN as μ).
        const QString decomposed = QChar::decomposition(c);
        const QList<uint> target = decomposed.toUcs4();
        // Only a one-code-point decomposition to a higher code point drawn with the same glyph
        // counts.
        if (target.size() == 1 && target.first() > c && map.value(target.first()) == it.value())
            out.insert(c);
    }
    return out;
}

QStringList InstallSearchableCjkFonts(const QString &folder)
{
    // Results are kept per folder for the life of the process, including an empty list when the
    // folder cannot be made.
    static QHash<QString, QStringList> installed;
    if (installed.contains(folder))
        return installed.value(folder);

    QStringList files;
    if (QDir().mkpath(folder)) {
        QStringList wanted;
        const QStringList families = {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC")};
        for (const QString &family : families) {
            for (const QFont::Weight weight : {QFont::Normal, QFont::Bold}) {
                const QRawFont face = systemFace(family, weight);
                if (!face.isValid())
                    continue;
                const QString path = QDir(folder).filePath(copyName(face, family, weight));
                wanted << QFileInfo(path).fileName();
                // The name changes with the source tables and the revision, so an existing file is
                // reused without rewriting. A failed copy stays out of files but is still listed
                // as wanted.
                if (!QFileInfo::exists(path) && !writeSearchableCopy(face, path))
                    continue;
                files << path;
            }
        }
        // Copies of faces the system no longer has.
        for (const QString &old : QDir(folder).entryList({QStringLiteral("*.otf")}, QDir::Files))
            if (!wanted.contains(old))
                QFile::remove(QDir(folder).filePath(old));
        QStringList registered;
        for (const QString &path : files)
            if (QFontDatabase::addApplicationFont(path) >= 0)
                registered << path;
        files = registered;
    }
    installed.insert(folder, files);
    return files;
}
