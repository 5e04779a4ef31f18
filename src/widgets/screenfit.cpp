#include "widgets/screenfit.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace xmpos {

QRect availableArea(const QWidget* window)
{
    QScreen* screen = window ? window->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void fitToScreen(QWidget* window) { fitToArea(window, availableArea(window)); }

void fitToArea(QWidget* window, const QRect& area)
{
    if (!window || area.isEmpty())
        return;
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        // Where the platform honours the state this is only the size the
        // window returns to; where it does not, this is the maximised size.
        if (window->geometry() != area)
            window->setGeometry(area);
        return;
    }
    // The frame is known once the window has been on the screen; before
    // that (and without a window manager) there is none.
    const QSize frame = window->frameGeometry().size() - window->size();
    const QSize room = (area.size() - frame).expandedTo(window->minimumSize());
    const QSize size = window->size().boundedTo(room);
    if (size != window->size())
        window->resize(size);
    if (!window->testAttribute(Qt::WA_Moved))
        return; // dialogs centre themselves on their parent, inside the screen
    const QRect outer(window->frameGeometry().topLeft(), size + frame);
    const int x = std::clamp(outer.left(), area.left(), std::max(area.left(), area.right() + 1 - outer.width()));
    const int y = std::clamp(outer.top(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height()));
    if (QPoint(x, y) != outer.topLeft())
        window->move(x, y);
}

} // namespace xmpos
