#pragma once
// The purchase window: goods received from a supplier, typed with quantity
// and purchase price, checked out as a payable that raises stock.

#include "documents/ui/lineentryform.h"

namespace xmpos {

class Tsprkform : public TLineEntryForm {
    Q_OBJECT
public:
    explicit Tsprkform(AppWindows& app, QWidget* parent = nullptr);
};

} // namespace xmpos
