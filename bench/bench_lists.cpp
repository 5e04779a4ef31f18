// How quickly the long lists open on a large Store, and what they cost in
// memory: the product list (商品资料), the stock list (库存盘点) and the
// sales records window, read a page at a time as the windows now do, against
// the whole-table read they did before, measured in the same run; and the
// line mode of one product's whole code, by the code's index against the
// comparison with every line.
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
    double grewMb = 0; // resident memory the read added, what it reads still held
    double peakMb = 0; // the process's peak so far
};

// Times the work and what it adds to resident memory while its result is
// still held (work keeps it until hold() returns).
Figures measure(const std::function<void(const std::function<void()>& hold)>& work)
{
    Figures f;
    const double before = statusMb("VmRSS:");
    QElapsedTimer t;
    t.start();
    work([&] {
        f.ms = t.nsecsElapsed() / 1e6;
        f.grewMb = statusMb("VmRSS:") - before;
    });
    f.peakMb = statusMb("VmHWM:");
    return f;
}

void report(const char* what, const Figures& paged, const Figures& whole)
{
    std::printf("%-34s %9.1f ms %8.1f MB | %9.1f ms %8.1f MB | x%.0f faster", what, paged.ms, paged.grewMb, whole.ms,
                whole.grewMb, whole.ms / std::max(paged.ms, 0.01));
    if (whole.grewMb >= 1)
        std::printf(", x%.0f less memory", whole.grewMb / std::max(paged.grewMb, 0.1));
    std::printf("\n");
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
            std::printf("memory before the lists: %.1f MB\n\n", statusMb("VmRSS:"));
        std::printf("%-34s %25s | %43s\n", "", "a page at a time", "the whole list (before)");

        const records::RecordKind& sales = records::recordKind(DocKind::Sale);
        constexpr int kProductPage = 100;
        constexpr int kRecordPage = 200;

        // Paged: what each window reads before it shows.
        using Hold = std::function<void()>;
        const Figures productsPaged = measure([&](const Hold& hold) {
            MasterList paged = products::makeList(*store);
            paged.loadPaged(products::pagedList({}), kProductPage);
            hold();
        });
        const Figures productSums = measure([&](const Hold& hold) {
            products::listSums(*store, products::pagedList({}));
            hold();
        });
        const Figures searchPaged = measure([&](const Hold& hold) {
            const auto rows = readKeysetPage(*store, products::pagedList("5"), {}, kProductPage);
            hold();
        });
        const Figures rarePaged = measure([&](const Hold& hold) {
            const auto rows = readKeysetPage(*store, products::pagedList("不存在"), {}, kProductPage);
            hold();
        });
        const Figures sortPaged = measure([&](const Hold& hold) {
            const auto rows = readKeysetPage(*store, products::pagedList({}, "库存金额"), {}, kProductPage);
            hold();
        });
        const Figures clearCounts = measure([&](const Hold& hold) {
            stocktake::clearCounts(*store);
            hold();
        });
        const Figures stockPaged = measure([&](const Hold& hold) {
            // The counts are emptied once the page shows (timed below).
            const auto rows = readKeysetPage(*store, stocktake::pagedList({}), {}, kProductPage);
            hold();
        });
        const Figures stockSums = measure([&](const Hold& hold) {
            stocktake::listSums(*store, stocktake::pagedList({}));
            hold();
        });
        const Figures recordsPaged = measure([&](const Hold& hold) {
            const auto rows = records::fetchPage(*store, records::firstList(sales), 0, kRecordPage);
            hold();
        });
        const Figures recordSums = measure([&](const Hold& hold) {
            records::fetchSums(*store, records::firstList(sales));
            hold();
        });
        // A real product's whole code, as typed into the 商品 box: found by
        // the code's index, against the comparison with every line.
        const records::Filter typed{{}, bench::productCode(size.products / 2), {}, {}};
        records::Filter product;
        const Figures exactLookup = measure([&](const Hold& hold) {
            product = records::withExactCode(*store, typed);
            hold();
        });
        if (product.exactCode.isEmpty())
            std::printf("warning: %s is not taken for one product's code\n", qPrintable(typed.product));
        const Figures linesPaged = measure([&](const Hold& hold) {
            const auto rows = records::fetchPage(*store, records::lineSearch(sales, product), 0, kRecordPage);
            hold();
        });
        const Figures lineSums = measure([&](const Hold& hold) {
            records::fetchSums(*store, records::lineSearch(sales, product));
            hold();
        });
        const Figures everyLinePaged = measure([&](const Hold& hold) {
            const auto rows = records::fetchPage(*store, records::lineSearch(sales, typed), 0, kRecordPage);
            hold();
        });
        const Figures everyLineSums = measure([&](const Hold& hold) {
            records::fetchSums(*store, records::lineSearch(sales, typed));
            hold();
        });
        const double pagedPeak = statusMb("VmHWM:");

        // Whole: what the windows read before (the records windows paged
        // already, but read their sums before showing the page).
        const Figures recordsWhole = measure([&](const Hold& hold) {
            const auto rows = records::fetchPage(*store, records::firstList(sales), 0, kRecordPage);
            records::fetchSums(*store, records::firstList(sales));
            hold();
        });
        const Figures linesWhole = measure([&](const Hold& hold) {
            // As before: every document visited newest first, its lines compared.
            records::ListQuery q = records::lineSearch(sales, typed);
            q.from.replace("from saleD cross join saleM on saleM.单据编号 = saleD.单据编号",
                           "from saleM left join saleD on saleM.单据编号 = saleD.单据编号");
            const auto rows = records::fetchPage(*store, q, 0, kRecordPage);
            records::fetchSums(*store, q);
            hold();
        });
        const Figures stockWhole = measure([&](const Hold& hold) {
            // As before: every count emptied by a write of each product with stock.
            store->exec("update goods set 盘点数量 = '' where goods.仓库数量 <> 0");
            const auto rows = stocktake::list(*store, {});
            hold();
        });
        const Figures searchWhole = measure([&](const Hold& hold) {
            MasterList whole = products::makeList(*store);
            products::search(whole, "5");
            hold();
        });
        const Figures productsWhole = measure([&](const Hold& hold) {
            MasterList whole = products::makeList(*store);
            whole.load(products::listSql());
            hold();
        });

        report("商品资料 first page / whole list", productsPaged, productsWhole);
        report("商品资料 quick search \"5\"", searchPaged, searchWhole);
        report("库存盘点 first page / whole list", stockPaged, stockWhole);
        report("销售记录 first page / page + sums", recordsPaged, recordsWhole);
        report("销售记录 one product, line mode", linesPaged, linesWhole);
        std::printf("  (line mode now reads its first page and then its sums, %.1f ms, in the background)\n", lineSums.ms);
        report("  code's index / every line: page", linesPaged, everyLinePaged);
        report("  code's index / every line: sums", lineSums, everyLineSums);
        std::printf("  (telling the text is one product's whole code: %.2f ms)\n", exactLookup.ms);
        std::printf("库存盘点: emptying the counts, right after its first page shows, %.1f ms\n", clearCounts.ms);
        std::printf("\nin the background after the first page:\n");
        std::printf("  商品资料 footer sums %.1f ms; quick search matching nothing %.1f ms\n", productSums.ms, rarePaged.ms);
        std::printf("  (not in the background: 商品资料 title click on 库存金额 %.1f ms)\n", sortPaged.ms);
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
