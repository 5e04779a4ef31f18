// How long the statistics take over a large Store, the whole period and no
// warehouse, as a shop would run them at the end of a year. By default about
// 1 000 000 sale lines (200 000 sales x 5 lines, 100 000 products) plus
// returns, purchases and write-offs.
//   bench_statistics [PATH [SALES [PRODUCTS]]]
// A Store at PATH made by an earlier run is reused (an older one is upgraded
// on opening, and the upgrade is timed). For the stock ledger and the sales
// ranking it also times the plain way they were computed before, on a copy
// of the Store without the statistics indexes (PATH.plain, removed after),
// and prints the ratio of the two; both must give the same rows.

#include "largestore.h"

#include "reports/ledger.h"
#include "reports/overview.h"
#include "reports/profit.h"
#include "reports/ranking.h"
#include "reports/shiftsettlement.h"
#include "store/money.h"
#include "store/schema.h"
#include "store/store.h"
#include "store/transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

using namespace xmpos;

namespace {

// The figures of one timed run: wall seconds from QElapsedTimer, processor seconds from
// std::clock, and the row count the run returned, which shows the run really produced its result.
struct Timing {
    double wall = 0; // seconds
    // Processor time of this process over the run, std::clock ticks divided by CLOCKS_PER_SEC.
    double cpu = 0;
    // Whatever the timed function returned, kept from the same run as the times.
    int rows = 0;
};

// The best of a few runs: the machine is shared, and the best run is the
// one least disturbed by others.
Timing best(const std::function<int()>& run, int runs = 3)
{
    // Starts zeroed, but the first run always replaces it because of i == 0, so a zero wall time
    // never wins; with runs of 0 the zeroed Timing is returned.
    Timing b;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        const std::clock_t c = std::clock();
        const int rows = run();
        // Nanoseconds over 1e9 give seconds, e.g. 1 500 000 000 ns is 1.5 s; the clock difference
        // is cast to double before dividing so fractions survive.
        const Timing now{t.nsecsElapsed() / 1e9, double(std::clock() - c) / CLOCKS_PER_SEC, rows};
        // Only wall time chooses the best run; its CPU time and rows come along with it, never
        // mixed from different runs.
        if (i == 0 || now.wall < b.wall)
            b = now;
    }
    return b;
}

void print(const char* what, const Timing& t)
{
    // Label left-aligned in 44 columns, then wall and CPU seconds to two decimals, so the lines of
    // all reports line up.
    std::printf("%-44s %7.2f s  (cpu %5.2f s, %d rows)\n", what, t.wall, t.cpu, t.rows);
    // Flushing after each line makes every result appear as it is measured, also when stdout goes
    // to a file or pipe.
    std::fflush(stdout);
}

// A single run, not the best of three, for reports timed without a plain counterpart.
void measure(const char* what, const std::function<int()>& run) { print(what, best(run, 1)); }

void compare(const char* what, const Timing& now, const Timing& plain, bool same)
{
    print(QString("%1, now").arg(what).toUtf8().constData(), now);
    print(QString("%1, plain").arg(what).toUtf8().constData(), plain);
    // Ratio is plain over now, with the divisor held at a microsecond or more so a run timed at
    // zero cannot divide by zero; e.g. now 0.5 s and plain 4 s print 8.00 x.
    std::printf("%-44s %7.2f x faster (cpu %.2f x)%s\n", QString("%1, ratio").arg(what).toUtf8().constData(),
                plain.wall / std::max(now.wall, 1e-6), plain.cpu / std::max(now.cpu, 1e-6),
                same ? "" : "   ROWS DIFFER");
    std::fflush(stdout);
}

