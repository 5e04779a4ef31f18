#pragma once
// The transfer window: goods moved from one warehouse to another, committed
// here after a question. A transfer is a record only: stock stays as it is.

#include "documents/ui/lineentryform.h"

namespace xmpos {

class TSpdbForm : public TLineEntryForm {
    Q_OBJECT
public:
    explicit TSpdbForm(AppWindows& app, QWidget* parent = nullptr);
};

} // namespace xmpos
