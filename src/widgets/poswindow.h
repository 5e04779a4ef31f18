#pragma once
// The base of every secondary window: a dialog shown modally from the main
// window (or another window) and hidden again, keeping its controls'
// contents. Keys are actions on the window bound to its buttons.

#include "widgets/appwindows.h"

#include <QDialog>
#include <QKeySequence>
#include <functional>
#include <utility>

class QAbstractButton;
class QAction;
class QLayout;
class QPushButton;

namespace xmpos {

class PosWindow : public QDialog {
    Q_OBJECT
public:
    explicit PosWindow(AppWindows& app, QWidget* parent = nullptr);

    AppWindows& app() { return m_app; }
    AppContext& ctx() { return m_app.ctx(); }
    Store& store() { return m_app.ctx().store(); }

    // A button with its object name and caption, added to a button bar.
    QPushButton* addButton(QLayout* bar, const char* objectName, const QString& caption);

    // The usual pair "确定 F2" (BitBtn1, runs onOk) and "关闭 Esc" (BitBtn2,
    // closes the window), with their keys.
    std::pair<QPushButton*, QPushButton*> addOkClose(QLayout* bar, std::function<void()> onOk);

    // The key presses the button (when the button is visible and enabled).
    QAction* bindKey(const QKeySequence& key, QAbstractButton* button);
    QAction* bindKey(const QKeySequence& key, std::function<void()> handler);

    // Runs work that may fail; the failure is told and the window stays open:
    // a Store failure in the standard error box, a refusal as a warning, a
    // print or other failure as an error. True when it succeeded.
    bool guarded(const std::function<void()>& work);

    // Every showing fits the window to the free area of its screen (screenfit.h).
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    AppWindows& m_app;
};

} // namespace xmpos
