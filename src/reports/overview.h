#pragma once
// The business overview of a period and a warehouse: one row of sums for
// each kind of document, the present stock of every warehouse, and the
// overall profit (销售折后金额 − 销售成本) − (退货折后金额 − 退货成本) − 报废金额.

#include "reports/period.h"

#include <QList>
#include <QString>
#include <QVariantMap>

namespace xmpos::reports {

// Shown when a part of the profit is counted as 0 because its documents
// carry no recorded cost.
inline constexpr const char* kSalesCostMissing = "销售合计成本为空，销售利润按 0 计算。";
inline constexpr const char* kReturnsCostMissing = "销售退货合计成本为空，退货利润按 0 计算。";

struct Overview {
    // One row each; a sum over no documents is an invalid (empty) value.
    QVariantMap sales;           // 合计数量 合计金额 折后金额 合计成本 欠款金额 还款金额
    QVariantMap salesReturns;    // the same six
    QVariantMap purchases;       // 合计数量 合计金额 折后金额 欠款金额 还款金额
    QVariantMap purchaseReturns; // the same five
    QVariantMap transfers;       // 合计数量 合计金额 (by the warehouse the goods left)
    QVariantMap writeOffs;       // 合计数量 合计金额
    QVariantMap stock;           // 合计数量 库存金额 (every warehouse, now)
    double profit = 0;
    // Texts for the user about parts of the profit counted as 0 for want of a cost.
    QStringList notes;
};

// warehouse: empty for every warehouse.
Overview computeOverview(Store& store, const Period& period, const QString& warehouse);

} // namespace xmpos::reports
