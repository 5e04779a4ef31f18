#pragma once

class QApplication;

namespace xmpos {

inline constexpr const char* kAppTitle = "溪茗超市店铺POS收银管理系统";
inline constexpr const char* kUiFontFamily = "Noto Sans CJK SC";

// Title, Fusion style and a font with the simplified Chinese glyphs.
void applyAppLook(QApplication& app);

} // namespace xmpos
