#pragma once
// The shop's employees.

#include "masterdata/ui/partyform.h"

namespace xmpos {

class TygzlForm : public TPartyForm {
    Q_OBJECT
public:
    explicit TygzlForm(AppWindows& app, QWidget* parent = nullptr);
};

} // namespace xmpos
