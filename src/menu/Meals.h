#pragma once
// The six meals of a planned day in their fixed order, the weekdays and the age groups of
// the menu.
#include <QString>
#include <QStringList>
#include <array>

inline constexpr int kMealCount = 6;

struct Meal {
    QString table;       // zaocan … wandian
    QString name;        // "早餐" … "晚点"
    QString panelTitle;  // the title of the meal's panel in the menu window
    QString orderKey;    // "1" … "6": the meal's place in the day view
    int startShare;      // per cent of the day's intake when the window is first created
    bool tickedOnShow;   // 早餐, 午餐, 午点 and 晚餐 are ticked whenever the window opens
};

const std::array<Meal, kMealCount> &Meals();
inline const Meal &MealAt(int meal) { return Meals()[meal]; }

// "打开早餐表出错，请再查" and the like: a meal's list could not be read.
QString MealLoadFailedText(int meal);

// "星期一" … "星期日".
const QStringList &Weekdays();
// "2" … "6" and "全部".
const QStringList &MenuAgeGroups();
inline const char *kAllAgesGroup = "全部";
