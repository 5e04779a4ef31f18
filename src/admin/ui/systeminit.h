#pragma once
// The system-settings menu's "系统初始化": after a clear question and a
// safety copy of the Store, clears the shop's documents and records.

class QWidget;

namespace xmpos {

class AppWindows;

// The question every initialisation asks first.
extern const char* const kSystemInitQuestion;

// Asks, keeps a safety copy, initialises. True when it was done.
bool runSystemInit(AppWindows& app, QWidget* parent);

} // namespace xmpos
