#include "widgets/poswindow.h"

#include "widgets/messages.h"
#include "widgets/screenfit.h"

#include <QAbstractButton>
#include <QAction>
#include <QLayout>
#include <QPushButton>

namespace xmpos {

PosWindow::PosWindow(AppWindows& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

QPushButton* PosWindow::addButton(QLayout* bar, const char* objectName, const QString& caption)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(objectName);
    bar->addWidget(b);
    return b;
}

std::pair<QPushButton*, QPushButton*> PosWindow::addOkClose(QLayout* bar, std::function<void()> onOk)
{
    QPushButton* ok = addButton(bar, "BitBtn1", "确定 F2");
    QPushButton* close = addButton(bar, "BitBtn2", "关闭 Esc");
    connect(ok, &QPushButton::clicked, this, std::move(onOk));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    bindKey(Qt::Key_F2, ok);
    bindKey(Qt::Key_Escape, close);
    return {ok, close};
}

QAction* PosWindow::bindKey(const QKeySequence& key, QAbstractButton* button)
{
    return bindKey(key, [button] {
        if (button->isVisible() && button->isEnabled())
            button->click();
    });
}

QAction* PosWindow::bindKey(const QKeySequence& key, std::function<void()> handler)
{
    auto* action = new QAction(this);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, std::move(handler));
    addAction(action);
    return action;
}

bool PosWindow::guarded(const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const StoreError& e) {
        messages::storeError(this, e);
        return false;
    }
}

void PosWindow::setVisible(bool visible)
{
    // Before the dialog places itself, so that it is centred at its final size.
    if (visible && !isVisible())
        fitToScreen(this);
    QDialog::setVisible(visible);
}

void PosWindow::showEvent(QShowEvent* event)
{
    // Enter belongs to the focused control, never to a "default" button.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    QDialog::showEvent(event);
}

} // namespace xmpos
