#pragma once
// Re-grading every stored examination (the run behind "请点此优化升级"): the bands and grades of
// each examination against its stored age key, its height, weight and child's sex, the z-scores,
// and the upgrade marker cood.b = "200", all in one transaction.
#include <QString>
#include <functional>
#include <stdexcept>

class Database;

// A run that stopped; nothing of it was kept. message is the text to show.
class RegradeError : public std::runtime_error {
public:
    explicit RegradeError(const QString &message);
    QString message() const;
};

struct RegradeSummary {
    int total = 0;     // examinations read
    int graded = 0;    // graded again
    int ungraded = 0;  // without an age key and without dates to make one: left as they were
};

// Runs the re-grading; progress(done, total) is called after every examination. An examination
// without an age key gets one from its date and its child's birth date when both exist. Failures
// roll the whole run back and throw RegradeError: reading the examinations "打开幼儿体检信息时数据库
// 出错！", a reference look-up or an update "更新幼儿信息时数据库出错！", the marker "更新数据库出错！".
RegradeSummary RegradeAllExaminations(Database &db, const std::function<void(int, int)> &progress = {});

// The statement that writes one examination's re-graded fields; its parameters are age, NLSG, SGPJ,
// NLTZ, TZPJ, SGTZ, ZNLSG, ZNLTZ, ZSGTZ, then the id.
QString RegradeUpdateStatement();
