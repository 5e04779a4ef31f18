#pragma once
// The stock movement ledger: per product, the quantities and line amounts
// purchased, returned to suppliers, sold, returned by customers and written
// off in a period and warehouse, beside the product's stock. Transfers are
// not movements of this ledger. The station's own scratch tables are filled
// and read through the stored query jxcmxb within one transaction.

#include "reports/period.h"
#include "reports/resultrows.h"

#include <QList>
#include <QVariantMap>

namespace xmpos::reports {

// Rows of jxcmxb ordered by 编号: 编号 名称 进货数量 进货金额 进货退货数量
// 进货退货金额 销售数量 销售金额 销售退货数量 销售退货金额 报废数量 报废金额
// 库存数量 库存金额. warehouse: empty for every warehouse.
ResultRows computeStockLedger(Store& store, const Period& period, const QString& warehouse);
// The same rows as maps, for printing and for callers that want them all.
QList<QVariantMap> runStockLedger(Store& store, const Period& period, const QString& warehouse);

} // namespace xmpos::reports
