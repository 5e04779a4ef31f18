#pragma once
// The purchase return window: goods sent back to a supplier, checked out
// as an amount the supplier owes back; stock goes down.

#include "documents/ui/lineentryform.h"

namespace xmpos {

class Trkthform : public TLineEntryForm {
    Q_OBJECT
public:
    explicit Trkthform(AppWindows& app, QWidget* parent = nullptr);
};

} // namespace xmpos
