/*
 * Paints a fixed-size chart with one bar row per nutrient that has hasBar set. Every position
 * comes from a single Geometry computed from the current font and from whichever title, subtitle,
 * note and close button are present. Each bar's length, caption and colour come from VerdictOf on
 * the stored evaluation, with neutral values before setEvaluation and after clear. The setters
 * recompute the geometry, reposition the close button and repaint. Mouse tracking lets the cursor
 * mark clickable rows, and a left click on a row emits barClicked and then refills the lazily
 * created TjieguoForm.
 */
#include "NutrientBarChart.h"

#include "TjieguoForm.h"
#include "VerdictColours.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace {

// These are the outer margin, the vertical pitch of one bar row, and the gap between the labels
// and the bar area or caption.
constexpr int kMargin = 10;
constexpr int kRowPitch = 23;
constexpr int kGap = 8;

// The row count is the number of nutrients with hasBar, which sets the height of the bar block.
int ShownBarCount()
{
    return int(std::count_if(Nutrients().begin(), Nutrients().end(), [](const Nutrient &n) { return n.hasBar; }));
}

QFont Scaled(QFont font, double factor, bool bold)
{
    font.setPointSizeF(font.pointSizeF() * factor);
    font.setBold(bold);
    return font;
}

}  // namespace

