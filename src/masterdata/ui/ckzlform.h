#pragma once
// The list of warehouses stock is kept in.

#include "masterdata/ui/jcmdform.h"

namespace xmpos {

class TCkzlForm : public TJcMdForm {
    Q_OBJECT
public:
    explicit TCkzlForm(AppWindows& app, QWidget* parent = nullptr);

protected:
    void openList() override;
};

} // namespace xmpos
