#pragma once

#include <QFont>

namespace xmpos::print {

// Printouts name the simplified Chinese font explicitly, so PDFs embed its glyphs.
QFont reportFont(double pointSize = 9.0, bool bold = false);

} // namespace xmpos::print