NutrientBarChart::NutrientBarChart(QWidget *parent)
    : QWidget(parent), title_(QStringLiteral("食谱营养素含量与RNA")), subtitle_(QStringLiteral("标准比较图"))
{
    // Mouse tracking delivers move events without a pressed button, so the cursor can change over
    // the rows.
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    close_ = new QPushButton(QStringLiteral("关闭"), this);
    close_->hide();
    connect(close_, &QPushButton::clicked, this, &NutrientBarChart::closeClicked);
    // A fixed policy keeps the widget at its sizeHint, which geometry recomputes from the
    // headings, note and button.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void NutrientBarChart::setTitle(const QString &title)
{
    title_ = title;
    // A heading line changes the height, so the layout is told and the close button is moved down
    // or up.
    updateGeometry();
    placeCloseButton();
    update();
}

void NutrientBarChart::setSubtitle(const QString &subtitle)
{
    subtitle_ = subtitle;
    updateGeometry();
    placeCloseButton();
    update();
}

void NutrientBarChart::setNote(const QString &note)
{
    note_ = note;
    updateGeometry();
    placeCloseButton();
    update();
}

void NutrientBarChart::setCloseButtonVisible(bool visible)
{
    // Visibility feeds geometry through isHidden, so the height must be recomputed afterwards.
    close_->setVisible(visible);
    updateGeometry();
    placeCloseButton();
    update();
}

void NutrientBarChart::setEvaluation(const NutrientEvaluation &evaluation)
{
    evaluation_ = evaluation;
    hasEvaluation_ = true;
    update();
}

void NutrientBarChart::clear()
{
    evaluation_ = NutrientEvaluation();
    hasEvaluation_ = false;
    update();
}

int NutrientBarChart::barLength(int nutrient) const
{
    if (!hasEvaluation_)
        return 0;
    const NutrientVerdict v = VerdictOf(nutrient, evaluation_[nutrient]);
    // The length is D × 100 pixels, clamped to the bar area. For example, D 0.856 gives 86 pixels,
    // and D 2.5 gives 250, which is limited to 200.
    return std::clamp(int(std::lround(v.shown * 100.0)), 0, kBarAreaWidth);
}

QString NutrientBarChart::caption(int nutrient) const
{
    // Before any computation every caption reads "0.00".
    if (!hasEvaluation_)
        return TwoDecimals(0);
    return VerdictOf(nutrient, evaluation_[nutrient]).shownText;
}

QColor NutrientBarChart::barColour(int nutrient) const
{
    if (!hasEvaluation_)
        return VerdictColour(VerdictLevel::None);
    return VerdictColour(VerdictOf(nutrient, evaluation_[nutrient]).level);
}

int NutrientBarChart::rowOf(int nutrient) const
{
    // A nutrient without a bar has no row, so rowOf returns -1 and painting and hit tests skip it.
    if (!NutrientAt(nutrient).hasBar)
        return -1;
    int row = 0;
    // The row is the number of shown nutrients before this one, so each hidden nutrient before n
    // moves it up by one.
    for (int i = 0; i < nutrient; ++i)
        row += NutrientAt(i).hasBar ? 1 : 0;
    return row;
}

// The vertical stack is: margin, title plus 2, subtitle plus 4, the scale line, the bar rows, the
// note plus 6, the button plus 4, and the margin. paintEvent repeats the heading part of this, so
// the two must change together.
NutrientBarChart::Geometry NutrientBarChart::geometry() const
{
    Geometry g{};
    const QFontMetrics fm(font());
    const QFontMetrics titleFm(Scaled(font(), 1.25, true));
    const QFontMetrics subFm(Scaled(font(), 1.0, true));
    g.left = kMargin;
    g.labelWidth = 0;
    for (const Nutrient &n : Nutrients())
        if (n.hasBar)
            g.labelWidth = std::max(g.labelWidth, fm.horizontalAdvance(n.barLabel));
    g.barLeft = g.left + g.labelWidth + kGap;
    // The caption column is sized for "0.00" plus the gap and 4 pixels of space after the bar.
    g.captionWidth = fm.horizontalAdvance(QStringLiteral("0.00")) + kGap + 4;
    int y = kMargin;
    if (!title_.isEmpty())
        y += titleFm.height() + 2;
    if (!subtitle_.isEmpty())
        y += subFm.height() + 4;
    g.scaleTop = y;
    // Below the scale text there are 6 pixels, where the tick marks are drawn just above rowsTop.
    g.rowsTop = g.scaleTop + fm.height() + 6;
    g.rowPitch = kRowPitch;
    g.rowsBottom = g.rowsTop + ShownBarCount() * g.rowPitch;
    y = g.rowsBottom + 6;
    g.noteTop = y;
    if (!note_.isEmpty())
        y += fm.height() + 6;
    g.buttonTop = y;
    if (!close_->isHidden())
        y += close_->sizeHint().height() + 4;
    g.height = y + kMargin;
    // The "200%" label is centred on the right end of the bar area, so half of its width extends
    // past that end.
    const int scaleRight = g.barLeft + kBarAreaWidth + fm.horizontalAdvance(QStringLiteral("200%")) / 2;
    // The width is the widest of the bars with their captions, the scale, the title and the note.
    g.width = std::max({g.barLeft + kBarAreaWidth + g.captionWidth, scaleRight, g.left + titleFm.horizontalAdvance(title_),
                        g.left + fm.horizontalAdvance(note_)}) +
              kMargin;
    return g;
}

QRect NutrientBarChart::barArea(int nutrient) const
{
    const int row = rowOf(nutrient);
    if (row < 0)
        return {};
    const Geometry g = geometry();
    // The bar is centred in its row, 4 pixels down when the pitch is 23 and the bar 15.
    const int top = g.rowsTop + row * g.rowPitch + (g.rowPitch - kBarHeight) / 2;
    return QRect(g.barLeft, top, kBarAreaWidth, kBarHeight);
}

int NutrientBarChart::nutrientAt(const QPoint &point) const
{
    const Geometry g = geometry();
    // The hit area runs from the labels to the end of the caption column. Its bottom edge is
    // exclusive, so a point on rowsBottom hits nothing.
    if (point.y() < g.rowsTop || point.y() >= g.rowsBottom || point.x() < g.left ||
        point.x() > g.barLeft + kBarAreaWidth + g.captionWidth)
        return -1;
    // The row is found by integer division, and then the nutrient holding that row is looked up.
    const int row = (point.y() - g.rowsTop) / g.rowPitch;
    for (int n = 0; n < kNutrientCount; ++n)
        if (rowOf(n) == row)
            return n;
    return -1;
}

QSize NutrientBarChart::sizeHint() const
{
    const Geometry g = geometry();
    return {g.width, g.height};
}

void NutrientBarChart::placeCloseButton()
{
    const Geometry g = geometry();
    const QSize s = close_->sizeHint();
    // The button is right-aligned to the current width rather than the hinted width, which is why
    // resizes re-place it.
    close_->setGeometry(width() - kMargin - s.width(), g.buttonTop, s.width(), s.height());
}

void NutrientBarChart::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeCloseButton();
}

void NutrientBarChart::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A font change alters every metric in geometry, so the layout and the button position are
    // refreshed.
    if (event->type() == QEvent::FontChange) {
        updateGeometry();
        placeCloseButton();
    }
}

