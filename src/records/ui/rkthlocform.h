/*
 * Declares the purchase-return record window, which overrides repaymentWindow to supply its
 * repayment form.
 */
#pragma once

#include "records/ui/locmdform.h"

namespace xmpos {

// 采购退货记录及款项查询
class TrkthlocForm : public TLocMdForm {
    Q_OBJECT
public:
    explicit TrkthlocForm(AppWindows& app, QWidget* parent = nullptr);

protected:
    Thkform* repaymentWindow() override;
};

} // namespace xmpos
