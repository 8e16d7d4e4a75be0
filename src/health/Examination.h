#pragma once
// One examination of TGFY, the child it belongs to, the fields of the detail page (measurements
// with their labels, formats and typing ranges, the clinical findings with their choice lists),
// and reading and writing the row.
#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Database;

// The child shown beside an examination.
struct ChildSummary {
    QString number, name, className, sex;
    QDate birthDate;
    QString father, mother, address, phone;
    QByteArray photo;  // JPEG bytes or empty
};

struct ExaminationRecord {
    qint64 id = 0;  // 0: never stored
    QString number;
    QDate date;     // TJRQ
    std::optional<double> tz, sg, zg, xw, tw, qz, xss, ys, qc, zysl, yysl;
    QHash<QString, QString> findings;  // MS ... JKXJ by column
    QString bz, tjdw;
    // Written by the grading only.
    QString sgpj, tzpj, nlsg, nltz, sgtz, xszpj, age;
    std::optional<double> zNlsg, zNltz, zSgtz;
};

// A measurement of the detail page.
struct MeasurementField {
    QString column;  // TGFY column
    QString label;   // "体重(kg)："
    int decimals;    // shown and typed with this many decimals (0: a whole number)
    double minimum, maximum;
    std::optional<double> ExaminationRecord::*member;
};
// TZ, SG, ZG, XW, TW, QZ, XSS, YS, QC, ZYSL, YYSL in the order of the detail page.
const QList<MeasurementField> &MeasurementFields();
// The label of a measurement column ("TZ" -> "体重(kg)：").
QString MeasurementLabel(const QString &column);

// A finding chosen from a fixed list; the first entry is a new examination's default, an empty
// entry lets the operator clear the finding.
struct FindingList {
    QString column;
    QString label;
    QStringList entries;
};
// MS ... JKXJ in the order of the detail page.
const QList<FindingList> &FindingLists();

// The grade fields of the panel "体检评价" with their labels ("1.身高" ...), and the z-score
// labels of the same panel.
struct LabelledValue {
    QString label;
    QString value;
};
QList<LabelledValue> GradePanel(const ExaminationRecord &record);
QList<LabelledValue> ZScorePanel(const ExaminationRecord &record);
// A z-score as shown: two decimals with its sign ("+1.25", "-0.40"), empty when missing.
QString ZScoreText(std::optional<double> z);
// A measurement as shown by its field's decimals; empty when missing.
QString MeasurementText(const QString &column, std::optional<double> value);

// The child of a number: "select * from StudentInfo where 编号=?"; nothing when there is none.
// A database failure stops with "打开数据库出错!".
std::optional<ChildSummary> LoadChildSummary(Database &db, const QString &number);

// The examination of an id; nothing when it is gone. A failure stops with "体检信息显示出错！".
std::optional<ExaminationRecord> LoadExamination(Database &db, qint64 id);
// Inserts (id 0) or updates the row with every field of the record; answers the row's id.
// Throws DbError.
qint64 StoreExamination(Database &db, const ExaminationRecord &record);
// The TGFY columns StoreExamination writes, in order.
const QStringList &ExaminationColumns();
