#pragma once
// Widths of the columns of a printed list. Each column is as wide as its widest value and
// its title at the chosen type size, so a number or a short value never breaks over two
// lines; a grid too wide for the page prints at a smaller size. Only long texts (names)
// and the unit part of a title, "(mg)" in "钙(mg)", may wrap.
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

struct PrintedColumn {
    QString title;
    QStringList values;  // the texts the column prints
};

struct PrintedColumnFit {
    qreal pointSize = 0;  // body size; titles print bold at the same size
    QList<qreal> widths;  // per column, whole layout pixels, cell padding and borders included
    QStringList titles;   // the titles as they print: a line break before the unit where the
                          // column is narrower than the whole title
    bool fits = true;     // false when even the smallest size leaves the columns wider than the page
};

struct PrintedColumnStyle {
    QFont body;               // the face; its size is chosen here
    qreal largestPt = 9;      // tried first
    qreal smallestPt = 5;     // never smaller
    qreal cellOverhead = 0;   // padding and borders of a cell, whole layout pixels
};

// Whether a value must stay on one line wherever it is printed: numbers, dates, times.
bool KeepsOnOneLine(const QString &text);

// The widths for the available width (layout pixels): the largest size from
// style.largestPt down at which every column gets its one-line width; titles wrap at their
// unit before the size is reduced, and the room left over goes to the columns that wrap.
PrintedColumnFit FitPrintedColumns(const QList<PrintedColumn> &columns, const PrintedColumnStyle &style,
                                   qreal available);

// The width the columns need with every title and value on one line at the given size.
qreal OneLineWidth(const QList<PrintedColumn> &columns, const PrintedColumnStyle &style, qreal pointSize);
