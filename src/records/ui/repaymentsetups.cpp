#include "records/ui/repaymentsetups.h"

#include <QList>

namespace xmpos {

const HkSetup& hkSetup(DocKind kind)
{
    static const QList<HkSetup> setups = {
        {DocKind::Sale, "销售还款", "欠款客户：", "客户还款记录：", true},
        // The sales-return window books with PageDown only from its button.
        {DocKind::SaleReturn, "销售退货还款", "欠款客户：", "客户还款记录：", false},
        {DocKind::Purchase, "进货还款", "欠款供应商：", "供应商还款记录：", true},
        {DocKind::PurchaseReturn, "进货退货还款", "欠款供应商：", "供应商还款记录：", true},
    };
    for (const HkSetup& s : setups)
        if (s.kind == kind)
            return s;
    return setups.first();
}

} // namespace xmpos
