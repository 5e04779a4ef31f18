/*
 * Declares the sales record window. Besides overriding repaymentWindow, it adds handlers under
 * button names, each only forwarding to one TLocMdForm action such as printLines or printDebts.
 */
#pragma once

#include "records/ui/locmdform.h"

namespace xmpos {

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

} // namespace xmpos
