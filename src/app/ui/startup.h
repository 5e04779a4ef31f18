#pragma once

#include "session/appcontext.h"
#include "widgets/appwindows.h"

namespace xmpos {

class TLoginForm;

// Brings the program up: the shared context, the login window (the main
// window of the run), the hub window (hidden until a login) and the Store
// beside the program.
class Startup {
public:
    explicit Startup(const QString& programDir, std::unique_ptr<Clock> clock = std::make_unique<SystemClock>());

    // Opens the Store (one error box when it cannot be opened) and shows the login window.
    void start();

    AppContext& ctx() { return m_ctx; }
    AppWindows& windows() { return m_windows; }
    TLoginForm& login();

private:
    AppContext m_ctx;
    AppWindows m_windows;
};

} // namespace xmpos
