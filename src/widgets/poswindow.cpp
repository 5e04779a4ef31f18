#include "widgets/poswindow.h"

#include "widgets/messages.h"
#include "widgets/screenfit.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QLayout>
#include <QPushButton>

namespace xmpos {
namespace {

const char* const kWatchName = "xmpos-opening-watch";

// Watches a window being opened: a Store failure while it is being shown
// (a busy Store, say) closes it again instead of leaving it open
// half-filled, and the first failure is told once the window has gone.
class OpeningWatch : public QObject {
public:
    explicit OpeningWatch(QDialog* window) : QObject(window), m_window(window)
    {
        setObjectName(kWatchName);
        window->installEventFilter(this);
    }

    bool opening = false;
    QString failure;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Show && !opening) {
            opening = true;
            failure.clear();
            // Judged from the event loop, after every show handler has run:
            // a modal window's own loop must have started for a close to end it.
            QMetaObject::invokeMethod(this, [this] { finish(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void finish()
    {
        opening = false;
        if (failure.isEmpty())
            return;
        const QString told = failure;
        failure.clear();
        // The window's own closing steps (saving questions, writes) are
        // skipped: it never opened.
        m_window->QDialog::done(QDialog::Rejected);
        messages::error(m_window->parentWidget(), told);
    }

    QDialog* m_window;
};

OpeningWatch* watchOf(QObject* window)
{
    return static_cast<OpeningWatch*>(window->findChild<QObject*>(kWatchName, Qt::FindDirectChildrenOnly));
}

} // namespace

PosWindow::PosWindow(AppWindows& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    new OpeningWatch(this);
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
    } catch (const Failure& failure) {
        const auto* storeError = dynamic_cast<const StoreError*>(&failure);
        if (OpeningWatch* watch = watchOf(this); storeError && watch && watch->opening) {
            // The first failure tells the story; what fails after it has the same cause.
            if (watch->failure.isEmpty())
                watch->failure = failure.message();
            return false;
        }
        if (storeError)
            messages::storeError(this, *storeError);
        else if (dynamic_cast<const Refusal*>(&failure))
            messages::warn(this, failure.message());
        else
            messages::error(this, failure.message());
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
