#pragma once
// Long work (backup, restore, initialisation, statistics) runs on a worker
// thread, so the windows stay painted while it copies large Stores.

#include <functional>

namespace xmpos {

// Called after each finished step of a long job with the number of steps done.
using Progress = std::function<void(int done)>;

// Runs work on a thread of its own and returns when it is done. Meanwhile
// the calling thread goes on handling its events except user input: the
// windows repaint, nothing can be typed into them. The work's progress
// reports arrive on the calling thread. An exception thrown by the work is
// thrown again here. The work must open its own Store connection: a
// connection may be used only by the thread that opened it.
void runOffThread(const std::function<void(const Progress& progress)>& work, const Progress& progress = {});

} // namespace xmpos
