/*
 * Describes, reads and writes TGFY examination rows. Static tables of measurement fields and
 * finding lists drive both the detail page and the column order. ExaminationColumns builds the
 * column list from these tables plus fixed grading and note columns, and StoreExamination builds
 * its values in exactly that order, so the two must change together. LoadExamination reads by
 * column name, treats missing columns as null, and uses each field's member pointer to fill the
 * record; LoadChildSummary reads a child's StudentInfo row.
 */
#include "Examination.h"

#include "data/Database.h"
#include "data/Messages.h"
#include "data/StoredValues.h"

namespace {

const char *kChildUnreadableText = "打开数据库出错!";
const char *kExaminationUnreadableText = "体检信息显示出错！";
// The engine-style text of an update that found its row gone (callers show their own stop).
const char *kExaminationGoneText = "体检记录 %1 已不存在";

// A missing value becomes a null QVariant. Integer fields (0 decimals) are rounded with halves
// away from zero, so 12.5 is stored as 13.
QVariant orNull(std::optional<double> v, bool integer)
{
    if (!v)
        return QVariant();
    return integer ? QVariant(qint64(std::llround(*v))) : QVariant(*v);
}

// Empty text is stored as null rather than as an empty string; a null value still reads back as
// empty through toString().
QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Turns UTF-8 literals into a QStringList and keeps empty entries, such as the one used to clear a
// finding.
QStringList entries(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *e : list)
        out << QString::fromUtf8(e);
    return out;
}

}  // namespace

const QList<MeasurementField> &MeasurementFields()
{
    using R = ExaminationRecord;
    // Built once on the first call. The third value is the decimals, used for display and to
    // choose integer storage; the fourth and fifth are the typing minimum and maximum. The list
    // order is also the column order.
    static const QList<MeasurementField> fields{
        {QStringLiteral("TZ"), QStringLiteral("体重(kg)："), 2, 0, 200, &R::tz},
        {QStringLiteral("SG"), QStringLiteral("身高(cm)："), 2, 0, 250, &R::sg},
        {QStringLiteral("ZG"), QStringLiteral("坐高(cm)："), 1, 0, 150, &R::zg},
        {QStringLiteral("XW"), QStringLiteral("胸围(cm)："), 1, 0, 200, &R::xw},
        {QStringLiteral("TW"), QStringLiteral("头围(cm)："), 1, 0, 100, &R::tw},
        {QStringLiteral("QZ"), QStringLiteral("脐脂(cm)："), 1, 0, 20, &R::qz},
        {QStringLiteral("XSS"), QStringLiteral("血色素(g/L)："), 0, 0, 32767, &R::xss},
        {QStringLiteral("YS"), QStringLiteral("牙数(颗)："), 0, 0, 255, &R::ys},
        {QStringLiteral("QC"), QStringLiteral("龋齿(颗)："), 0, 0, 255, &R::qc},
        {QStringLiteral("ZYSL"), QStringLiteral("左眼视力："), 1, 0, 9.9, &R::zysl},
        {QStringLiteral("YYSL"), QStringLiteral("右眼视力："), 1, 0, 9.9, &R::yysl},
    };
    return fields;
}

QString MeasurementLabel(const QString &column)
{
    // Matching ignores case, so "tz" finds "体重(kg)："; an unknown column gives an empty label.
    for (const MeasurementField &f : MeasurementFields())
        if (f.column.compare(column, Qt::CaseInsensitive) == 0)
            return f.label;
    return QString();
}

QString MeasurementText(const QString &column, std::optional<double> value)
{
    if (!value)
        return QString();
    // A known column uses its field's decimals: SG 101.456 gives "101.46" and YS 20 gives "20". An
    // unknown column falls back to QString::number's default format.
    for (const MeasurementField &f : MeasurementFields())
        if (f.column.compare(column, Qt::CaseInsensitive) == 0)
            return QString::number(*value, 'f', f.decimals);
    return QString::number(*value);
}

