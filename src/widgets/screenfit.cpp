#include "widgets/screenfit.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QStyle>
#include <QWindow>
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

namespace {

// What the window manager adds around the window: known once the window has
// been on the screen; before that, a usual title bar and border, so that a
// window made as large as the free area keeps its title bar on the screen.
QSize frameOf(const QWidget* window)
{
    if (window->windowFlags() & Qt::FramelessWindowHint)
        return {};
    const QSize known = window->frameGeometry().size() - window->size();
    if (known.width() > 0 || known.height() > 0)
        return known;
    if (const QWindow* handle = window->windowHandle()) {
        const QMargins m = handle->frameMargins();
        if (!m.isNull())
            return {m.left() + m.right(), m.top() + m.bottom()};
    }
    const QStyle* style = window->style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
    return {2 * border, style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window) + 2 * border};
}

} // namespace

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
    const QSize frame = frameOf(window);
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
