#pragma once
// The sales return window: returned goods typed with quantity and return
// price for a named customer, checked out as a refund that raises stock.

#include "documents/ui/lineentryform.h"

namespace xmpos {

class Txsthform : public TLineEntryForm {
    Q_OBJECT
public:
    explicit Txsthform(AppWindows& app, QWidget* parent = nullptr);
};

} // namespace xmpos
