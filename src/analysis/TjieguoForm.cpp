/*
 * Builds the nutrient evaluation dialog once and refills the same widgets for each nutrient shown.
 * The constructor lays out a coloured title, a form of value labels with unit labels beside
 * content and standard, a read-only advice box, a missing-data note that starts hidden, and a
 * close button that accepts the dialog. fill renders one figure of a computation through the
 * shared text helpers of Verdict, so the window and the reports show the same texts. showFor runs
 * fill and then brings the window to the front, and nutrient_ keeps the last index filled.
 */
#include "TjieguoForm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TjieguoForm::TjieguoForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("营养素评价"));
    setWindowModality(Qt::ApplicationModal);

    auto *title = new QLabel(QStringLiteral("营养素评价"), this);
    QFont titleFont = title->font();
    // The size is scaled from the inherited font, so a 9 pt default title becomes 13.5 pt.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color: #d32f2f;"));

    // Each value label can be selected with the mouse so its number can be copied, and its minimum
    // width of 120 keeps the column from collapsing while it is still empty.
    auto makeValue = [this] {
        auto *label = new QLabel(this);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setMinimumWidth(120);
        return label;
    };
    name_ = makeValue();
    content_ = makeValue();
    standard_ = makeValue();
    ratio_ = makeValue();
    // Only the nutrient name is bold; the font is copied from name_ before any change.
    QFont valueFont = name_->font();
    valueFont.setBold(true);
    name_->setFont(valueFont);

    auto *figures = new QFormLayout;
    figures->setLabelAlignment(Qt::AlignRight);
    figures->setHorizontalSpacing(12);
    figures->addRow(QStringLiteral("营养素名称："), name_);
    // The unit stands beside the number in its own label.
    auto withUnit = [this](QLabel *value, QLabel *&unit) {
        auto *row = new QHBoxLayout;
        row->setSpacing(5);
        // unit is a reference to the member pointer, so this assignment sets contentUnit_ and
        // standardUnit_, which fill writes to later.
        unit = new QLabel(this);
        unit->setStyleSheet(QStringLiteral("color: #666666;"));
        // The 120-pixel minimum set by makeValue is dropped here, so the unit sits right after the
        // number instead of after a gap.
        value->setMinimumWidth(0);
        row->addWidget(value);
        row->addWidget(unit);
        // The stretch keeps the number and its unit together at the left edge of the row.
        row->addStretch();
        return row;
    };
    figures->addRow(QStringLiteral("含量："), withUnit(content_, contentUnit_));
    figures->addRow(QStringLiteral("标准："), withUnit(standard_, standardUnit_));
    figures->addRow(QStringLiteral("比值："), ratio_);

    advice_ = new QPlainTextEdit(this);
    advice_->setReadOnly(true);
    advice_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    advice_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Two limits keep the advice box between 72 and 96 pixels high; longer advice wraps to the
    // widget width and scrolls vertically.
    advice_->setMinimumHeight(72);
    advice_->setMaximumHeight(96);

    missing_ = new QLabel(this);
    missing_->setStyleSheet(QStringLiteral("color: #b26a00;"));
    missing_->setWordWrap(true);
    // Stays hidden until fill finds foods without a value for the nutrient.
    missing_->hide();

    close_ = new QPushButton(QStringLiteral("关闭"), this);
    close_->setDefault(true);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close_);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(title);
    layout->addSpacing(6);
    layout->addLayout(figures);
    layout->addWidget(advice_);
    layout->addWidget(missing_);
    layout->addLayout(buttons);
    // The width is fixed at 360, and the height comes from the layout's size hint, so the first
    // layout fits without empty space.
    resize(360, sizeHint().height());
}

void TjieguoForm::fill(const NutrientEvaluation &evaluation, int nutrient)
{
    nutrient_ = nutrient;
    // nutrient must be a valid index into the fourteen figures, because operator[] indexes the
    // std::array directly.
    const NutrientFigure &figure = evaluation[nutrient];
    name_->setText(NutrientAt(nutrient).evaluationName);
    content_->setText(ContentText(figure));
    standard_->setText(StandardText(figure));
    ratio_->setText(RatioText(figure));
    contentUnit_->setText(NutrientAt(nutrient).unit);
    // Without a standard the unit is blanked, so the "—" mark stands alone.
    standardUnit_->setText(figure.hasStandard() ? NutrientAt(nutrient).unit : QString());
    advice_->clear();
    // VerdictOf gives empty advice at level None and when the nutrient is not judged, which leaves
    // the box empty.
    advice_->setPlainText(VerdictOf(nutrient, figure).advice);
    missing_->setText(MissingValuesText(figure.foodsWithoutValue));
    // MissingValuesText is empty for 0, so the label is hidden then; for 3 foods it is shown with
    // that count.
    missing_->setVisible(figure.foodsWithoutValue > 0);
}

void TjieguoForm::showFor(const NutrientEvaluation &evaluation, int nutrient)
{
    // fill runs before show, so the first paint already has the new nutrient's values.
    fill(evaluation, nutrient);
    show();
    // raise and activateWindow also bring forward a window that is already open for another
    // nutrient.
    raise();
    activateWindow();
}
