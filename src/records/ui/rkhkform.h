/*
 * Declares the purchase repayment window, a Thkform built with the Purchase entry of hkSetup.
 */
#pragma once

#include "records/ui/repaymentsetups.h"

namespace xmpos {

// 进货还款
class TrkhkForm : public Thkform {
    Q_OBJECT
public:
    explicit TrkhkForm(AppWindows& app, QWidget* parent = nullptr)
        : Thkform(app, hkSetup(DocKind::Purchase), parent)
    {
    }
};

} // namespace xmpos
