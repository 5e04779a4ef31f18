// How quickly the sales records list shows its first screen and its footer
// sums on a large Store (100 000 products, 200 000 sales):
//   bench_records [PATH]   (a Store made at PATH when there is none there)

#include "largestore.h"

#include "records/recordsearch.h"
#include "store/storeerror.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

using namespace xmpos;

namespace {

// The best of a few runs, in milliseconds: the first one pays for reading the file.
double best(const std::function<void()>& work)
{
    double b = 1e18;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        b = std::min(b, t.nsecsElapsed() / 1e6);
    }
    return b;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir.filePath("xmpos.mdb");
    try {
        if (!QFile::exists(path)) {
            QElapsedTimer t;
            t.start();
            bench::makeLargeStore(path, {});
            std::printf("made the large Store in %.1f s\n", t.elapsed() / 1000.0);
        }
        auto store = Store::open(path);
        const records::RecordKind& sales = records::recordKind(DocKind::Sale);
        const int page = 200;

        struct Case {
            const char* name;
            records::ListQuery query;
        };
        records::Filter typed{"2", {}, {}, {}};
        records::Filter ranged{{}, {}, "2024-06-01", "2024-06-30"};
        records::Filter product{{}, "6900000012345", {}, {}};
        const QList<Case> cases = {
            {"first list", records::firstList(sales)},
            {"keyword \"2\"", records::documentSearch(sales, typed)},
            {"one month", records::documentSearch(sales, ranged)},
            {"unpaid (F2)", records::unpaidSearch(sales, {})},
            {"line mode, one product", records::lineSearch(sales, product)},
        };
        std::printf("%-26s %14s %14s %10s\n", "sales records list", "first screen", "footer sums", "rows");
        for (const Case& c : cases) {
            int rows = 0;
            const double first = best([&] { records::fetchPage(*store, c.query, 0, page); });
            const double sums = best([&] { rows = records::fetchSums(*store, c.query).value(records::kRowCount).toInt(); });
            std::printf("%-26s %11.1f ms %11.1f ms %10d\n", c.name, first, sums, rows);
        }
    } catch (const StoreError& e) {
        std::fprintf(stderr, "failed: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
