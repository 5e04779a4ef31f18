#pragma once

class QWidget;

namespace xmpos {
class AppContext;
}

namespace xmpos::admin {

// The system-settings functions belong to operators who hold 系统设置. The
// main window already greys the menu for others; this refuses them again
// wherever such a window is reached, with a message.
bool mayAdminister(AppContext& ctx, QWidget* parent);

} // namespace xmpos::admin
