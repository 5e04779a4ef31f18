/*
 * Measures input idleness: the constructor starts the timer and filters every event of the
 * application, and each key, mouse, wheel, input-method, touch-start or tablet-press event
 * restarts it.
 */
#include "app/ui/inputidle.h"

#include <QCoreApplication>
#include <QEvent>

namespace xmpos {

InputIdleClock::InputIdleClock(QObject* parent) : QObject(parent)
{
    m_lastInput.start();
    qApp->installEventFilter(this);
}

InputIdleClock::~InputIdleClock()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool InputIdleClock::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        m_lastInput.restart();
        break;
    default:
        break;
    }
    // Only observes: events pass on unchanged, so no input is swallowed.
    return QObject::eventFilter(watched, event);
}

} // namespace xmpos