// The footer of the window: every summed column over every row, as the grid adds them.
QVariantMap footer(const QList<QVariantMap>& rows, const QStringList& fields)
{
    // One entry per field name, holding the total of that field over all rows.
    QVariantMap out;
    for (const QString& f : fields) {
        // Each value goes through Money::fromDouble before adding, so the total is formed by
        // Money's addition as the grid forms it, not by adding doubles; a row lacking the field
        // converts to 0 and adds nothing.
        Money s;
        for (const QVariantMap& r : rows)
            s += Money::fromDouble(r.value(f).toDouble());
        // The total goes back to a double to sit in the map like the rows' own values.
        out.insert(f, s.toDouble());
    }
    return out;
}

// Rows as texts, numbers to the ten-thousandth: the two ways add the same
// figures in another order.
QStringList flatten(const QList<QVariantMap>& rows, const QStringList& columns)
{
    // One text per row, in row order, so comparing two lists checks the order of the rows as well
    // as their figures.
    QStringList out;
    out.reserve(rows.size());
    for (const QVariantMap& r : rows) {
        QStringList parts;
        for (const QString& c : columns) {
            const QVariant v = r.value(c);
            // A null or invalid value becomes "-", so a column left null by a left join and a key
            // absent from the map compare equal.
            if (v.isNull() || !v.isValid())
                parts << "-";
            else if (v.typeId() == QMetaType::Double)
                parts << QString::number(v.toDouble(), 'f', 4);
            else
                parts << v.toString();
        }
        // Values joined with '|'; a double 3.0 prints "3.0000" while an integer 3 prints "3", so
        // both ways must give each column the same type.
        out << parts.join('|');
    }
    return out;
}

// The order of columns in which both ledgers are flattened and compared.
const QStringList kLedgerColumns = {"编号", "名称", "进货数量", "进货金额", "进货退货数量", "进货退货金额", "销售数量",
                                    "销售金额", "销售退货数量", "销售退货金额", "报废数量", "报废金额", "库存数量",
                                    "库存金额"};
// mid(2) drops 编号 and 名称, leaving the twelve quantity and amount columns the footer sums.
const QStringList kLedgerSums = kLedgerColumns.mid(2);
// Columns compared for the sales ranking, code and name first, then the two sums.
const QStringList kRankingColumns = {"编号", "名称", "数量", "金额"};

// The stock ledger as it was computed before: scratch tables without keys
// (the engine indexes them anew for every run), every line read with its
// sale's master first and sorted to be grouped, every row a map.
struct PlainLedger {
    // Table whose rows carry the date and warehouse the period conditions filter on.
    const char* master;
    // Table of the lines whose 编号, 数量 and 金额 are summed.
    const char* detail;
    // Temporary table that receives this kind's sums per product code and is joined in by the
    // b_jxcmxb view.
    const char* scratch;
};
// Five document kinds, each filling its own scratch table; the names must match those the view in
// preparePlain joins.
const PlainLedger kPlain[] = {{"saleM", "saleD", "b_xsptemp"},
                              {"salethM", "salethD", "b_salethtemp"},
                              {"purM", "purD", "b_jsptemp"},
                              {"purthM", "purthD", "b_purthtemp"},
                              {"badM", "badD", "b_badtemp"}};

