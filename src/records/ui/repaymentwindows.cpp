#include "records/ui/repaymentwindows.h"

#include <QList>

namespace xmpos {

const HkSetup& hkSetup(records::Kind kind)
{
    using records::Kind;
    static const QList<HkSetup> setups = {
        {Kind::Sale, "销售还款", "欠款客户：", "客户还款记录：", true},
        // The sales-return window books with PageDown only from its button.
        {Kind::SaleReturn, "销售退货还款", "欠款客户：", "客户还款记录：", false},
        {Kind::Purchase, "进货还款", "欠款供应商：", "供应商还款记录：", true},
        {Kind::PurchaseReturn, "进货退货还款", "欠款供应商：", "供应商还款记录：", true},
    };
    for (const HkSetup& s : setups)
        if (s.kind == kind)
            return s;
    return setups.first();
}

} // namespace xmpos
