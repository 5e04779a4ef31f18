#pragma once
// The write-off window: damaged, spoiled or lost goods taken out of stock,
// committed here after a question.

#include "documents/ui/lineentryform.h"

namespace xmpos {

class TspbfForm : public TLineEntryForm {
    Q_OBJECT
public:
    explicit TspbfForm(AppWindows& app, QWidget* parent = nullptr);
};

} // namespace xmpos
