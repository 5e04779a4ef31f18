#pragma once
// One small shop's committed documents in March 2026, with the figures the
// statistics must give for them worked out by hand in the tests.
//
// Products: P1 可乐 (stock 10, cost 2), P2 面包 (5, 3), P3 牛奶 (7, 4), P4 礼盒 (0, 1).
// Sales:    XS1 03-01 主仓库 小张 op 2: P1 3/15, P2 1/5    折后 18 成本 8
//           XS2 03-02 门市仓库 — op 3:  P2 2/10           折后 9 成本 6
//           XS3 03-05 主仓库 小张 op 2: P1 6/30           折后 30 成本 10
//           XS4 03-05 门市仓库 小李 op 9: P4 1/100         折后 100 成本 50
// Returns:  XT1 03-02 主仓库: P1 1/5  折后 5 成本 2;  XT2 03-04 主仓库: P2 1/3  折后 3 成本 1
// Purchase: JH1 03-01 主仓库: P1 50/100;  purchase return JT1 03-03 门市仓库: P2 4/12
// Transfer: DB1 03-03 主仓库→门市仓库 30/10;  DB2 03-03 门市仓库→主仓库 7/1
// Write-off: BF1 03-04 主仓库: P3 2/8
// Staff: 2 张丽, 3 张丽 (same name), 4 王五; operator 9 is no employee.

#include "documents.h"

namespace xmpos::test {

inline void seedShop(Store& s)
{
    s.exec("delete from goods");
    s.exec("delete from staff");
    addProduct(s, "P1", "可乐", 10, 2);
    addProduct(s, "P2", "面包", 5, 3);
    addProduct(s, "P3", "牛奶", 7, 4);
    addProduct(s, "P4", "礼盒", 0, 1);
    for (const auto& [bh, xm] : QList<std::pair<QString, QString>>{{"2", "张丽"}, {"3", "张丽"}, {"4", "王五"}})
        insertRow(s, "staff", {{"编号", bh}, {"姓名", xm}});

    auto sale = [&](const QString& no, const QString& date, const QString& ck, const QVariant& ywy, const QString& op,
                    double total, double net, double cost, double qty) {
        addMaster(s, "saleM", no, date, "10:00:00",
                  {{"仓库名称", ck}, {"业务员", ywy}, {"工号", op}, {"单据金额", total}, {"折后金额", net},
                   {"合计成本", cost}, {"合计数量", qty}});
    };
    sale("XS1", "2026-03-01", "主仓库", "小张", "2", 20, 18, 8, 4);
    addLine(s, "saleD", "XS1", "P1", 3, 15, "可乐");
    addLine(s, "saleD", "XS1", "P2", 1, 5, "面包");
    sale("XS2", "2026-03-02", "门市仓库", QVariant(), "3", 10, 9, 6, 2);
    addLine(s, "saleD", "XS2", "P2", 2, 10, "面包");
    sale("XS3", "2026-03-05", "主仓库", "小张", "2", 30, 30, 10, 6);
    addLine(s, "saleD", "XS3", "P1", 6, 30, "可乐");
    sale("XS4", "2026-03-05", "门市仓库", "小李", "9", 100, 100, 50, 1);
    addLine(s, "saleD", "XS4", "P4", 1, 100, "礼盒");

    addMaster(s, "salethM", "XT1", "2026-03-02", "11:00:00",
              {{"仓库名称", "主仓库"}, {"单据金额", 5}, {"折后金额", 5}, {"合计成本", 2}, {"合计数量", 1}});
    addLine(s, "salethD", "XT1", "P1", 1, 5, "可乐");
    addMaster(s, "salethM", "XT2", "2026-03-04", "11:00:00",
              {{"仓库名称", "主仓库"}, {"单据金额", 3}, {"折后金额", 3}, {"合计成本", 1}, {"合计数量", 1}});
    addLine(s, "salethD", "XT2", "P2", 1, 3, "面包");

    addMaster(s, "purM", "JH1", "2026-03-01", "09:00:00",
              {{"仓库名称", "主仓库"}, {"单据金额", 100}, {"折后金额", 95}, {"欠款金额", -20}, {"合计数量", 50}});
    addLine(s, "purD", "JH1", "P1", 50, 100, "可乐");
    addMaster(s, "purthM", "JT1", "2026-03-03", "09:00:00",
              {{"仓库名称", "门市仓库"}, {"单据金额", 12}, {"折后金额", 12}, {"合计数量", 4}});
    addLine(s, "purthD", "JT1", "P2", 4, 12, "面包");

    addMaster(s, "moveM", "DB1", "2026-03-03", "09:00:00",
              {{"调出仓库", "主仓库"}, {"调入仓库", "门市仓库"}, {"单据金额", 30}, {"折后金额", 30}, {"合计数量", 10}});
    addMaster(s, "moveM", "DB2", "2026-03-03", "09:30:00",
              {{"调出仓库", "门市仓库"}, {"调入仓库", "主仓库"}, {"单据金额", 7}, {"折后金额", 7}, {"合计数量", 1}});

    addMaster(s, "badM", "BF1", "2026-03-04", "09:00:00",
              {{"仓库名称", "主仓库"}, {"单据金额", 8}, {"折后金额", 8}, {"合计数量", 2}});
    addLine(s, "badD", "BF1", "P3", 2, 8, "牛奶");
}

} // namespace xmpos::test
