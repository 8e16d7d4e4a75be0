#pragma once
// The colour of a verdict level, shared by the bars and every other place a verdict is
// shown in colour: red low, amber insufficient, green normal, blue ample, grey none.
#include "Verdict.h"

#include <QColor>

QColor VerdictColour(VerdictLevel level);
