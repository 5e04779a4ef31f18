#pragma once
// The four repayment windows, each reached through F3 of its record window.

#include "records/ui/hkform.h"

namespace xmpos {

const HkSetup& hkSetup(DocKind kind);

// 销售还款
class TxshkForm : public Thkform {
    Q_OBJECT
public:
    explicit TxshkForm(AppWindows& app, QWidget* parent = nullptr) : Thkform(app, hkSetup(DocKind::Sale), parent) {}
};

// 销售退货还款
class TXthkForm : public Thkform {
    Q_OBJECT
public:
    explicit TXthkForm(AppWindows& app, QWidget* parent = nullptr)
        : Thkform(app, hkSetup(DocKind::SaleReturn), parent)
    {
    }
};

// 进货还款
class TrkhkForm : public Thkform {
    Q_OBJECT
public:
    explicit TrkhkForm(AppWindows& app, QWidget* parent = nullptr)
        : Thkform(app, hkSetup(DocKind::Purchase), parent)
    {
    }
};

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
