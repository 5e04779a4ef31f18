/*
 * Declares the sales-return repayment window, a Thkform built with the SaleReturn entry of
 * hkSetup.
 */
#pragma once

#include "records/ui/repaymentsetups.h"

namespace xmpos {

// 销售退货还款
class TXthkForm : public Thkform {
    Q_OBJECT
public:
    explicit TXthkForm(AppWindows& app, QWidget* parent = nullptr)
        : Thkform(app, hkSetup(DocKind::SaleReturn), parent)
    {
    }
};

} // namespace xmpos
