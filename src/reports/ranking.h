#pragma once
// Ranking the sales of a period from the committed sales (masters and
// lines): products by quantity or by amount, and the people who sold, by
// amount: the salesperson written on the sale, or the cashier (the sale's
// operator matched to an employee code). Amounts are the line amounts before
// any document discount; sales returns are not subtracted.

#include "reports/period.h"
#include "reports/resultrows.h"

#include <QList>
#include <QVariantMap>

namespace xmpos::reports {

inline constexpr const char* kRankingLayout = "xspxb.fr3";
inline constexpr const char* kRankingDataset = "xspxbdst";
inline constexpr const char* kPerformanceLayout = "yjtjb.fr3";
inline constexpr const char* kPerformanceDataset = "yjtjbdst";

enum class RankBy { Quantity, Amount };
enum class SoldBy { Salesperson, Cashier };

// Rows 编号 名称 数量 金额, the largest sum first.
ResultRows computeSalesRanking(Store& store, const Period& period, RankBy by);
QList<QVariantMap> runSalesRanking(Store& store, const Period& period, RankBy by);

// Rows 姓名 数量 金额, the largest amount first. By salesperson, a sale
// without one forms a row with an empty name; by cashier, sales of an
// operator who is not an employee are left out and employees of one name
// share a row.
QList<QVariantMap> runSalesPerformance(Store& store, const Period& period, SoldBy by);

// "业务员" or "收银员": the caption of the name column in the printout.
QString soldByText(SoldBy by);

} // namespace xmpos::reports
