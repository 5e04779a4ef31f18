#pragma once
// The customers the shop sells to.

#include "masterdata/ui/partyform.h"

namespace xmpos {

class TKhzlForm : public TPartyForm {
    Q_OBJECT
public:
    explicit TKhzlForm(AppWindows& app, QWidget* parent = nullptr);
};

} // namespace xmpos
