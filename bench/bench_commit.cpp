// The time a cashier waits for a sale to be committed: a 50-line sale on a
// Store with 100 000 products and 200 000 committed sales. Prints the median
// commit time and the statements one commit runs.

#include "largestore.h"

#include "store/clock.h"
#include "documents/documentcommit.h"
#include "documents/numbering.h"
#include "store/store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace xmpos;

// A sale is timed from the moment its lines are in the Store until commitDocument returns; the
// Store is built first, so making it is never timed.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath("xmpos.mdb");
    bench::LargeStoreSize size;
    std::printf("making a Store of %d products and %d sales…\n", size.products, size.sales);
    bench::makeLargeStore(path, size);
    auto store = Store::open(path);
    SystemClock clock;
    const DocumentKind& sale = documentKind(DocKind::Sale);

    // An odd number of runs gives the sorted times a true middle: with 31, ms[31 / 2] is ms[15],
    // which has 15 runs on each side.
    const int runs = 31;
    const int lines = 50;
    std::vector<double> ms;
    quint64 statements = 0;
    for (int run = 0; run < runs; ++run) {
        // The number is drawn before the lines are inserted, because each line carries it in 单据编号
        // and the header must name the same document.
        const QString number = nextDocumentNumber(*store, sale, clock.today());
        for (int l = 0; l < lines; ++l) {
            const int p = (run * 997 + l * 1999) % size.products;
            store->exec("insert into sale (编号, 名称, 数量, 售价, 金额, 折扣, 成本, 单据编号, 客户, 仓库名称) "
                        "values (:bh, '商品', 1, 2, 2, 1, 1.4, :dh, '顾客', '主仓库')",
                        {{"bh", bench::productCode(p)}, {"dh", number}});
        }
        DocumentHeader h;
        h.number = number;
        h.operatorId = "2";
        h.date = clock.todayText();
        h.party = "顾客";
        h.warehouse = "主仓库";
        // The count is read after the lines are inserted, so only the commit's own statements are
        // counted. statements keeps the last run's count.
        const quint64 before = store->statementCount();
        QElapsedTimer t;
        t.start();
        commitDocument(*store, clock, sale, h, Payment{200});
        ms.push_back(t.nsecsElapsed() / 1e6);
        statements = store->statementCount() - before;
    }
    // Sorting puts the fastest run first and the slowest last, with the median at the middle
    // index.
    std::sort(ms.begin(), ms.end());
    std::printf("commit of a %d-line sale: median %.1f ms (fastest %.1f, slowest %.1f) over %d runs\n", lines,
                ms[ms.size() / 2], ms.front(), ms.back(), runs);
    std::printf("statements per commit: %llu\n", static_cast<unsigned long long>(statements));
    return 0;
}
