// How long the statistics take over a large Store: about 1 000 000 sale lines
// (200 000 sales x 5 lines) plus returns, purchases and write-offs, the whole
// period and no warehouse, as a shop would run them at the end of a year.
//   bench_statistics [PATH]   (a Store made by an earlier run is reused)

#include "largestore.h"

#include "reports/ledger.h"
#include "reports/overview.h"
#include "reports/profit.h"
#include "reports/ranking.h"
#include "reports/shiftsettlement.h"
#include "store/store.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

using namespace xmpos;

namespace {

void measure(const char* what, const std::function<int()>& run)
{
    QElapsedTimer t;
    t.start();
    const int rows = run();
    std::printf("%-36s %8.2f s  (%d rows)\n", what, t.elapsed() / 1000.0, rows);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = app.arguments().size() > 1 ? app.arguments().at(1) : dir.filePath("large.mdb");
    try {
        if (!QFileInfo::exists(path)) {
            bench::LargeStoreSize size;
            size.salesReturns = 10000;
            size.purchases = 20000;
            size.writeOffs = 2000;
            QElapsedTimer t;
            t.start();
            bench::makeLargeStore(path, size);
            std::printf("made %s: %d products, %d sales x %d lines, %d returns, %d purchases, %d write-offs in %.1f s\n",
                        qPrintable(path), size.products, size.sales, size.linesPerSale, size.salesReturns,
                        size.purchases, size.writeOffs, t.elapsed() / 1000.0);
        }
        auto store = Store::open(path);
        const reports::Period all;
        const reports::Period year = reports::readPeriod("2024-06-01", "2024-12-31").period;
        measure("profit statistics, whole period", [&] { return int(reports::runProfitStatistics(*store, all).size()); });
        measure("profit statistics, 7 months", [&] { return int(reports::runProfitStatistics(*store, year).size()); });
        measure("stock ledger, whole period", [&] { return int(reports::runStockLedger(*store, all, {}).size()); });
        measure("stock ledger, 7 months, warehouse",
                [&] { return int(reports::runStockLedger(*store, year, "主仓库").size()); });
        measure("ranking by quantity, whole period",
                [&] { return int(reports::runSalesRanking(*store, all, reports::RankBy::Quantity).size()); });
        measure("ranking by amount, whole period",
                [&] { return int(reports::runSalesRanking(*store, all, reports::RankBy::Amount).size()); });
        measure("performance by salesperson", [&] {
            return int(reports::runSalesPerformance(*store, all, reports::SoldBy::Salesperson).size());
        });
        measure("performance by cashier",
                [&] { return int(reports::runSalesPerformance(*store, all, reports::SoldBy::Cashier).size()); });
        measure("business overview, whole period", [&] {
            reports::computeOverview(*store, all, {});
            return 1;
        });
        measure("shift summary of one day", [&] {
            reports::summarizeShift(*store, {"2", "2024-06-03", "08:00:00", "18:00:00"});
            return 1;
        });
    } catch (const StoreError& e) {
        std::fprintf(stderr, "failed: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