// Temp tables and the temp view belong to the connection, so this must run once on the same Store
// that plainLedger is later given; the create statements have no "if not exists", so a second call
// on one connection would not succeed.
void preparePlain(Store& store)
{
    for (const PlainLedger& m : kPlain)
        store.exec(QString("create temp table %1 (编号 TEXT, 数量 REAL DEFAULT 0, 金额 REAL DEFAULT 0)").arg(m.scratch));
    // Collects the codes from all five scratch tables, duplicates included; the view's select
    // distinct folds them to one row per code.
    store.exec("create temp table b_pnotemp (编号 TEXT)");
    // One row per distinct non-null code, every kind left joined so a product with, say, no
    // purchases still gets a row with nulls there; stock figures come from goods, stock amount
    // being 仓库数量 × 进价, and a code missing from goods gets a null name and stock.
    store.exec("create temp view b_jxcmxb as select p.编号 as 编号, g.名称 as 名称, "
               "j.数量 as 进货数量, j.金额 as 进货金额, pt.数量 as 进货退货数量, pt.金额 as 进货退货金额, "
               "x.数量 as 销售数量, x.金额 as 销售金额, st.数量 as 销售退货数量, st.金额 as 销售退货金额, "
               "b.数量 as 报废数量, b.金额 as 报废金额, g.仓库数量 as 库存数量, g.仓库数量 * g.进价 as 库存金额 "
               "from (select distinct 编号 from b_pnotemp where 编号 is not null) p "
               "left join goods g on g.编号 = p.编号 left join b_jsptemp j on j.编号 = p.编号 "
               "left join b_purthtemp pt on pt.编号 = p.编号 left join b_xsptemp x on x.编号 = p.编号 "
               "left join b_salethtemp st on st.编号 = p.编号 left join b_badtemp b on b.编号 = p.编号");
}

QList<QVariantMap> plainLedger(Store& store, const reports::Period& period, const QString& warehouse)
{
    // One Snapshot transaction around all five fills and the final select, so every scratch table
    // and the rows read come from one and the same state of the Store.
    Transaction tx(store, Transaction::Mode::Snapshot);
    for (const PlainLedger& m : kPlain) {
        // Fresh for each kind: reports::conditions adds this kind's bound values to it.
        Params params;
        // best() runs this function three times, so the previous run's sums are cleared first.
        store.exec(QString("delete from %1").arg(m.scratch));
        // The master is the left side, so a master without lines yields a row with a null 编号,
        // dropped later by the view's "is not null"; (1=1) gives the appended conditions a where
        // clause to extend.
        store.exec(QString("insert into %1 (编号, 数量, 金额) select %2.编号, sum(%2.数量), sum(%2.金额) "
                           "from %3 left join %2 on %3.单据编号 = %2.单据编号 where (1=1)")
                           .arg(m.scratch, m.detail, m.master) +
                       reports::conditions(m.master, period, params, "仓库名称", warehouse) +
                       QString(" group by %1.编号").arg(m.detail),
                   params);
    }
    // Cleared for the same reason as the scratch tables, then refilled from all five kinds.
    store.exec("delete from b_pnotemp");
    for (const PlainLedger& m : kPlain)
        store.exec(QString("insert into b_pnotemp (编号) select 编号 from %1").arg(m.scratch));
    // Sorted by 编号 so the rows come in the order they are compared against the ledger of the real
    // Store.
    QList<QVariantMap> rows = store.rows("select * from b_jxcmxb order by 编号");
    tx.commit();
    return rows;
}

// Sales ranking computed straight from the lines: lines joined to their masters, grouped by code
// and name, sorted by the chosen sum, highest first; unlike the ledger it takes no warehouse.
QList<QVariantMap> plainRanking(Store& store, const reports::Period& period, reports::RankBy by)
{
    Params params;
    const QString sql = "select saleD.编号 as 编号, saleD.名称 as 名称, sum(saleD.数量) as 数量, sum(saleD.金额) as 金额 "
                        "from saleM left join saleD on saleM.单据编号 = saleD.单据编号 where (1=1)" +
                        reports::conditions("saleM", period, params) + " group by saleD.编号, saleD.名称 order by " +
                        (by == reports::RankBy::Quantity ? "sum(saleD.数量) desc" : "sum(saleD.金额) desc");
    return store.rows(sql, params);
}

