#pragma once
// Where the windows of the program are hooked up to the main window's
// entries (mainentries.h). Every window adds its one line to attachWindows.

#include "widgets/appwindows.h"

#include <functional>

namespace xmpos {

class Tmain;

// Attaches an opener to each entry whose window exists; called when the
// main window is made.
void attachWindows(Tmain& main, AppWindows& app);

// An opener that shows the window's one instance modally.
template <class W> std::function<void()> openModal(AppWindows& app)
{
    return [&app] { app.get<W>().exec(); };
}

} // namespace xmpos
