#pragma once
// The main window: menus, picture buttons and function keys that open the
// other windows (each behind the operator's permission), the login log, the
// help document and the idle watch that locks the screen.

#include "app/screenlock.h"
#include "widgets/appwindows.h"

#include <QHash>
#include <QMainWindow>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QTimer;

namespace xmpos {

class InputIdleClock;

inline constexpr const char* kHelpDocument = "溪茗POS收银帮助.html";
inline constexpr const char* kExitQuestion = "您是否确定要退出系统?";

class Tmain : public QMainWindow {
    Q_OBJECT
public:
    explicit Tmain(AppWindows& app, QWidget* parent = nullptr);
    ~Tmain() override;

    // Hooks a window up to an entry (mainentries.h). The main window checks
    // the operator's permission before calling it; an entry without an
    // opener stays disabled.
    void setOpener(const QString& entryKey, std::function<void()> open);
    bool hasOpener(const QString& entryKey) const;

    // Switches every function on or off by the logged-in operator's
    // permissions; no and empty both switch off.
    void applyPermissions();

    // The operator's lock time in seconds (the hidden label em); empty: no auto-lock.
    void setLockTime(const QString& seconds);
    QString lockTime() const;
    // The idle seconds at the last tick (the hidden label tm).
    QString idleText() const;

    // Shown once, after a successful login: maximised and modal.
    void showAfterLogin();

    // Milliseconds since the last input; the program's own input by default.
    void setIdleSource(std::function<qint64()> idleMs);
    // One tick of the idle watch: refreshes tm and locks the screen when the
    // idle time reaches the lock time.
    void tick();

    // Opens the help document beside the program; no message when it cannot.
    void openHelp();
    QString helpPath() const;
    void setHelpOpener(std::function<void(const QString& path)> open);

    // The menu "[退出 &X]": asks, then closes.
    void askExit();

    // A menu entry by its menu's and its own caption (tests, other windows).
    QAction* menuEntry(const QString& menuTitle, const QString& caption) const;
    QMenu* menu(const QString& menuTitle) const;

signals:
    // The main window was closed: the program ends.
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Control {
        QAction* action;
        QString entry;
        QString permission; // empty: always available
    };

    void buildMenus();
    void buildButtons();
    QAction* addControl(QAction* action, const QString& entry, const QString& permission);
    QAction* addMenuEntry(QMenu* menu, const QString& caption, const QString& entry, const QString& permission);
    void open(const QString& entry, const QString& permission);
    void writeLoginLog();

    AppWindows& m_app;
    QList<Control> m_controls;
    QHash<QString, std::function<void()>> m_openers;
    QList<QPair<QMenu*, QString>> m_gatedMenus;
    QLabel* m_em = nullptr;
    QLabel* m_tm = nullptr;
    QTimer* m_idleTimer = nullptr;
    InputIdleClock* m_inputIdle = nullptr;
    std::function<qint64()> m_idleMs;
    std::function<void(const QString&)> m_helpOpener;
    screenlock::AutoLock m_autoLock;
};

} // namespace xmpos