void showPlan(Store& store, const char* what, const QString& sql, const Params& params = {})
{
    std::printf("  plan of %s:\n", what);
    // SQLite's explain query plan returns one row per step, with the step's text in column 3.
    QSqlQuery q = store.exec("explain query plan " + sql, params);
    while (q.next())
        std::printf("    %s\n", qPrintable(q.value(3).toString()));
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Without PATH the Store is made inside this directory, which is removed when main returns, so
    // each such run builds a new Store and leaves nothing behind.
    QTemporaryDir dir;
    const QStringList args = app.arguments();
    const QString path = args.size() > 1 ? args.at(1) : dir.filePath("large.mdb");
    try {
        // The Store is only built when PATH is missing; for an existing Store the SALES and
        // PRODUCTS arguments are not used.
        if (!QFileInfo::exists(path)) {
            bench::LargeStoreSize size;
            // toInt gives 0 for a text that is not a number, which makes a Store with no sales.
            if (args.size() > 2)
                size.sales = args.at(2).toInt();
            if (args.size() > 3)
                size.products = args.at(3).toInt();
            // The other documents in the proportion of a year's sales.
            size.salesReturns = size.sales / 20;
            // With the default 200 000 sales: 10 000 returns, 20 000 purchases and 2 000
            // write-offs.
            size.purchases = size.sales / 10;
            size.writeOffs = size.sales / 100;
            QElapsedTimer t;
            t.start();
            bench::makeLargeStore(path, size);
            std::printf("made %s: %d products, %d sales x %d lines, %d returns, %d purchases, %d write-offs in %.1f s\n",
                        qPrintable(path), size.products, size.sales, size.linesPerSale, size.salesReturns,
                        size.purchases, size.writeOffs, t.elapsed() / 1000.0);
        }
        QElapsedTimer opening;
        opening.start();
        // The timed opening includes whatever upgrade Store::open performs on an older Store.
        auto store = Store::open(path);
        std::printf("%-44s %7.2f s\n", "opening (an older Store is upgraded)", opening.elapsed() / 1000.0);
        std::printf("sale lines: %d, products: %d\n", store->scalar("select count(*) from saleD").toInt(),
                    store->scalar("select count(*) from goods").toInt());

        // The plain copy: the same documents without the statistics indexes.
        const QString plainPath = path + ".plain";
        // QFile::copy does not overwrite, so a copy left by an earlier run is removed first.
        QFile::remove(plainPath);
        // The Store is closed while its file is copied and reopened afterwards, so the copy is
        // made with no connection open on the file.
        store.reset();
        if (!QFile::copy(path, plainPath))
            throw StoreError("copy " + plainPath);
        store = Store::open(path);
        auto plain = Store::open(plainPath);
        // Only the statistics indexes are dropped; "if exists" lets the loop run when some of them
        // are absent.
        for (const schema::Index& i : schema::statisticsIndexes())
            plain->exec(QString("drop index if exists \"%1\"").arg(schema::indexName(i)));
        preparePlain(*plain);

        // A default Period stands for the whole period, as the report labels below say.
        const reports::Period all;
        const reports::Period year = reports::readPeriod("2024-06-01", "2024-12-31").period;
        {
            Params p;
            showPlan(*store, "the ledger's sales",
                     "select saleD.编号, sum(saleD.数量), sum(saleD.金额) from saleD inner join saleM on saleM.单据编号 = "
                     "saleD.单据编号 where (saleD.编号 is not null) group by saleD.编号");
            // jxcmxb is the ledger view of the real Store, not the temp b_jxcmxb of the plain
            // copy.
            showPlan(*store, "the ledger's rows", "select * from jxcmxb order by 编号");
            showPlan(*store, "the ranking",
                     "select saleD.编号, saleD.名称, sum(saleD.数量), sum(saleD.金额) from saleD inner join saleM on "
                     "saleM.单据编号 = saleD.单据编号 group by saleD.编号, saleD.名称 order by sum(saleD.数量) desc, "
                     "saleD.编号, saleD.名称");
        }

        // What the window does: run, sum every column for the footer, show the first page.
        QList<QVariantMap> ledgerNow, ledgerPlain;
        // Does what the window does: compute, sum every column for the footer, and cut the first
        // page of 200 rows; only the row count leaves the timing.
        const Timing ln = best([&] {
            const reports::ResultRows r = reports::computeStockLedger(*store, all, {});
            r.sums(kLedgerSums);
            r.page(0, 200);
            return r.size();
        });
        // The plain way builds every row as a map and sums the footer over them, the work the
        // window did before.
        const Timing lp = best([&] {
            ledgerPlain = plainLedger(*plain, all, {});
            footer(ledgerPlain, kLedgerSums);
            return int(ledgerPlain.size());
        });
        // Taken outside the timing, as maps, so both ways can be flattened and compared.
        ledgerNow = reports::runStockLedger(*store, all, {});
        compare("stock ledger, whole period", ln, lp,
                flatten(ledgerNow, kLedgerColumns) == flatten(ledgerPlain, kLedgerColumns));

        // The same pair for seven months and one warehouse; neither side cuts a page here.
        const Timing wn = best([&] {
            const reports::ResultRows r = reports::computeStockLedger(*store, year, "主仓库");
            r.sums(kLedgerSums);
            return r.size();
        });
        const Timing wp = best([&] {
            ledgerPlain = plainLedger(*plain, year, "主仓库");
            footer(ledgerPlain, kLedgerSums);
            return int(ledgerPlain.size());
        });
        ledgerNow = reports::runStockLedger(*store, year, "主仓库");
        compare("stock ledger, 7 months, warehouse", wn, wp,
                flatten(ledgerNow, kLedgerColumns) == flatten(ledgerPlain, kLedgerColumns));

        // Both sort orders, each timed and compared on its own.
        for (const reports::RankBy by : {reports::RankBy::Quantity, reports::RankBy::Amount}) {
            QList<QVariantMap> rankingPlain;
            const Timing rn = best([&] {
                const reports::ResultRows r = reports::computeSalesRanking(*store, all, by);
                r.sums({"数量", "金额"});
                r.page(0, 200);
                return r.size();
            });
            const Timing rp = best([&] {
                rankingPlain = plainRanking(*plain, all, by);
                footer(rankingPlain, {"数量", "金额"});
                return int(rankingPlain.size());
            });
            // The rows of the real Store are fetched again outside the timing for the comparison.
            const bool same = flatten(reports::runSalesRanking(*store, all, by), kRankingColumns) ==
                              flatten(rankingPlain, kRankingColumns);
            compare(by == reports::RankBy::Quantity ? "ranking by quantity, whole period"
                                                    : "ranking by amount, whole period",
                    rn, rp, same);
        }
        // The plain Store is closed before its file and the -wal and -shm side files SQLite keeps
        // next to it are removed.
        plain.reset();
        QFile::remove(plainPath);
        QFile::remove(plainPath + "-wal");
        QFile::remove(plainPath + "-shm");

        // These reports have no plain counterpart; each is run once.
        measure("stock ledger as maps (printing)",
                [&] { return int(reports::runStockLedger(*store, all, {}).size()); });
        measure("profit statistics, whole period", [&] { return int(reports::runProfitStatistics(*store, all).size()); });
        measure("profit statistics, 7 months", [&] { return int(reports::runProfitStatistics(*store, year).size()); });
        measure("performance by salesperson", [&] {
            return int(reports::runSalesPerformance(*store, all, reports::SoldBy::Salesperson).size());
        });
        measure("performance by cashier",
                [&] { return int(reports::runSalesPerformance(*store, all, reports::SoldBy::Cashier).size()); });
        // The overview and the shift summary yield no row count, so 1 is printed.
        measure("business overview, whole period", [&] {
            reports::computeOverview(*store, all, {});
            return 1;
        });
        measure("shift summary of one day", [&] {
            reports::summarizeShift(*store, {"2", "2024-06-03", "08:00:00", "18:00:00"});
            return 1;
        });
    } catch (const StoreError& e) {
        // Any StoreError, in building, opening, copying or a report, ends the run with exit code
        // 1.
        std::fprintf(stderr, "failed: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
