#include "PrintedColumnWidths.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// A value wider than this many ems that is not a number is a name: it may wrap.
constexpr qreal kShortTextEms = 6;
// A wrapping column is at least this many ems wide (or as wide as its widest value).
constexpr qreal kWrapEms = 12;
constexpr qreal kSizeStep = 0.25;

// The widest texts of one column, measured at one size.
struct Measured {
    qreal oneLine = 0;     // widest value that keeps to one line
    qreal longText = 0;    // widest value that may wrap
    qreal title = 0;       // the whole title, bold
    qreal titlePart = 0;   // the widest part of the title split before its unit
};

// The title split before an opening bracket: "碳水化合物(g)" -> "碳水化合物", "(g)".
QStringList titleParts(const QString &title)
{
    static const QRegularExpression unit(QStringLiteral("(?=[(（])"));
    QStringList parts = title.split(unit, Qt::SkipEmptyParts);
    if (parts.isEmpty())
        parts << title;
    return parts;
}

QFont sized(const QFont &face, qreal pointSize, bool bold)
{
    QFont f(face);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

// The width of one ideograph at the size.
qreal emOf(const QFont &face, qreal pointSize)
{
    return QFontMetricsF(sized(face, pointSize, false)).horizontalAdvance(QChar(0x4E2D));
}

// The room a line needs for a text: its advance and the overhang of its last glyph.
qreal lineWidth(const QFontMetricsF &metrics, const QString &text)
{
    if (text.isEmpty())
        return 0;
    return metrics.horizontalAdvance(text) + std::max<qreal>(0, -metrics.rightBearing(text.back()));
}

QList<Measured> measure(const QList<QStringList> &distinct, const QList<PrintedColumn> &columns,
                        const QFont &face, qreal pointSize)
{
    const QFontMetricsF body(sized(face, pointSize, false));
    const QFontMetricsF bold(sized(face, pointSize, true));
    const qreal shortLimit = kShortTextEms * emOf(face, pointSize);
    QList<Measured> out;
    for (int c = 0; c < columns.size(); ++c) {
        Measured m;
        for (const QString &v : distinct.at(c)) {
            const qreal w = lineWidth(body, v);
            if (KeepsOnOneLine(v) || w <= shortLimit)
                m.oneLine = std::max(m.oneLine, w);
            else
                m.longText = std::max(m.longText, w);
        }
        m.title = lineWidth(bold, columns.at(c).title);
        for (const QString &part : titleParts(columns.at(c).title))
            m.titlePart = std::max(m.titlePart, lineWidth(bold, part));
        out << m;
    }
    return out;
}

// Widths of the three stages at one size: everything on one line; titles on one line and
// names wrapping; titles wrapping at their unit too.
struct Stages {
    QList<qreal> full, titleLine, least;
};

Stages stages(const QList<Measured> &measured, qreal emPx, qreal overhead)
{
    Stages s;
    // The text layout gives a cell whole pixels: a text needs its width rounded up.
    for (const Measured &measuredTexts : measured) {
        Measured m = measuredTexts;
        for (qreal *w : {&m.oneLine, &m.longText, &m.title, &m.titlePart})
            *w = std::ceil(*w);
        const qreal wrapped = std::min(m.longText, kWrapEms * emPx);
        s.full << std::max({m.oneLine, m.longText, m.title}) + overhead;
        s.titleLine << std::max({m.oneLine, wrapped, m.title}) + overhead;
        s.least << std::max({m.oneLine, wrapped, m.titlePart}) + overhead;
    }
    return s;
}

qreal sum(const QList<qreal> &w)
{
    return std::accumulate(w.cbegin(), w.cend(), qreal(0));
}

// Starts from `from` and hands the room up to `available` to the columns in proportion to
// how much wider `to` would make them, never beyond `to`, in whole pixels.
QList<qreal> widen(const QList<qreal> &from, const QList<qreal> &to, qreal available)
{
    qreal wanted = 0;
    for (int i = 0; i < from.size(); ++i)
        wanted += to.at(i) - from.at(i);
    const qreal room = available - sum(from);
    if (wanted <= 0 || room <= 0)
        return from;
    const qreal share = std::min<qreal>(1, room / wanted);
    QList<qreal> out;
    for (int i = 0; i < from.size(); ++i)
        out << from.at(i) + std::floor((to.at(i) - from.at(i)) * share);
    return out;
}

}  // namespace

bool KeepsOnOneLine(const QString &text)
{
    static const QRegularExpression numeric(QStringLiteral("^[-+0-9.,:/% ]*[0-9][-+0-9.,:/% ]*$"));
    return numeric.match(text.trimmed()).hasMatch();
}

qreal OneLineWidth(const QList<PrintedColumn> &columns, const PrintedColumnStyle &style, qreal pointSize)
{
    QList<QStringList> distinct;
    for (const PrintedColumn &c : columns)
        distinct << QSet<QString>(c.values.cbegin(), c.values.cend()).values();
    const QList<Measured> m = measure(distinct, columns, style.body, pointSize);
    return sum(stages(m, emOf(style.body, pointSize), style.cellOverhead).full);
}

PrintedColumnFit FitPrintedColumns(const QList<PrintedColumn> &columns, const PrintedColumnStyle &style,
                                   qreal available)
{
    QList<QStringList> distinct;
    for (const PrintedColumn &c : columns)
        distinct << QSet<QString>(c.values.cbegin(), c.values.cend()).values();

    // Text widths grow in proportion to the size: measured once at the largest size, they
    // give the size to try, which is then measured exactly.
    const QList<Measured> atLargest = measure(distinct, columns, style.body, style.largestPt);
    qreal size = style.largestPt;
    while (size > style.smallestPt) {
        const qreal ratio = size / style.largestPt;
        QList<Measured> scaled = atLargest;
        for (Measured &m : scaled)
            for (qreal *w : {&m.oneLine, &m.longText, &m.title, &m.titlePart})
                *w *= ratio;
        if (sum(stages(scaled, emOf(style.body, size), style.cellOverhead).least) <= available * 0.98)
            break;
        size = std::max(style.smallestPt, size - kSizeStep);
    }
    QList<Measured> exact;
    Stages s;
    while (true) {
        exact = measure(distinct, columns, style.body, size);
        s = stages(exact, emOf(style.body, size), style.cellOverhead);
        if (sum(s.least) <= available || size <= style.smallestPt)
            break;
        size = std::max(style.smallestPt, size - kSizeStep);
    }

    PrintedColumnFit fit;
    fit.pointSize = size;
    if (sum(s.full) <= available)
        fit.widths = s.full;
    else if (sum(s.titleLine) <= available)
        fit.widths = widen(s.titleLine, s.full, available);
    else
        fit.widths = widen(s.least, s.titleLine, available);
    fit.fits = sum(fit.widths) <= available + 0.01;
    for (int c = 0; c < columns.size(); ++c) {
        const QString &title = columns.at(c).title;
        const bool whole = std::ceil(exact.at(c).title) + style.cellOverhead <= fit.widths.at(c) + 0.01;
        fit.titles << (whole ? title : titleParts(title).join(QChar::LineSeparator));
    }
    return fit;
}
