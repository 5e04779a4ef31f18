// How quickly the long lists open on a large Store, and what they cost in
// memory: the product list (商品资料), the stock list (库存盘点) and the
// sales records window, read a page at a time as the windows now do, against
// the whole-table read they did before, measured in the same run.
//   bench_lists [PATH] [products] [sales]
// (a Store of that size is made at PATH when there is none there; 200 000
// products and 200 000 sales by default). The old reads run last, since
// what they take in memory is not all given back.

#include "largestore.h"

#include "masterdata/masterlist.h"
#include "masterdata/products.h"
#include "records/recordsearch.h"
#include "stock/stocktake.h"
#include "store/keyset.h"
#include "store/storeerror.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

using namespace xmpos;

namespace {

// A line of /proc/self/status in megabytes.
double statusMb(const char* key)
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

struct Figures {
    double ms = 0;
    double rssMb = 0; // resident memory after the work
    double peakMb = 0;
};

Figures measure(const std::function<void()>& work)
{
    QElapsedTimer t;
    t.start();
    work();
    return {t.nsecsElapsed() / 1e6, statusMb("VmRSS:"), statusMb("VmHWM:")};
}

void report(const char* what, const Figures& paged, const Figures& whole, double baseMb)
{
    std::printf("%-34s %9.1f ms %8.1f MB | %9.1f ms %8.1f MB (peak %.0f MB) | x%.0f faster\n", what, paged.ms,
                paged.rssMb - baseMb, whole.ms, whole.rssMb - baseMb, whole.peakMb, whole.ms / std::max(paged.ms, 0.01));
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QStringList args = app.arguments();
    const QString path = args.size() > 1 ? args[1] : dir.filePath("xmpos.mdb");
    bench::LargeStoreSize size;
    size.products = args.size() > 2 ? args[2].toInt() : 200000;
    size.sales = args.size() > 3 ? args[3].toInt() : 200000;
    try {
        if (!QFile::exists(path)) {
            QElapsedTimer t;
            t.start();
            bench::makeLargeStore(path, size);
            std::printf("made a Store of %d products and %d sales in %.1f s\n", size.products, size.sales,
                        t.elapsed() / 1000.0);
        }
        auto store = Store::open(path);
        std::printf("%lld products, %lld sale lines\n", store->scalar("select count(*) from goods").toLongLong(),
                    store->scalar("select count(*) from saleD").toLongLong());
        // The file read once, so that neither side pays for the first read.
        store->scalar("select total(仓库数量 * 进价) from goods");
        const double base = statusMb("VmRSS:");
        std::printf("memory before the lists: %.1f MB\n\n", base);
        std::printf("%-34s %25s | %43s\n", "", "a page at a time", "the whole list (before)");

        const records::RecordKind& sales = records::recordKind(records::Kind::Sale);
        constexpr int kProductPage = 100;
        constexpr int kRecordPage = 200;

        // Paged: what each window reads before it shows.
        MasterList paged = products::makeList(*store);
        const Figures productsPaged = measure([&] { paged.loadPaged(products::pagedList({}), kProductPage); });
        const Figures productSums = measure([&] { products::listSums(*store, products::pagedList({})); });
        const Figures searchPaged =
            measure([&] { readKeysetPage(*store, products::pagedList("5"), {}, kProductPage); });
        const Figures sortPaged =
            measure([&] { readKeysetPage(*store, products::pagedList({}, "库存金额"), {}, kProductPage); });
        const Figures stockPaged = measure([&] {
            stocktake::clearCounts(*store);
            readKeysetPage(*store, stocktake::pagedList({}), {}, kProductPage);
        });
        const Figures stockSums = measure([&] { stocktake::listSums(*store, stocktake::pagedList({})); });
        const Figures recordsPaged =
            measure([&] { records::fetchPage(*store, records::firstList(sales), 0, kRecordPage); });
        const Figures recordSums = measure([&] { records::fetchSums(*store, records::firstList(sales)); });
        const records::Filter product{{}, bench::productCode(size.products / 2), {}, {}};
        const Figures linesPaged =
            measure([&] { records::fetchPage(*store, records::lineSearch(sales, product), 0, kRecordPage); });
        const double pagedPeak = statusMb("VmHWM:");

        // Whole: what the windows read before.
        Figures productsWhole, searchWhole, stockWhole, recordsWhole, linesWhole;
        recordsWhole = measure([&] {
            records::fetchPage(*store, records::firstList(sales), 0, kRecordPage);
            records::fetchSums(*store, records::firstList(sales));
        });
        linesWhole = measure([&] {
            const records::ListQuery q = records::lineSearch(sales, product);
            records::fetchPage(*store, q, 0, kRecordPage);
            records::fetchSums(*store, q);
        });
        {
            QList<QVariantMap> rows;
            stockWhole = measure([&] { rows = stocktake::startCount(*store, {}); });
        }
        {
            MasterList whole = products::makeList(*store);
            searchWhole = measure([&] { products::search(whole, "5"); });
        }
        {
            MasterList whole = products::makeList(*store);
            productsWhole = measure([&] { whole.load(products::listSql()); });
        }

        report("商品资料 first page / whole list", productsPaged, productsWhole, base);
        report("商品资料 quick search \"5\"", searchPaged, searchWhole, base);
        report("库存盘点 first page / whole list", stockPaged, stockWhole, base);
        report("销售记录 first page / page + sums", recordsPaged, recordsWhole, base);
        report("销售记录 one product, line mode", linesPaged, linesWhole, base);
        std::printf("\nin the background after the first page:\n");
        std::printf("  商品资料 footer sums %.1f ms, title click on 库存金额 %.1f ms\n", productSums.ms, sortPaged.ms);
        std::printf("  库存盘点 footer sum %.1f ms\n", stockSums.ms);
        std::printf("  销售记录 footer sums %.1f ms\n", recordSums.ms);
        std::printf("peak memory with the paged lists: %.1f MB; at the end: %.1f MB\n", pagedPeak,
                    statusMb("VmHWM:"));
    } catch (const StoreError& e) {
        std::fprintf(stderr, "failed: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
