/*
 * Purchase-return repayment window: the repayment base configured with the PurchaseReturn entry
 * from hkSetup.
 */
#pragma once

#include "records/ui/repaymentsetups.h"

namespace xmpos {

// 进货退货还款
class Tjthkform : public Thkform {
    Q_OBJECT
public:
    explicit Tjthkform(AppWindows& app, QWidget* parent = nullptr)
        : Thkform(app, hkSetup(DocKind::PurchaseReturn), parent)
    {
    }
};

} // namespace xmpos
