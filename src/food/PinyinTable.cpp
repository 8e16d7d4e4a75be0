/*
 * Turns Chinese text into pinyin initials through two line-aligned list files: line i of HZDAT
 * holds a double-byte GBK character and line i of PYDAT the initials that replace it. loadLists
 * reads both files, checks that their line counts match and indexes each character's code to its
 * line. convert encodes text to GBK, swaps every indexed character for its initials and decodes
 * the result. Codes are case-folded both when indexing and when looking up, so both cases of a
 * letter find the same line. Until a load succeeds the index is empty and text comes back
 * unchanged.
 */
#include "food/PinyinTable.h"

#include "data/GbkText.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <algorithm>

namespace {

const QString kHzName = QStringLiteral("Resource/HZDAT.txt");
const QString kPyName = QStringLiteral("Resource/PYDAT.txt");

// A GBK lead byte lies in 0x81..0xFE; bytes below 0x81 are single-byte characters.
bool isLeadByte(uchar b) { return b >= 0x81 && b != 0xFF; }

// Double-byte codes of the GBK letters that have a different case-folded form (full-width
// Latin, Greek, Cyrillic, Roman numerals), mapped to the code of that form.
const QHash<quint16, quint16> &caseFolds()
{
    // Built once on first use by decoding every lead and trail byte pair. It keeps only the pairs
    // whose folded form differs and encodes back to exactly one double-byte code.
    static const QHash<quint16, quint16> folds = [] {
        QHash<quint16, quint16> map;
        for (int lead = 0x81; lead <= 0xFE; ++lead) {
            for (int trail = 0x40; trail <= 0xFE; ++trail) {
                const char bytes[2] = {char(lead), char(trail)};
                const QString ch = DecodeGbk(QByteArray(bytes, 2));
                if (ch.size() != 1 || ch == QChar(QChar::ReplacementCharacter))
                    continue;
                const QString folded = ch.toCaseFolded();
                if (folded == ch)
                    continue;
                QStringList foreign;
                const QByteArray code = EncodeGbk(folded, &foreign);
                if (foreign.isEmpty() && code.size() == 2)
                    map.insert(quint16(lead << 8 | trail), quint16(uchar(code[0]) << 8 | uchar(code[1])));
            }
        }
        return map;
    }();
    return folds;
}

quint16 foldCase(quint16 code) { return caseFolds().value(code, code); }

QList<QByteArray> splitLines(QByteArray data)
{
    // Everything from the first zero byte on is ignored.
    if (const qsizetype zero = data.indexOf('\0'); zero >= 0)
        data.truncate(zero);
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < data.size(); ++i) {
        const char c = data[i];
        if (c != '\r' && c != '\n')
            continue;
        // \r, \n and \r\n each end a line and empty lines are kept, so line numbers stay aligned
        // between the two files: "a\r\n\nb" gives "a", "" and "b".
        lines.append(data.mid(start, i - start));
        if (c == '\r' && i + 1 < data.size() && data[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < data.size())
        lines.append(data.mid(start));
    return lines;
}

[[noreturn]] void cannotLoad(const QString &name)
{
    throw PinyinLoadError(QStringLiteral("无法装载%1，请检查系统的完整!").arg(name));
}

// The lines of a list file; a missing file gives no lines when that is allowed.
QList<QByteArray> readList(const QString &path, const QString &name, bool missingIsEmpty)
{
    QFile file(path);
    if (!file.exists() && missingIsEmpty)
        return {};
    if (!file.open(QIODevice::ReadOnly))
        cannotLoad(name);
    return splitLines(file.readAll());
}

} // namespace

PinyinLoadError::PinyinLoadError(const QString &message) : std::runtime_error(message.toStdString()) {}

void PinyinTable::load(const QString &programDir)
{
    const QDir dir(programDir);
    loadLists(dir.filePath(kHzName), kHzName, dir.filePath(kPyName), kPyName);
}

void PinyinTable::loadFromFiles(const QString &hzPath, const QString &pyPath)
{
    loadLists(hzPath, hzPath, pyPath, pyPath);
}

void PinyinTable::loadLists(const QString &hzPath, const QString &hzName, const QString &pyPath,
                            const QString &pyName)
{
    const QList<QByteArray> chars = readList(hzPath, hzName, false);
    // A missing initials file reads as no lines, which passes the size check below only when the
    // character file is empty too.
    QList<QByteArray> initials = readList(pyPath, pyName, true);
    if (chars.size() != initials.size())
        throw PinyinLoadError(QStringLiteral("数据文件已经损坏,请检查!"));

    QHash<quint16, qsizetype> lineOf;
    lineOf.reserve(chars.size());
    for (qsizetype i = 0; i < chars.size(); ++i) {
        const QByteArray &ch = chars[i];
        // Lines that are not one double-byte character are skipped but still use up their index.
        if (ch.size() == 2 && isLeadByte(uchar(ch[0])))
        {
            const quint16 code = foldCase(quint16(uchar(ch[0]) << 8 | uchar(ch[1])));
            // When a code repeats, or two cases fold to one code, the first line wins.
            if (!lineOf.contains(code))
                lineOf.insert(code, i);
        }
    }
    // The members change only after every check has passed, so a load that throws keeps the
    // previous table.
    m_initials = std::move(initials);
    m_lineOf = std::move(lineOf);
}

QByteArray PinyinTable::convertGbk(const QByteArray &gbk, int limit) const
{
    qsizetype len = gbk.size();
    // A limit of 0 means the whole input. The limit counts bytes, not characters, so a limit of 4
    // covers two Chinese characters. A negative limit gives empty output.
    if (limit != 0 && limit < len)
        len = limit;
    QByteArray out;
    out.reserve(std::max<qsizetype>(len + 1, 0));
    for (qsizetype pos = 0; pos < len;) {
        const uchar b = uchar(gbk[pos]);
        // A lead byte in the last byte of the input has no trail byte and is copied alone; a pair
        // that starts before the limit is converted whole.
        if (!isLeadByte(b) || pos + 1 == gbk.size()) {
            out.append(char(b));
            ++pos;
            continue;
        }
        const quint16 code = quint16(b << 8 | uchar(gbk[pos + 1]));
        const auto line = m_lineOf.constFind(foldCase(code));
        if (line != m_lineOf.cend())
            out.append(m_initials[*line]);
        else
            out.append(gbk.constData() + pos, 2);
        pos += 2;
    }
    return out;
}

QString PinyinTable::convert(const QString &text, int limit) const
{
    QStringList foreign;
    const QByteArray converted = convertGbk(EncodeGbk(text, &foreign), limit);
    // Initials lines hold no zero byte, so every zero byte is a placeholder of foreign.
    QString result;
    qsizetype next = 0;
    qsizetype start = 0;
    for (qsizetype zero; (zero = converted.indexOf('\0', start)) >= 0; start = zero + 1) {
        result += DecodeGbk(converted.mid(start, zero - start));
        if (next < foreign.size())
            result += foreign[next++];
    }
    result += DecodeGbk(converted.mid(start));
    return result;
}

int PinyinTable::size() const { return int(m_initials.size()); }

PinyinTable &PinyinTable::instance()
{
    static PinyinTable table;
    return table;
}
