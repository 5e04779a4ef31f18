/*
 * Declares the sales-return record window, which overrides repaymentWindow to supply the
 * sales-return repayment form.
 */
#pragma once

#include "records/ui/locmdform.h"

namespace xmpos {

// 销售退货记录及款项查询
class TXsthLocForm : public TLocMdForm {
    Q_OBJECT
public:
    explicit TXsthLocForm(AppWindows& app, QWidget* parent = nullptr);

protected:
    Thkform* repaymentWindow() override;
};

} // namespace xmpos
