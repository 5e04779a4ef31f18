#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace xmpos {

class AppWindows;

// The login window. It is the program's main window: closing it ends the
// program. A successful login hides it and shows the main window, whose
// closing closes this window.
class TLoginForm : public QWidget {
    Q_OBJECT
public:
    explicit TLoginForm(AppWindows& app, QWidget* parent = nullptr);

    // F1 / "F1 登录". True when the operator is logged in.
    bool tryLogin();
    // Fills the operator list from the Store.
    void refreshOperators();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void dropOperatorList();

    AppWindows& m_app;
    QLineEdit* m_idedit;
    QComboBox* m_sid;
    QLineEdit* m_mm;
    QPushButton* m_login;
    QPushButton* m_exit;
};

} // namespace xmpos