const QList<FindingList> &FindingLists()
{
    // Built once. The first entry of each list is the new examination's default; lists with no
    // empty entry give no way to clear the finding.
    static const QList<FindingList> lists{
        {QStringLiteral("MS"), QStringLiteral("面色："), entries({"红润", "苍白", "苍黄", "发绀"})},
        {QStringLiteral("PF"), QStringLiteral("皮肤："), entries({"正常", "多汗", "粗糙", "黄染", "皮疹", ""})},
        {QStringLiteral("MF"), QStringLiteral("毛发："), entries({"润泽", "干枯", "枕秃", ""})},
        {QStringLiteral("YY"), QStringLiteral("营养："), entries({"好", "上等", "中等", "下等"})},
        {QStringLiteral("SY"), QStringLiteral("食欲："), entries({"良好", "中等", "较差", ""})},
        {QStringLiteral("SM"), QStringLiteral("睡眠："), entries({"良好", "中等", "较差"})},
        {QStringLiteral("TL"), QStringLiteral("头颅："), entries({"正常", "头皮血肿", "头皮脂痂", "方颅", "鞍形颅", ""})},
        {QStringLiteral("QX"), QStringLiteral("前囟："), entries({"闭合", "凹陷", "膨隆", "紧张 "})},
        {QStringLiteral("EYE"), QStringLiteral("眼："), entries({"正常", "斜视", "充血", "出血", "黄染", "麦粒肿", "结膜炎"})},
        {QStringLiteral("ER"), QStringLiteral("耳："), entries({"正常", "耳廓畸形", "中耳炎", "湿疹"})},
        {QStringLiteral("BI"), QStringLiteral("鼻："), entries({"正常", "鼻塞", "流涕", "鼻衄"})},
        {QStringLiteral("YAN"), QStringLiteral("咽："), entries({"正常", "充血", "扁桃体肿大", "疱疹"})},
        {QStringLiteral("XIN"), QStringLiteral("心："), entries({"正常", "心动过速", "心动过缓", "心率不齐", "心脏杂音", ""})},
        {QStringLiteral("FEI"), QStringLiteral("肺："), entries({"正常", "呼吸急促", "干性罗音", "湿性罗音", ""})},
        {QStringLiteral("GAN"), QStringLiteral("肝："), entries({"未及", "触及", "肿大", "压痛", "质硬"})},
        {QStringLiteral("PI"), QStringLiteral("脾："), entries({"未及", "触及", "肿大", ""})},
        {QStringLiteral("LBJ"), QStringLiteral("淋巴结："), entries({"正常", "肿大", "压痛"})},
        {QStringLiteral("WSZQ"), QStringLiteral("外生殖器："), entries({"正常", "不正常", ""})},
        {QStringLiteral("GLB"), QStringLiteral("佝偻病："), entries({"无", "有", ""})},
        {QStringLiteral("JKXJ"), QStringLiteral("健康小结："), entries({"健康", "疾病", "健康/缺点", "较好", "一般", "较差", ""})},
    };
    return lists;
}

QList<LabelledValue> GradePanel(const ExaminationRecord &r)
{
    return {{QStringLiteral("1.身高"), r.sgpj},   {QStringLiteral("2.体重"), r.tzpj},
            {QStringLiteral("3.年龄别身高"), r.nlsg}, {QStringLiteral("4.年龄别体重"), r.nltz},
            {QStringLiteral("5.身高别体重"), r.sgtz}, {QStringLiteral("6.血色素"), r.xszpj}};
}

QString ZScoreText(std::optional<double> z)
{
    if (!z)
        return QString();
    // Negative zero compares equal to 0 and is replaced by a plain 0.0. So -0.0 shows "0.00",
    // 1.254 shows "+1.25", and -0.4 shows "-0.40", with the minus sign coming from number().
    const double v = *z == 0 ? 0.0 : *z;  // no "-0.00"
    return (v > 0 ? QStringLiteral("+") : QString()) + QString::number(v, 'f', 2);
}

QList<LabelledValue> ZScorePanel(const ExaminationRecord &r)
{
    return {{QStringLiteral("年龄别身高Z值"), ZScoreText(r.zNlsg)},
            {QStringLiteral("年龄别体重Z值"), ZScoreText(r.zNltz)},
            {QStringLiteral("身高别体重Z值"), ZScoreText(r.zSgtz)}};
}

std::optional<ChildSummary> LoadChildSummary(Database &db, const QString &number)
{
    Rows rows;
    try {
        // rows is declared outside the try, so the empty check below also covers the failure path.
        rows = db.query(QStringLiteral("select * from StudentInfo where 编号=?"), {number});
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kChildUnreadableText));
    }
    if (rows.empty())
        return std::nullopt;
    // Only the first row is used if a number matches several.
    auto text = [&](const char *field) { return rows.at(0, QString::fromUtf8(field)).toString(); };
    ChildSummary c;
    c.number = text("编号");
    c.name = text("幼儿姓名");
    c.className = text("班级类别");
    c.sex = text("性别");
    c.birthDate = StoredDate(rows.at(0, QStringLiteral("出生年月")));
    c.father = text("父亲姓名");
    c.mother = text("母亲姓名");
    c.address = text("家庭住址");
    c.phone = text("联系电话");
    // photo is optional in the table; without that column the summary keeps an empty byte array.
    if (rows.column(QStringLiteral("photo")) >= 0)
        c.photo = rows.at(0, QStringLiteral("photo")).toByteArray();
    return c;
}

