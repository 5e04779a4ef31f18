// The periodic statistics over one small shop's documents (shopdata.h):
// profit per date, the business overview, the stock movement ledger, the
// rankings, the shift and login lists, and each station's own scratch data.

#include "shopdata.h"
#include "storesupport.h"

#include "reports/ledger.h"
#include "reports/overview.h"
#include "reports/profit.h"
#include "reports/ranking.h"
#include "reports/shiftqueries.h"
#include "store/transaction.h"

#include <QThread>
#include <atomic>

using namespace xmpos;
using namespace xmpos::reports;

namespace {

// Rows as "key=value" texts of the given columns, empty values as "-".
QStringList flatten(const QList<QVariantMap>& rows, const QStringList& columns)
{
    // Each row becomes its column values joined by '|', in the order of columns; a value that is
    // null, or absent so that value() returns an invalid QVariant, prints as "-", while an empty
    // but non-null text stays empty, as in the "|3|14" salesperson row below.
    QStringList out;
    for (const QVariantMap& r : rows) {
        QStringList parts;
        for (const QString& c : columns) {
            const QVariant v = r.value(c);
            parts << (v.isNull() || !v.isValid() ? QString("-") : v.toString());
        }
        out << parts.join('|');
    }
    return out;
}

// Drops readPeriod's error text, so callers pass only valid dates or empty strings; one or both
// empty gives an inactive period, which the reports read as every date.
Period period(const QString& from, const QString& to) { return readPeriod(from, to).period; }

// Column order of the flattened profit rows; each expected "a|b|…" string below follows these six
// positions.
const QStringList kProfitColumns = {"日期", "销售数量", "销售利润", "退货数量", "退货利润", "实际利润"};
// Column order of the flattened ledger rows: code and name, then quantity and amount pairs, ending
// with the two stock columns.
const QStringList kLedgerColumns = {"编号", "名称", "进货数量", "进货金额", "进货退货数量", "进货退货金额", "销售数量",
                                    "销售金额", "销售退货数量", "销售退货金额", "报废数量", "报废金额", "库存数量",
                                    "库存金额"};

} // namespace

