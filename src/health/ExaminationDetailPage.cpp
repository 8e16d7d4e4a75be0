/*
 * Builds the examination detail page: read-only child fields and photo, editable date, unit,
 * measurement, finding and remark controls, and a read-only grade panel, all under one tool bar
 * row. The measurement and finding controls are created from MeasurementFields() and
 * FindingLists() and kept in hashes by column. showExamination fills them by walking the same
 * lists, and typedRecord reads them back the same way. The editable controls are handed to
 * DetailToolBar, whose stateChanged signal turns the chart and print buttons on only while
 * browsing. The date 1900-01-01 stands for "no date" in both directions.
 */
#include "ExaminationDetailPage.h"

#include "GrowthGrading.h"
#include "children/ChildPhoto.h"
#include "children/StudentFields.h"
#include "data/NumberText.h"
#include "output/DetailToolBar.h"
#include "output/NumberField.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// This is the date edit's minimum, so it shows as the blank special text. showExamination writes
// it for an invalid date, and typedRecord turns it back into an invalid QDate.
const QDate kNoDate(1900, 1, 1);  // shown blank: no examination
const QSize kPhotoBox(120, 150);
// These give the columns per grid row. For example, the sixth measurement (at = 5) lands in row 1
// + 5 / 4 = 2 and column 5 % 4 = 1, which is grid columns 2 and 3.
const int kFindingsPerRow = 5;
const int kMeasurementsPerRow = 4;

// The number grammar, and a measurement's own rule: whole numbers without a point, nothing above
// the field's maximum.
class MeasurementValidator : public NumberValidator {
public:
    MeasurementValidator(const MeasurementField &field, QObject *parent)
        : NumberValidator(parent), decimals_(field.decimals), maximum_(field.maximum)
    {
    }
    // The base grammar decides first, and its Intermediate or Acceptable result passes through
    // unless this field's rules reject it. With decimals 0 and maximum 30: "12" passes, "12." is
    // Invalid and "31" is Invalid.
    State validate(QString &input, int &position) const override
    {
        const State state = NumberValidator::validate(input, position);
        if (state == Invalid)
            return Invalid;
        if (decimals_ == 0 && input.contains(u'.'))
            return Invalid;
        // Input that ParseNumber cannot turn into a value, such as a half-typed number, skips the
        // maximum check and keeps the base state.
        if (const auto v = ParseNumber(input); v && *v > maximum_)
            return Invalid;
        return state;
    }

private:
    int decimals_;
    double maximum_;
};

// Child fields are shown only; they look read-only like the examination's while browsing.
QLineEdit *childField(const char *objectName, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromUtf8(objectName));
    e->setReadOnly(true);
    // With ClickFocus, Tab moves past these fields, so the tab order runs only through the
    // examination's controls.
    e->setFocusPolicy(Qt::ClickFocus);
    e->setStyleSheet(QStringLiteral("QLineEdit { background-color: #f0f0f0; color: #202020; }"));
    return e;
}

QLabel *valueBox(const QString &objectName, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(objectName);
    l->setFrameShape(QFrame::StyledPanel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(72);
    l->setStyleSheet(QStringLiteral("QLabel { background: white; color: #0000a0; padding: 1px 4px; }"));
    return l;
}

// For example, column "TZ" with suffix "Edit" gives "tzEdit", which is the object name pattern the
// header lists.
QString objectNameOf(const QString &column, const char *suffix)
{
    return column.toLower() + QString::fromLatin1(suffix);
}

QPushButton *pageButton(const char *text, const char *objectName, QWidget *parent)
{
    auto *b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromUtf8(objectName));
    return b;
}

}  // namespace

