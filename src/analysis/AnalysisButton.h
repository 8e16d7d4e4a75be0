#pragma once
// The push buttons of the analysis windows: caption, object name (by which tests reach
// them) and a common minimum width.
#include <QPushButton>

inline QPushButton *AnalysisButton(const QString &text, const char *name)
{
    auto *b = new QPushButton(text);
    b->setObjectName(QString::fromLatin1(name));
    b->setMinimumWidth(72);
    return b;
}
