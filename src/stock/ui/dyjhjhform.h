#pragma once
// The print style of the purchase plan table.

#include "widgets/samplewindow.h"

namespace xmpos {

class TdyjhjhForm : public SampleWindow {
    Q_OBJECT
public:
    explicit TdyjhjhForm(AppWindows& app, QWidget* parent = nullptr);
};

} // namespace xmpos
