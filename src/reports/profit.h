#pragma once
// Sales profit per date: for every date with sales or sales returns in the
// period, the quantity and profit (折后金额 − 合计成本) of each side and the
// actual profit, 销售利润 − 退货利润. The station's own scratch tables are
// filled and read through the stored query lrhz within one transaction, so
// another station running the same statistics never disturbs the result.

#include "reports/period.h"

#include <QList>
#include <QVariantMap>

namespace xmpos::reports {

inline constexpr const char* kProfitLayout = "xslrtjb.fr3";
inline constexpr const char* kProfitDataset = "xslrtjbdst";

// Rows of lrhz: 日期 销售数量 销售利润 退货数量 退货利润 实际利润, by date.
QList<QVariantMap> runProfitStatistics(Store& store, const Period& period);

} // namespace xmpos::reports
