#pragma once
// The list products take their category from.

#include "masterdata/ui/jcmdform.h"

namespace xmpos {

class TSplbForm : public TJcMdForm {
    Q_OBJECT
public:
    explicit TSplbForm(AppWindows& app, QWidget* parent = nullptr);

protected:
    void openList() override;
};

} // namespace xmpos
