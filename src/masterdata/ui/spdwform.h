#pragma once
// The list products take their unit from.

#include "masterdata/ui/jcmdform.h"

namespace xmpos {

class TSpdwForm : public TJcMdForm {
    Q_OBJECT
public:
    explicit TSpdwForm(AppWindows& app, QWidget* parent = nullptr);

protected:
    void openList() override;
};

} // namespace xmpos
