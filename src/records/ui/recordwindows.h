#pragma once
// The six record windows: committed documents of one kind each, on the
// common record-window base. What differs between them is one entry of the
// table in recordwindowsetups.cpp.

#include "records/ui/locmdform.h"

namespace xmpos {

const LocMdSetup& locMdSetup(DocKind kind);

// 商品销售记录及款项查询
class TspxslocForm : public TLocMdForm {
    Q_OBJECT
public:
    explicit TspxslocForm(AppWindows& app, QWidget* parent = nullptr);
    void BitBtn1Click() { LqkbtnClick(); }
    void BitBtn2Click() { lhkbtnClick(); }
    void BitBtn6Click() { delbtnClick(); }
    void xsprnClick() { printLines(); }
    void qkbtnClick() { printDebts(); }
    void BitBtn5Click() { escbtnClick(); }

protected:
    Thkform* repaymentWindow() override;
};

// 销售退货记录及款项查询
class TXsthLocForm : public TLocMdForm {
    Q_OBJECT
public:
    explicit TXsthLocForm(AppWindows& app, QWidget* parent = nullptr);

protected:
    Thkform* repaymentWindow() override;
};

// 商品采购记录及款项查询
class TsprklocForm : public TLocMdForm {
    Q_OBJECT
public:
    explicit TsprklocForm(AppWindows& app, QWidget* parent = nullptr);

protected:
    Thkform* repaymentWindow() override;
};

// 采购退货记录及款项查询
class TrkthlocForm : public TLocMdForm {
    Q_OBJECT
public:
    explicit TrkthlocForm(AppWindows& app, QWidget* parent = nullptr);

protected:
    Thkform* repaymentWindow() override;
};

// 商品调拨记录查询
class TspdbLocForm : public TLocMdForm {
    Q_OBJECT
public:
    explicit TspdbLocForm(AppWindows& app, QWidget* parent = nullptr);
};

// 商品报废记录查询
class TspbfLocForm : public TLocMdForm {
    Q_OBJECT
public:
    explicit TspbfLocForm(AppWindows& app, QWidget* parent = nullptr);
};

} // namespace xmpos
