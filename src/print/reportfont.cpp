/*
 * Returns a fixed-family report font at the requested point size and weight.
 */
#include "print/reportfont.h"

namespace xmpos::print {

QFont reportFont(double pointSize, bool bold)
{
    QFont f("Noto Sans CJK SC");
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

} // namespace xmpos::print