const QStringList &ExaminationColumns()
{
    // Computed once, in this order: 编号, TJRQ, the 11 measurements, the 20 findings, then 12 fixed
    // columns, 45 in all. StoreExamination's values must follow them one for one.
    static const QStringList columns = [] {
        QStringList c{QStringLiteral("编号"), QStringLiteral("TJRQ")};
        for (const MeasurementField &f : MeasurementFields())
            c << f.column;
        for (const FindingList &f : FindingLists())
            c << f.column;
        c << QStringLiteral("SGPJ") << QStringLiteral("TZPJ") << QStringLiteral("NLSG") << QStringLiteral("NLTZ")
          << QStringLiteral("SGTZ") << QStringLiteral("XSZPJ") << QStringLiteral("age") << QStringLiteral("bz")
          << QStringLiteral("tjdw") << QStringLiteral("ZNLSG") << QStringLiteral("ZNLTZ") << QStringLiteral("ZSGTZ");
        return c;
    }();
    return columns;
}

std::optional<ExaminationRecord> LoadExamination(Database &db, qint64 id)
{
    Rows rows;
    try {
        rows = db.query(QStringLiteral("select * from TGFY where id=?"), {id});
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kExaminationUnreadableText));
    }
    if (rows.empty())
        return std::nullopt;
    // Columns missing from the result read as null, so a table without one of them still loads.
    auto value = [&](const QString &field) -> QVariant {
        return rows.column(field) >= 0 ? rows.at(0, field) : QVariant();
    };
    ExaminationRecord r;
    r.id = id;
    r.number = value(QStringLiteral("编号")).toString();
    r.date = StoredDate(value(QStringLiteral("TJRQ")));
    for (const MeasurementField &f : MeasurementFields())
        r.*f.member = StoredNumber(value(f.column));
    for (const FindingList &f : FindingLists())
        r.findings.insert(f.column, value(f.column).toString());
    r.bz = value(QStringLiteral("bz")).toString();
    r.tjdw = value(QStringLiteral("tjdw")).toString();
    r.sgpj = value(QStringLiteral("SGPJ")).toString();
    r.tzpj = value(QStringLiteral("TZPJ")).toString();
    r.nlsg = value(QStringLiteral("NLSG")).toString();
    r.nltz = value(QStringLiteral("NLTZ")).toString();
    r.sgtz = value(QStringLiteral("SGTZ")).toString();
    r.xszpj = value(QStringLiteral("XSZPJ")).toString();
    r.age = value(QStringLiteral("age")).toString();
    r.zNlsg = StoredNumber(value(QStringLiteral("ZNLSG")));
    r.zNltz = StoredNumber(value(QStringLiteral("ZNLTZ")));
    r.zSgtz = StoredNumber(value(QStringLiteral("ZSGTZ")));
    return r;
}

qint64 StoreExamination(Database &db, const ExaminationRecord &r)
{
    // Dates are stored as ISO text (yyyy-MM-dd), and an invalid date as null; the values follow
    // ExaminationColumns order.
    QVariantList values{r.number, r.date.isValid() ? QVariant(r.date.toString(Qt::ISODate)) : QVariant()};
    for (const MeasurementField &f : MeasurementFields())
        values << orNull(r.*f.member, f.decimals == 0);
    for (const FindingList &f : FindingLists())
        values << textOrNull(r.findings.value(f.column));
    values << textOrNull(r.sgpj) << textOrNull(r.tzpj) << textOrNull(r.nlsg) << textOrNull(r.nltz)
           << textOrNull(r.sgtz) << textOrNull(r.xszpj) << textOrNull(r.age) << textOrNull(r.bz)
           << textOrNull(r.tjdw) << orNull(r.zNlsg, false) << orNull(r.zNltz, false) << orNull(r.zSgtz, false);

    const QStringList &columns = ExaminationColumns();
    // Id 0 inserts all 45 columns, with one ? each, and returns the new row id; grading fields are
    // written too, empty ones as null.
    if (r.id == 0) {
        db.exec(QStringLiteral("insert into TGFY (%1) values (%2)")
                    .arg(columns.join(u','), QStringList(columns.size(), QStringLiteral("?")).join(u',')),
                values);
        return db.lastInsertRowId();
    }
    QStringList sets;
    for (const QString &c : columns)
        sets << c + QStringLiteral("=?");
    // The id goes last, so it binds the where clause after the 45 set values.
    values << r.id;
    db.exec(QStringLiteral("update TGFY set %1 where id=?").arg(sets.join(u',')), values);
    // When no row changed, the id no longer exists, and this shows up as a DbError that carries
    // the id.
    if (db.changes() == 0)
        throw DbError(0, QString::fromUtf8(kExaminationGoneText).arg(r.id));
    return r.id;
}