ExaminationDetailPage::ExaminationDetailPage(QWidget *parent) : QWidget(parent)
{
    tools_ = new DetailToolBar(this);
    tools_->modifyButton()->setText(QStringLiteral("编辑"));
    // It is hidden because the page adds its own back_ button at the end of the tool row.
    tools_->returnButton()->hide();  // the page's own 返回 stands beside 打印体检表

    weightChart_ = pageButton("体重生长发育评价", "weightChartButton", this);
    heightChart_ = pageButton("身高生长发育评价", "heightChartButton", this);
    printForm_ = pageButton("打印体检表", "printFormButton", this);
    back_ = pageButton("返回", "pageBackButton", this);

    // The child.
    number_ = childField("numberEdit", this);
    name_ = childField("childNameEdit", this);
    class_ = childField("childClassEdit", this);
    sex_ = childField("childSexEdit", this);
    birth_ = childField("birthDateEdit", this);
    father_ = childField("fatherEdit", this);
    mother_ = childField("motherEdit", this);
    address_ = childField("addressEdit", this);
    phone_ = childField("phoneEdit", this);
    photo_ = new QLabel(this);
    photo_->setObjectName(QStringLiteral("photoBox"));
    photo_->setFixedSize(kPhotoBox);
    photo_->setFrameShape(QFrame::Box);
    photo_->setAlignment(Qt::AlignCenter);

    auto *childBox = new QGroupBox(QStringLiteral("幼儿信息"), this);
    auto *childGrid = new QGridLayout(childBox);
    childGrid->setHorizontalSpacing(6);
    // Each logical column takes two grid columns, with the label at 2*column and the field at
    // 2*column+1. span widens only the field, so the address at column 0 with span 7 covers grid
    // columns 1 through 7.
    auto placeChild = [&](const char *label, QWidget *field, int row, int column, int span = 1) {
        childGrid->addWidget(new QLabel(QString::fromUtf8(label), childBox), row, column * 2,
                             Qt::AlignRight | Qt::AlignVCenter);
        childGrid->addWidget(field, row, column * 2 + 1, 1, span);
    };
    placeChild("编 号:", number_, 0, 0);
    placeChild("幼儿姓名：", name_, 0, 1);
    placeChild("班级类别：", class_, 0, 2);
    placeChild("性别：", sex_, 0, 3);
    placeChild("出生年月：", birth_, 1, 0);
    placeChild("父亲姓名：", father_, 1, 1);
    placeChild("母亲姓名：", mother_, 1, 2);
    placeChild("联系电话", phone_, 1, 3);
    placeChild("家庭住址：", address_, 2, 0, 7);
    // Only the field columns 1, 3, 5 and 7 stretch, so the labels keep their natural width.
    for (int c = 1; c < 8; c += 2)
        childGrid->setColumnStretch(c, 1);

    // The measurements.
    date_ = new QDateEdit(this);
    date_->setObjectName(QStringLiteral("dateEdit"));
    date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    date_->setCalendarPopup(true);
    date_->setMinimumDate(kNoDate);
    // QDateEdit shows the special value text when the date equals the minimum, so kNoDate appears
    // as a blank.
    date_->setSpecialValueText(QStringLiteral(" "));
    tjdw_ = new QLineEdit(this);
    tjdw_->setObjectName(QStringLiteral("tjdwEdit"));
    tjdw_->setMaxLength(100);

    auto *measureBox = new QGroupBox(QStringLiteral("体格测量"), this);
    auto *measureGrid = new QGridLayout(measureBox);
    measureGrid->setHorizontalSpacing(6);
    auto placeMeasure = [&](const QString &label, QWidget *field, int row, int column, int span = 1) {
        measureGrid->addWidget(new QLabel(label, measureBox), row, column * 2, Qt::AlignRight | Qt::AlignVCenter);
        measureGrid->addWidget(field, row, column * 2 + 1, 1, span);
    };
    placeMeasure(QStringLiteral("体检日期："), date_, 0, 0);
    placeMeasure(QStringLiteral("体检单位"), tjdw_, 0, 1, 5);
    int at = 0;
    // The order of MeasurementFields() decides placement. Measurements start at grid row 1,
    // beneath the date and unit row.
    for (const MeasurementField &f : MeasurementFields()) {
        auto *e = new QLineEdit(measureBox);
        e->setObjectName(objectNameOf(f.column, "Edit"));
        MakeNumberField(e);
        // The validator is parented to its edit, so it is deleted with the edit. It also receives
        // the field's decimals and maximum.
        e->setValidator(new MeasurementValidator(f, e));
        e->setMaxLength(8);
        measurements_.insert(f.column, e);
        placeMeasure(f.label, e, 1 + at / kMeasurementsPerRow, at % kMeasurementsPerRow);
        ++at;
    }
    for (int c = 1; c < 2 * kMeasurementsPerRow; c += 2)
        measureGrid->setColumnStretch(c, 1);

    // The findings.
    auto *findingBox = new QGroupBox(QStringLiteral("临床检查"), this);
    auto *findingGrid = new QGridLayout(findingBox);
    findingGrid->setHorizontalSpacing(6);
    at = 0;
    for (const FindingList &f : FindingLists()) {
        auto *box = new QComboBox(findingBox);
        box->setObjectName(objectNameOf(f.column, "Box"));
        box->addItems(f.entries);
        findings_.insert(f.column, box);
        const int row = at / kFindingsPerRow, column = at % kFindingsPerRow;
        findingGrid->addWidget(new QLabel(f.label, findingBox), row, column * 2, Qt::AlignRight | Qt::AlignVCenter);
        findingGrid->addWidget(box, row, column * 2 + 1);
        ++at;
    }
    for (int c = 1; c < 2 * kFindingsPerRow; c += 2)
        findingGrid->setColumnStretch(c, 1);

    bz_ = new QPlainTextEdit(this);
    bz_->setObjectName(QStringLiteral("bzEdit"));
    bz_->setTabChangesFocus(true);
    // The height is fixed to four text lines plus 12 pixels, whatever the font.
    bz_->setFixedHeight(bz_->fontMetrics().lineSpacing() * 4 + 12);
    auto *remarksRow = new QHBoxLayout;
    remarksRow->addWidget(new QLabel(QStringLiteral("备  注"), this), 0, Qt::AlignTop);
    remarksRow->addWidget(bz_, 1);

    // The grades.
    auto *gradeBox = new QGroupBox(QStringLiteral("体检评价"), this);
    auto *gradeGrid = new QGridLayout(gradeBox);
    gradeGrid->setVerticalSpacing(6);
    int row = 0;
    // The panel is built from a default record only to get the labels and their count.
    // showExamination later writes grades_[i] by the same index, so GradePanel must return the
    // same number of entries for every record. ZScorePanel below works the same way.
    const QList<LabelledValue> gradeLabels = GradePanel(ExaminationRecord());
    for (int i = 0; i < gradeLabels.size(); ++i) {
        QLabel *v = valueBox(QStringLiteral("grade%1").arg(i + 1), gradeBox);
        grades_ << v;
        gradeGrid->addWidget(new QLabel(gradeLabels[i].label, gradeBox), row, 0);
        gradeGrid->addWidget(v, row++, 1);
    }
    const QList<LabelledValue> zLabels = ZScorePanel(ExaminationRecord());
    for (int i = 0; i < zLabels.size(); ++i) {
        QLabel *v = valueBox(QStringLiteral("z%1").arg(i + 1), gradeBox);
        zScores_ << v;
        gradeGrid->addWidget(new QLabel(zLabels[i].label, gradeBox), row, 0);
        gradeGrid->addWidget(v, row++, 1);
    }
    age_ = valueBox(QStringLiteral("ageValue"), gradeBox);
    gradeGrid->addWidget(new QLabel(QStringLiteral("评价年龄"), gradeBox), row, 0);
    gradeGrid->addWidget(age_, row++, 1);
    auto *source = new QLabel(QStringLiteral("Z值参考标准：WHO 2006/2007"), gradeBox);
    source->setStyleSheet(QStringLiteral("color: #606060;"));
    gradeGrid->addWidget(source, row++, 0, 1, 2);
    gradeGrid->setColumnStretch(1, 1);

    // The tool bar receives only the examination's own controls. The child fields and the grade
    // value boxes are not handed over.
    QList<QWidget *> fields{date_, tjdw_, bz_};
    // QHash iteration order is unspecified, so these controls are added in hash order, not in grid
    // order.
    for (QLineEdit *e : std::as_const(measurements_))
        fields << e;
    for (QComboBox *b : std::as_const(findings_))
        fields << b;
    tools_->addFields(fields);
    // The private stateChanged() runs after every tool bar state change.
    connect(tools_, &DetailToolBar::stateChanged, this, [this] { stateChanged(); });

    auto *toolsRow = new QHBoxLayout;
    toolsRow->addWidget(tools_);
    toolsRow->addStretch();
    for (QPushButton *b : {weightChart_, heightChart_, printForm_, back_})
        toolsRow->addWidget(b);

    auto *left = new QVBoxLayout;
    left->addWidget(childBox);
    left->addWidget(measureBox);
    left->addWidget(findingBox);
    left->addLayout(remarksRow);
    left->addStretch();

    auto *right = new QVBoxLayout;
    right->addWidget(photo_, 0, Qt::AlignHCenter);
    right->addWidget(gradeBox);
    right->addStretch();

    auto *body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(right);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(toolsRow);
    layout->addLayout(body, 1);
}

