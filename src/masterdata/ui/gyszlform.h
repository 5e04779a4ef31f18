#pragma once
// The suppliers the shop buys from.

#include "masterdata/ui/partyform.h"

namespace xmpos {

class TGyszlForm : public TPartyForm {
    Q_OBJECT
public:
    explicit TGyszlForm(AppWindows& app, QWidget* parent = nullptr);
};

} // namespace xmpos
