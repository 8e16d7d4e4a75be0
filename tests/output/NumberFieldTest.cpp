/*
 * Tests the number grammar in ParseNumber and IsNumberPrefix, and the line edit that
 * MakeNumberField applies it to. Only unsigned decimals with at most one point parse, with
 * surrounding blanks allowed. The edit refuses each keystroke that would leave a text outside the
 * accepted prefixes.
 */
#include "data/NumberText.h"
#include "output/NumberField.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

TEST(NumberText, OneGrammarForTypedNumbers)
{
    const struct {
        const char *text;
        std::optional<double> value;
    } cases[] = {
        {"12", 12.0},  {"12.5", 12.5}, {" 0.25 ", 0.25}, {".5", 0.5},        {"12.", 12.0},
        {"0", 0.0},    {"", {}},       {" ", {}},        {".", {}},          {"-1", {}},
        {"+1", {}},    {"1e3", {}},    {"1,000", {}},    {"1.2.3", {}},      {"12a", {}},
        {"１２", {}},  {"0x10", {}},   {"1 2", {}},      {"nan", {}},        {"inf", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ParseNumber(QString::fromUtf8(c.text)), c.value) << c.text;
    // Prefixes are the texts typing may pass through on the way to a number: the empty text, a
    // lone point and a trailing point.
    for (const char *prefix : {"", ".", "3.", "12"})
        EXPECT_TRUE(IsNumberPrefix(QString::fromUtf8(prefix))) << prefix;
    for (const char *notPrefix : {"-", " ", "1..", "a"})
        EXPECT_FALSE(IsNumberPrefix(QString::fromUtf8(notPrefix))) << notPrefix;
}

TEST(NumberField, KeysThatBreakTheGrammarAreNotTaken)
{
    QLineEdit edit;
    MakeNumberField(&edit);
    edit.show();
    edit.setFocus();
    // The keys are sent one at a time. The minus, the letters, the blank, the second point and the
    // e are refused, so the accepted keys spell 12.50.
    for (const QChar c : QStringLiteral("-1a2 .5.0e")) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&edit, &press);
    }
    EXPECT_EQ(edit.text(), QStringLiteral("12.50"));
    EXPECT_TRUE(edit.alignment() & Qt::AlignRight);
    edit.setText(QStringLiteral("."));
    EXPECT_FALSE(edit.hasAcceptableInput());
    edit.clear();
    EXPECT_TRUE(edit.hasAcceptableInput());  // an empty field is a missing value, not an error
}

}  // namespace
