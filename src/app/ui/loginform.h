#pragma once

#include <QWidget>

namespace xmpos {

class AppWindows;

// The login window. It is the program's main window: closing it ends the program.
class TLoginForm : public QWidget {
    Q_OBJECT
public:
    explicit TLoginForm(AppWindows& app, QWidget* parent = nullptr);

private:
    AppWindows& m_app;
};

} // namespace xmpos
