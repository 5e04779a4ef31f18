#pragma once

class QWidget;

namespace xmpos {

// Enter moves the focus like Tab in the windows that ask for it: on a
// button it presses the button, in a grid it moves to the next column (from
// the last back to the first). A control that handles Enter itself (the
// product box) sets the property "handlesEnter" to true.
void setEnterAsTab(QWidget* window, bool on = true);

} // namespace xmpos
