#pragma once
// The panel "最近一次体检" of the individual analysis: the lines of the child's latest
// examination (LatestExamination.h), worrying values in red, or "暂无体检记录".
#include "LatestExamination.h"

#include <QGroupBox>

class QGridLayout;
class QLabel;

class ExaminationPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit ExaminationPanel(QWidget *parent = nullptr);

    void setExamination(const std::optional<ExaminationRecord> &examination);

    // The value shown for a label ("身高别体重"), empty when absent; whether it is marked.
    QString value(const QString &label) const;
    bool isMarked(const QString &label) const;
    QLabel *emptyLabel() const { return empty_; }

private:
    QGridLayout *grid_;
    QLabel *empty_;
    QList<QLabel *> labels_, values_;
};
