#pragma once
// "打印商品进销存明细表--样式": a picture of the printed stock ledger.

#include "widgets/samplewindow.h"

namespace xmpos {

class TdyjxcmxbForm : public SampleWindow {
    Q_OBJECT
public:
    explicit TdyjxcmxbForm(AppWindows& app, QWidget* parent = nullptr);
};

} // namespace xmpos