void NutrientBarChart::paintEvent(QPaintEvent *)
{
    const Geometry g = geometry();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QFontMetrics fm(font());
    // The headings use the same offsets as geometry, so the scale drawn at g.scaleTop lands just
    // under them.
    int y = kMargin;

    if (!title_.isEmpty()) {
        const QFont f = Scaled(font(), 1.25, true);
        p.setFont(f);
        p.setPen(QColor(0x1a, 0x3a, 0x6b));
        const int h = QFontMetrics(f).height();
        p.drawText(QRect(0, y, width(), h), Qt::AlignHCenter | Qt::AlignVCenter, title_);
        y += h + 2;
    }
    if (!subtitle_.isEmpty()) {
        const QFont f = Scaled(font(), 1.0, true);
        p.setFont(f);
        p.setPen(QColor(0x44, 0x44, 0x44));
        const int h = QFontMetrics(f).height();
        p.drawText(QRect(0, y, width(), h), Qt::AlignHCenter | Qt::AlignVCenter, subtitle_);
    }
    p.setFont(font());

    // Scale: 0 % … 200 % over the bar area.
    p.setPen(QColor(0x33, 0x33, 0x33));
    // Five steps place the labels 0 % to 200 % every 50 pixels, with a short tick above the rows
    // at each.
    for (int step = 0; step <= 4; ++step) {
        const int x = g.barLeft + step * kBarAreaWidth / 4;
        const QString text = QStringLiteral("%1%").arg(step * 50);
        const int w = fm.horizontalAdvance(text);
        // The text box is centred on the tick, 2 pixels wider than the text.
        p.drawText(QRect(x - w / 2 - 1, g.scaleTop, w + 2, fm.height()), Qt::AlignCenter, text);
        p.drawLine(x, g.rowsTop - 4, x, g.rowsTop - 1);
    }
    p.setPen(QColor(0x88, 0x88, 0x88));
    // The top axis runs along the bar area, and the left axis runs down through all rows.
    p.drawLine(g.barLeft, g.rowsTop - 1, g.barLeft + kBarAreaWidth, g.rowsTop - 1);
    p.drawLine(g.barLeft, g.rowsTop - 1, g.barLeft, g.rowsBottom);

    // Bars with their labels and captions.
    for (int n = 0; n < kNutrientCount; ++n) {
        const int row = rowOf(n);
        if (row < 0)
            continue;
        const int rowTop = g.rowsTop + row * g.rowPitch;
        const QRect area = barArea(n);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(QRect(g.left, rowTop, g.labelWidth, g.rowPitch), Qt::AlignRight | Qt::AlignVCenter,
                   NutrientAt(n).barLabel);
        const int length = barLength(n);
        // A zero length draws no bar, but the caption is still drawn.
        if (length > 0) {
            const QColor colour = barColour(n);
            // The bar starts one pixel right of the left axis so the axis line stays visible.
            const QRect bar(area.left() + 1, area.top(), length, kBarHeight);
            QLinearGradient fill(bar.topLeft(), bar.bottomLeft());
            fill.setColorAt(0, colour.lighter(125));
            fill.setColorAt(1, colour);
            p.fillRect(bar, fill);
            p.setPen(colour.darker(130));
            // The outline is shrunk by one pixel so it stays inside the filled rectangle.
            p.drawRect(bar.adjusted(0, 0, -1, -1));
        }
        p.setPen(palette().color(QPalette::WindowText));
        // The caption follows the end of the bar, so a 86 pixel bar puts it at area.left() + 91.
        const int captionLeft = area.left() + 1 + length + 4;
        p.drawText(QRect(captionLeft, rowTop, g.captionWidth, g.rowPitch), Qt::AlignLeft | Qt::AlignVCenter,
                   caption(n));
    }

    // Dotted red lines at 50 %, 100 % and 150 %, over the bars.
    QPen dotted(QColor(0xe0, 0x20, 0x20));
    dotted.setStyle(Qt::DotLine);
    p.setPen(dotted);
    // The reference lines are drawn after the bars so they appear on top of them.
    for (int step = 1; step <= 3; ++step) {
        const int x = g.barLeft + step * kBarAreaWidth / 4;
        p.drawLine(x, g.rowsTop, x, g.rowsBottom);
    }

    if (!note_.isEmpty()) {
        p.setPen(QColor(0xd3, 0x2f, 0x2f));
        p.drawText(QRect(g.left, g.noteTop, width() - 2 * g.left, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   note_);
    }
}

void NutrientBarChart::mousePressEvent(QMouseEvent *event)
{
    // Without an evaluation, or for buttons other than the left one, the click passes to QWidget.
    if (event->button() != Qt::LeftButton || !hasEvaluation_) {
        QWidget::mousePressEvent(event);
        return;
    }
    const int n = nutrientAt(event->position().toPoint());
    if (n < 0) {
        QWidget::mousePressEvent(event);
        return;
    }
    emit barClicked(n);
    // The signal is emitted before the window is shown with the same evaluation and nutrient.
    evaluationWindow()->showFor(evaluation_, n);
}

void NutrientBarChart::mouseMoveEvent(QMouseEvent *event)
{
    // The hand cursor appears only over a row while an evaluation is shown, matching the clicks
    // that open the window.
    const bool overBar = hasEvaluation_ && nutrientAt(event->position().toPoint()) >= 0;
    setCursor(overBar ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

TjieguoForm *NutrientBarChart::evaluationWindow()
{
    // The window is created once with the chart as its parent and is reused for later clicks.
    if (!window_)
        window_ = new TjieguoForm(this);
    return window_;
}
