#pragma once
// Windows fit the screen they open on. A maximised window also gets the
// screen's free area as its own size before it is shown, so that it fills
// the screen where nothing maximises it (no window manager, the offscreen
// platform); a window manager that does maximise it ends at the same size.
// Any other window larger than the free area is shrunk to it and kept
// inside it, so that its buttons and sums are never off the screen.

class QRect;
class QWidget;

namespace xmpos {

// The free area of the screen the window is on (or would open on): the
// screen without its panels and docks.
QRect availableArea(const QWidget* window);

// Sizes a window that is about to be shown to the free area of its screen.
void fitToScreen(QWidget* window);
// The same for a given free area.
void fitToArea(QWidget* window, const QRect& area);

} // namespace xmpos