// The printing and chart buttons show a stored examination, never one being edited.
void ExaminationDetailPage::stateChanged()
{
    // Chart and print buttons follow the tool bar state. back_ stays enabled in every state.
    const bool browsing = !IsEditing(tools_->state());
    for (QPushButton *b : {weightChart_, heightChart_, printForm_})
        b->setEnabled(browsing);
}

void ExaminationDetailPage::showExamination(const ChildSummary &child, const ExaminationRecord &r)
{
    // An examination that has no number yet, such as one just started, shows the child's number
    // instead.
    number_->setText(r.number.isEmpty() ? child.number : r.number);
    name_->setText(child.name);
    class_->setText(child.className);
    sex_->setText(child.sex);
    birth_->setText(child.birthDate.isValid() ? child.birthDate.toString(Qt::ISODate) : QString());
    father_->setText(child.father);
    mother_->setText(child.mother);
    address_->setText(child.address);
    phone_->setText(child.phone);
    showPhoto(child.photo);

    // An invalid date is shown as the blank minimum; see kNoDate.
    date_->setDate(r.date.isValid() ? r.date : kNoDate);
    for (const MeasurementField &f : MeasurementFields())
        measurements_.value(f.column)->setText(MeasurementText(f.column, r.*f.member));
    // Each list is refilled from its entries before the stored text is selected, so the box always
    // offers the same choices for every record.
    for (const FindingList &f : FindingLists()) {
        QComboBox *box = findings_.value(f.column);
        box->clear();
        box->addItems(f.entries);
        ShowInList(box, r.findings.value(f.column));
    }
    bz_->setPlainText(r.bz);
    tjdw_->setText(r.tjdw);

    // Indexes grades_ and zScores_ by position and assumes the panels have the counts they had at
    // construction.
    const QList<LabelledValue> grades = GradePanel(r);
    for (int i = 0; i < grades.size(); ++i)
        grades_[i]->setText(grades[i].value);
    const QList<LabelledValue> z = ZScorePanel(r);
    for (int i = 0; i < z.size(); ++i)
        zScores_[i]->setText(z[i].value);
    age_->setText(AgeLabel(r.age));
}

