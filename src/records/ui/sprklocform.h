/*
 * Declares the purchase record window, which overrides repaymentWindow to supply the purchase
 * repayment form.
 */
#pragma once

#include "records/ui/locmdform.h"

namespace xmpos {

// 商品采购记录及款项查询
class TsprklocForm : public TLocMdForm {
    Q_OBJECT
public:
    explicit TsprklocForm(AppWindows& app, QWidget* parent = nullptr);

protected:
    Thkform* repaymentWindow() override;
};

} // namespace xmpos
