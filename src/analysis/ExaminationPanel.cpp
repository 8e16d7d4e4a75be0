/*
 * Shows the lines of an examination as label and value pairs in a grid, or a single note when
 * there are none. The label widgets are created on demand, never removed, and reused across calls,
 * with surplus pairs hidden. value and isMarked search the visible pairs by their label text.
 */
#include "ExaminationPanel.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const char *kNormalStyle = "color: #1a1a1a;";
const char *kMarkedStyle = "color: #c00000; font-weight: bold;";

}  // namespace

ExaminationPanel::ExaminationPanel(QWidget *parent) : QGroupBox(QStringLiteral("最近一次体检"), parent)
{
    setObjectName(QStringLiteral("examinationPanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    empty_ = new QLabel(QString::fromUtf8(kNoExaminationText));
    empty_->setObjectName(QStringLiteral("noExaminationLabel"));
    empty_->setStyleSheet(QStringLiteral("color: #666666;"));
    layout->addWidget(empty_);
    grid_ = new QGridLayout;
    grid_->setHorizontalSpacing(10);
    grid_->setVerticalSpacing(3);
    grid_->setColumnStretch(1, 1);
    layout->addLayout(grid_);
    // Starts the panel in the state that ExaminationLines gives for no examination.
    setExamination(std::nullopt);
}

void ExaminationPanel::setExamination(const std::optional<ExaminationRecord> &examination)
{
    const QList<ExaminationLine> lines = ExaminationLines(examination);
    // Grows both lists in step; the current count is the grid row of the new pair.
    while (labels_.size() < lines.size()) {
        auto *label = new QLabel;
        auto *value = new QLabel;
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid_->addWidget(label, int(labels_.size()), 0);
        grid_->addWidget(value, int(values_.size()), 1);
        labels_ << label;
        values_ << value;
    }
    for (qsizetype i = 0; i < labels_.size(); ++i) {
        const bool used = i < lines.size();
        labels_[i]->setVisible(used);
        values_[i]->setVisible(used);
        if (!used)
            continue;
        labels_[i]->setText(lines[i].label + QStringLiteral("："));
        values_[i]->setText(lines[i].value.isEmpty() ? QStringLiteral("—") : lines[i].value);
        // isMarked reads the marked property; the style sheet only colours the value.
        values_[i]->setProperty("marked", lines[i].worrying);
        values_[i]->setStyleSheet(QString::fromUtf8(lines[i].worrying ? kMarkedStyle : kNormalStyle));
    }
    empty_->setVisible(lines.isEmpty());
}

QString ExaminationPanel::value(const QString &label) const
{
    for (qsizetype i = 0; i < labels_.size(); ++i)
        if (labels_[i]->isVisibleTo(this) && labels_[i]->text() == label + QStringLiteral("："))
            return values_[i]->text();
    return {};
}

bool ExaminationPanel::isMarked(const QString &label) const
{
    for (qsizetype i = 0; i < labels_.size(); ++i)
        if (labels_[i]->isVisibleTo(this) && labels_[i]->text() == label + QStringLiteral("："))
            return values_[i]->property("marked").toBool();
    return false;
}