// Each test builds its own TestStore; most seed it with seedShop, so every expected number below
// comes from that fixed set of documents.
class TestStatistics : public QObject {
    Q_OBJECT

private slots:
    // Both edits must be filled for a period to count; one filled edit is no error but gives no
    // period, short forms are normalised to zero-padded dates, and an impossible day such as
    // 2026-02-30 yields kBadDate.
    void periodNeedsBothDates_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("expected"); // from..to, "" for none, "error"
        QTest::newRow("both empty") << "" << "" << "";
        QTest::newRow("only from") << "2026-03-02" << "" << "";
        QTest::newRow("only to") << "" << "2026-03-04" << "";
        QTest::newRow("both") << "2026-03-02" << "2026-03-04" << "2026-03-02..2026-03-04";
        QTest::newRow("short forms") << "2026-3-2" << "2026/03/04" << "2026-03-02..2026-03-04";
        QTest::newRow("not a date") << "2026-02-30" << "2026-03-04" << "error";
    }

    void periodNeedsBothDates()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, expected);
        const PeriodInput in = readPeriod(from, to);
        if (expected == "error") {
            QCOMPARE(in.error, QString(kBadDate));
            return;
        }
        QVERIFY(in.ok());
        // An inactive period compares as the empty string, which is what the one-sided rows
        // expect.
        QCOMPARE(in.period.active() ? in.period.from + ".." + in.period.to : QString(), expected);
    }

    void profitPerDate_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("rows");
        // One row per date with documents; on 2026-03-02 two sold for a profit of 3 and one
        // returned with a return profit of 3, so the last column is 3 − 3 = 0, and 2026-03-04 has
        // only a return, giving −2.
        const QStringList all = {"2026-03-01|4|10|-|-|10", "2026-03-02|2|3|1|3|0", "2026-03-04|-|-|1|2|-2",
                                 "2026-03-05|7|70|-|-|70"};
        QTest::newRow("every date") << "" << "" << all;
        // With only one edit filled the period is inactive, so every date appears.
        QTest::newRow("one date edit filled") << "2026-03-02" << "" << all;
        // Both bounds are inclusive: 03-02 and 03-04 are kept, 03-05 is not.
        QTest::newRow("inclusive range") << "2026-03-02" << "2026-03-04"
                                         << QStringList{"2026-03-02|2|3|1|3|0", "2026-03-04|-|-|1|2|-2"};
        QTest::newRow("nothing in range") << "2026-04-01" << "2026-04-30" << QStringList{};
    }

    void profitPerDate()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, rows);
        test::TestStore store;
        test::seedShop(*store);
        QCOMPARE(flatten(runProfitStatistics(*store, period(from, to)), kProfitColumns), rows);
    }

    void profitOfADocumentWithoutCostIsLeftOut()
    {
        test::TestStore store;
        // XS1 gives 10 − 4 = 6; XS2 has no cost, so it still adds 1 to the quantity (2 in all) but
        // nothing to the profit, rather than 50.
        test::addMaster(*store, "saleM", "XS1", "2026-03-01", "10:00:00",
                        {{"折后金额", 10}, {"合计成本", 4}, {"合计数量", 1}});
        test::addMaster(*store, "saleM", "XS2", "2026-03-01", "11:00:00",
                        {{"折后金额", 50}, {"合计成本", QVariant()}, {"合计数量", 1}});
        QCOMPARE(flatten(runProfitStatistics(*store, {}), kProfitColumns), QStringList{"2026-03-01|2|6|-|-|6"});
    }

    void overviewOfEveryWarehouse()
    {
        test::TestStore store;
        test::seedShop(*store);
        // An empty period and an empty warehouse name select every date and every warehouse.
        const Overview o = computeOverview(*store, {}, {});
        QCOMPARE(o.sales.value("合计数量").toDouble(), 13.0);
        QCOMPARE(o.sales.value("合计金额").toDouble(), 160.0);
        QCOMPARE(o.sales.value("折后金额").toDouble(), 157.0);
        QCOMPARE(o.sales.value("合计成本").toDouble(), 74.0);
        QCOMPARE(o.salesReturns.value("折后金额").toDouble(), 8.0);
        QCOMPARE(o.purchases.value("欠款金额").toDouble(), -20.0);
        QCOMPARE(o.transfers.value("合计金额").toDouble(), 37.0);
        QCOMPARE(o.writeOffs.value("合计金额").toDouble(), 8.0);
        // Stock is one figure over all warehouses; the narrowed overview below reports the same
        // 22.
        QCOMPARE(o.stock.value("合计数量").toDouble(), 22.0);
        QCOMPARE(o.stock.value("库存金额").toDouble(), 63.0);
        // (157 − 74) − (8 − 3) − 8; purchases do not enter it.
        QCOMPARE(o.profit, 70.0);
        QVERIFY(o.notes.isEmpty());
    }

    void overviewNarrowedByWarehouseExceptStock()
    {
        test::TestStore store;
        test::seedShop(*store);
        // With no sales returns or write-offs in 门市仓库, the profit of 53 is 109 less that
        // warehouse's sales cost; purchase returns of 12 do not enter it.
        const Overview o = computeOverview(*store, {}, "门市仓库");
        QCOMPARE(o.sales.value("折后金额").toDouble(), 109.0);
        // A part with no matching documents gives invalid values rather than zeros.
        QVERIFY(!o.salesReturns.value("折后金额").isValid());
        QVERIFY(!o.purchases.value("合计数量").isValid());
        QCOMPARE(o.purchaseReturns.value("合计金额").toDouble(), 12.0);
        // The transfer that left 门市仓库, not the one that arrived there.
        QCOMPARE(o.transfers.value("合计金额").toDouble(), 7.0);
        QCOMPARE(o.transfers.value("合计数量").toDouble(), 1.0);
        QVERIFY(!o.writeOffs.value("合计金额").isValid());
        QCOMPARE(o.stock.value("合计数量").toDouble(), 22.0);
        QCOMPARE(o.profit, 53.0);

        // On 2026-03-04 主仓库 has no sales, only a return whose profit of 2 is subtracted and a
        // write-off of 8.
        const Overview march4 = computeOverview(*store, period("2026-03-04", "2026-03-04"), "主仓库");
        QVERIFY(!march4.sales.value("折后金额").isValid());
        QCOMPARE(march4.profit, -2.0 - 8.0);
    }

    void overviewWithoutDocumentsIsEmpty()
    {
        test::TestStore store;
        const Overview o = computeOverview(*store, period("2026-03-01", "2026-03-31"), {});
        // Stock is left out of this loop, so it is not checked here; the profit is still 0.0 with
        // every sum invalid.
        for (const QVariantMap& row : {o.sales, o.salesReturns, o.purchases, o.purchaseReturns, o.transfers, o.writeOffs})
            for (const QVariant& v : row)
                QVERIFY(!v.isValid());
        QCOMPARE(o.profit, 0.0);
    }

    void overviewCountsAPartWithoutCostAsZero()
    {
        test::TestStore store;
        // The sale without cost drops the whole sales part to zero, not just its cost: profit is 0
        // − (6 − 2) = −4, and kSalesCostMissing is added to the notes.
        test::addMaster(*store, "saleM", "XS1", "2026-03-01", "10:00:00",
                        {{"折后金额", 50}, {"合计成本", QVariant()}, {"仓库名称", "A"}});
        test::addMaster(*store, "salethM", "XT1", "2026-03-01", "10:00:00",
                        {{"折后金额", 6}, {"合计成本", 2}, {"仓库名称", "A"}});
        const Overview o = computeOverview(*store, {}, "A");
        QCOMPARE(o.profit, -4.0);
        QCOMPARE(o.notes, QStringList{kSalesCostMissing});
    }

    void ledgerPerProduct_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("warehouse");
        QTest::addColumn<QStringList>("rows");
        // Sales quantities are not reduced by sales returns: P1 shows 9 sold and 1 returned
        // separately; a product with movement but no stock left, such as P4, still gets a row with
        // 0|0.
        QTest::newRow("everything") << "" << "" << ""
                                    << QStringList{"P1|可乐|50|100|-|-|9|45|1|5|-|-|10|20",
                                                   "P2|面包|-|-|4|12|3|15|1|3|-|-|5|15",
                                                   // Only written off: empty purchase and sales columns.
                                                   "P3|牛奶|-|-|-|-|-|-|-|-|2|8|7|28",
                                                   "P4|礼盒|-|-|-|-|1|100|-|-|-|-|0|0"};
        // Only the movement columns are narrowed by warehouse; P2's stock columns read 5|15 both
        // here and over every warehouse, and P1, which has no movement in 门市仓库, is absent.
        QTest::newRow("one warehouse") << "" << "" << "门市仓库"
                                       << QStringList{"P2|面包|-|-|4|12|2|10|-|-|-|-|5|15",
                                                      "P4|礼盒|-|-|-|-|1|100|-|-|-|-|0|0"};
        // Only the "to" edit is filled, so the period is inactive and every date of 主仓库 is
        // counted; P4 drops out because it was sold elsewhere.
        QTest::newRow("one date edit filled") << "" << "2026-03-04" << "主仓库"
                                              << QStringList{"P1|可乐|50|100|-|-|9|45|1|5|-|-|10|20",
                                                             "P2|面包|-|-|-|-|1|5|1|3|-|-|5|15",
                                                             "P3|牛奶|-|-|-|-|-|-|-|-|2|8|7|28"};
        // The stock columns are unchanged by the period (P1 still 10|20), so they show the current
        // stock, not the stock at the period's end.
        QTest::newRow("period") << "2026-03-04" << "2026-03-05" << ""
                                << QStringList{"P1|可乐|-|-|-|-|6|30|-|-|-|-|10|20",
                                               "P2|面包|-|-|-|-|-|-|1|3|-|-|5|15",
                                               "P3|牛奶|-|-|-|-|-|-|-|-|2|8|7|28",
                                               "P4|礼盒|-|-|-|-|1|100|-|-|-|-|0|0"};
    }

    void ledgerPerProduct()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, warehouse);
        QFETCH(QStringList, rows);
        test::TestStore store;
        test::seedShop(*store);
        QCOMPARE(flatten(runStockLedger(*store, period(from, to), warehouse), kLedgerColumns), rows);
    }

    void rankingByQuantityAndByAmount_data()
    {
        QTest::addColumn<int>("by");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QStringList>("rows");
        // Ranked by descending quantity sold (9, 3, 1) or by descending amount (100, 45, 15);
        // sales returns do not reduce these figures.
        QTest::newRow("quantity") << int(RankBy::Quantity) << ""
                                  << QStringList{"P1|可乐|9|45", "P2|面包|3|15", "P4|礼盒|1|100"};
        QTest::newRow("amount") << int(RankBy::Amount) << ""
                                << QStringList{"P4|礼盒|1|100", "P1|可乐|9|45", "P2|面包|3|15"};
        QTest::newRow("amount in period") << int(RankBy::Amount) << "2026-03-05"
                                          << QStringList{"P4|礼盒|1|100", "P1|可乐|6|30"};
    }

    void rankingByQuantityAndByAmount()
    {
        QFETCH(int, by);
        QFETCH(QString, from);
        QFETCH(QStringList, rows);
        test::TestStore store;
        test::seedShop(*store);
        // A single date is used as both bounds; an empty date gives the inactive default Period.
        const Period p = from.isEmpty() ? Period{} : period(from, from);
        QCOMPARE(flatten(runSalesRanking(*store, p, RankBy(by)), {"编号", "名称", "数量", "金额"}), rows);
    }

    void performanceBySalespersonAndCashier()
    {
        test::TestStore store;
        test::seedShop(*store);
        // A sale with an empty salesperson joins the one that never had one.
        test::addMaster(*store, "saleM", "XS9", "2026-03-06", "10:00:00", {{"业务员", ""}, {"工号", "4"}});
        test::addLine(*store, "saleD", "XS9", "P2", 1, 4);
        // Rows are ordered by descending amount here: 100, 50, 14.
        QCOMPARE(flatten(runSalesPerformance(*store, {}, SoldBy::Salesperson), {"姓名", "数量", "金额"}),
                 (QStringList{"小李|1|100", "小张|10|50", "|3|14"}));
        // Operators 2 and 3 are both employees named 张丽: one row; operator 9
        // is no employee and is left out.
        QCOMPARE(flatten(runSalesPerformance(*store, {}, SoldBy::Cashier), {"姓名", "数量", "金额"}),
                 (QStringList{"张丽|12|60", "王五|1|4"}));
        // On 2026-03-05 only the 6|30 by the 张丽 operators remains; P4's sale that day does not
        // appear among the cashier rows.
        QCOMPARE(flatten(runSalesPerformance(*store, period("2026-03-05", "2026-03-05"), SoldBy::Cashier),
                         {"姓名", "数量", "金额"}),
                 QStringList{"张丽|6|30"});
    }

    void shiftAndLoginListsByExactName()
    {
        test::TestStore store;
        // Clears the login rows a fresh store holds, so the empty-name query below returns only
        // the three rows inserted here.
        store->exec("delete from logintime");
        test::insertRow(*store, "jbtime", {{"工号", "2"}, {"姓名", "张丽"}, {"日期", "2026-03-14"}, {"下班时间", "17:00:00"}});
        test::insertRow(*store, "jbtime", {{"工号", "3"}, {"姓名", "张丽"}, {"日期", "2026-03-15"}, {"下班时间", "12:00:00"}});
        test::insertRow(*store, "jbtime", {{"工号", "3"}, {"姓名", "张丽"}, {"日期", "2026-03-15"}, {"下班时间", "18:00:00"}});
        // Same prefix but a different name: the exact-name query below must not return it.
        test::insertRow(*store, "jbtime", {{"工号", "5"}, {"姓名", "张丽丽"}, {"日期", "2026-03-16"}});
        // Newest date first, and within the same date the later 下班时间 first.
        QCOMPARE(flatten(queryShifts(*store, "张丽"), {"工号", "日期", "下班时间"}),
                 (QStringList{"3|2026-03-15|18:00:00", "3|2026-03-15|12:00:00", "2|2026-03-14|17:00:00"}));
        // No prefix matching: "张" returns nothing, while an empty name returns all four shifts.
        QVERIFY(queryShifts(*store, "张").isEmpty());
        QCOMPARE(queryShifts(*store, "").size(), 4);

        test::insertRow(*store, "logintime", {{"工号", "2"}, {"姓名", "张丽"}, {"登录时间", "2026-03-14 08:00:00"}});
        test::insertRow(*store, "logintime", {{"工号", "5"}, {"姓名", "张丽丽"}, {"登录时间", "2026-03-15 08:00:00"}});
        test::insertRow(*store, "logintime", {{"工号", "3"}, {"姓名", "张丽"}, {"登录时间", "2026-03-15 07:00:00"}});
        QCOMPARE(flatten(queryLogins(*store, "张丽"), {"工号", "登录时间"}),
                 (QStringList{"3|2026-03-15 07:00:00", "2|2026-03-14 08:00:00"}));
        // Logins order by descending 登录时间, across every name.
        QCOMPARE(flatten(queryLogins(*store, ""), {"工号"}), (QStringList{"5", "3", "2"}));
        // The name is not trimmed, so a trailing space matches nothing.
        QVERIFY(queryLogins(*store, "张丽 ").isEmpty());
    }

    // Each connection keeps its own scratch rows: another station's run in
    // between does not change what this station reads.
    void scratchDataBelongsToTheStation()
    {
        test::TestStore store;
        test::seedShop(*store);
        auto other = store.openAnother();
        // These runs leave their rows in this connection's scratch tables lrhz and jxcmxb, which
        // are read back below.
        runProfitStatistics(*store, period("2026-03-01", "2026-03-01"));
        runStockLedger(*store, {}, "门市仓库");
        // The other connection's runs over every date and warehouse return four rows each, yet the
        // first connection's tables still hold only its own single date and its two 门市仓库 products.
        QCOMPARE(runProfitStatistics(*other, {}).size(), 4);
        QCOMPARE(runStockLedger(*other, {}, {}).size(), 4);
        QCOMPARE(flatten(store->rows("select * from lrhz"), {"日期"}), QStringList{"2026-03-01"});
        QCOMPARE(flatten(store->rows("select * from jxcmxb order by 编号"), {"编号"}), (QStringList{"P2", "P4"}));
    }

    // A statistics run reads one moment of the Store without the write
    // lock: a till commits a sale in the middle of it.
    void statisticsLetOtherStationsCommit()
    {
        test::TestStore store;
        test::seedShop(*store);
        auto till = store.openAnother();
        Transaction run(*store, Transaction::Mode::Snapshot);
        // Writing a scratch table inside the snapshot transaction must not keep the till from
        // committing.
        store->exec("delete from dtemp");
        store->exec("insert into dtemp (日期) select distinct 日期 from saleM");
        {
            // The inner scope ends the till's transaction before the counts are read.
            Transaction commit(*till);
            test::addMaster(*till, "saleM", "XS8", "2026-03-09", "10:00:00");
            commit.commit();
        }
        // Inside the snapshot the run still sees the four seeded sales, not the one just
        // committed.
        QCOMPARE(store->scalar("select count(*) from saleM").toInt(), 4);
        run.commit();
        // Once the run commits, the same connection sees the till's sale as well.
        QCOMPARE(store->scalar("select count(*) from saleM").toInt(), 5);
    }

    // Two stations run the same statistics at the same time, over and over,
    // each with its own choices; every run gives that station's own result.
    void twoStationsAtOnce()
    {
        test::TestStore store;
        test::seedShop(*store);
        // Expected results are computed once on the main connection before the threads start; the
        // two stations use different periods and warehouses.
        const QStringList profitA = flatten(runProfitStatistics(*store, period("2026-03-01", "2026-03-02")), kProfitColumns);
        const QStringList profitB = flatten(runProfitStatistics(*store, {}), kProfitColumns);
        const QStringList ledgerA = flatten(runStockLedger(*store, {}, "主仓库"), kLedgerColumns);
        const QStringList ledgerB = flatten(runStockLedger(*store, period("2026-03-05", "2026-03-05"), {}), kLedgerColumns);
        // The choices must give different results, or a station reading the other's scratch rows
        // would go unnoticed.
        QVERIFY(profitA != profitB);
        QVERIFY(ledgerA != ledgerB);

        std::atomic<int> wrong{0};
        std::atomic<int> failed{0};
        // Captures by reference, so the store, the expected lists and the counters must outlive
        // both threads; the waits below keep them alive until then.
        auto station = [&](bool a) {
            // The flag is copied into the thread's lambda because station's own parameter ends
            // when station returns, before the thread runs.
            return QThread::create([&, a] {
                try {
                    // Each thread opens its own connection, since scratch data belongs to the
                    // connection.
                    auto mine = Store::open(store.path());
                    for (int i = 0; i < 25; ++i) {
                        const auto p = flatten(runProfitStatistics(*mine, a ? period("2026-03-01", "2026-03-02") : Period{}),
                                               kProfitColumns);
                        const auto l = flatten(runStockLedger(*mine, a ? Period{} : period("2026-03-05", "2026-03-05"),
                                                              a ? "主仓库" : ""),
                                               kLedgerColumns);
                        // Any round whose profit or ledger rows differ from that station's
                        // expected result is counted as wrong.
                        if (p != (a ? profitA : profitB) || l != (a ? ledgerA : ledgerB))
                            ++wrong;
                    }
                } catch (const StoreError& e) {
                    qWarning() << e.message();
                    ++failed;
                }
            });
        };
        QThread* a = station(true);
        QThread* b = station(false);
        a->start();
        b->start();
        // Waits up to 120000 ms, two minutes, per thread; a timeout fails the test.
        QVERIFY(a->wait(120000));
        QVERIFY(b->wait(120000));
        // The threads have no parent, so they are deleted here, only after both have finished.
        delete a;
        delete b;
        QCOMPARE(failed.load(), 0);
        QCOMPARE(wrong.load(), 0);
    }
};

// Runs the tests with a QCoreApplication, since no widgets are used.
QTEST_GUILESS_MAIN(TestStatistics)
#include "tst_statistics.moc"
