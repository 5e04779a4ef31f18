/*
 * Declares the sales repayment window, a Thkform built with the Sale entry of hkSetup.
 */
#pragma once

#include "records/ui/repaymentsetups.h"

namespace xmpos {

// 销售还款
class TxshkForm : public Thkform {
    Q_OBJECT
public:
    explicit TxshkForm(AppWindows& app, QWidget* parent = nullptr) : Thkform(app, hkSetup(DocKind::Sale), parent) {}
};

} // namespace xmpos
