/*
 * Each verdict level maps to one fixed colour; None and any value outside the listed cases fall
 * through to grey.
 */
#include "VerdictColours.h"

QColor VerdictColour(VerdictLevel level)
{
    switch (level) {
    case VerdictLevel::Low: return QColor(0xd3, 0x2f, 0x2f);
    case VerdictLevel::Insufficient: return QColor(0xef, 0x9b, 0x0f);
    case VerdictLevel::Normal: return QColor(0x2e, 0x9d, 0x4f);
    case VerdictLevel::Ample: return QColor(0x1e, 0x6f, 0xc8);
    case VerdictLevel::None: break;
    }
    return QColor(0x9e, 0x9e, 0x9e);
}