void ExaminationDetailPage::clearChild()
{
    // Clears only the child's fields and photo; the date, measurements, findings and grades keep
    // what they show.
    for (QLineEdit *e : {number_, name_, class_, sex_, birth_, father_, mother_, address_, phone_})
        e->clear();
    photo_->clear();
}

ExaminationRecord ExaminationDetailPage::typedRecord(const ExaminationRecord &base) const
{
    ExaminationRecord r = base;
    // Turns the blank minimum date back into an invalid QDate.
    r.date = date_->date() == kNoDate ? QDate() : date_->date();
    for (const MeasurementField &f : MeasurementFields())
        r.*f.member = ParseNumber(measurements_.value(f.column)->text());
    for (const FindingList &f : FindingLists())
        r.findings.insert(f.column, findings_.value(f.column)->currentText());
    r.bz = bz_->toPlainText();
    // The unit is trimmed; the remarks are kept exactly as typed.
    r.tjdw = tjdw_->text().trimmed();
    return r;
}

void ExaminationDetailPage::focusWeight()
{
    // Assumes MeasurementFields() includes the column "TZ"; otherwise value() returns nullptr.
    QLineEdit *weight = measurements_.value(QStringLiteral("TZ"));
    weight->setFocus();
    weight->selectAll();
}

void ExaminationDetailPage::showPhoto(const QByteArray &jpeg)
{
    ShowChildPhoto(photo_, jpeg);
}
