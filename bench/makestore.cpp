// Makes a large Store for trying the program or the benchmarks by hand:
//   bench_makestore PATH [products] [sales] [lines per sale]

#include "largestore.h"

#include "store/storeerror.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Without PATH the usage is printed and the exit code is 2.
    if (args.size() < 2) {
        std::fputs("usage: bench_makestore PATH [products] [sales] [lines per sale]\n", stderr);
        return 2;
    }
    xmpos::bench::LargeStoreSize size;
    // A count that is not a number reads as 0 through toInt.
    if (args.size() > 2)
        size.products = args[2].toInt();
    if (args.size() > 3)
        size.sales = args[3].toInt();
    if (args.size() > 4)
        size.linesPerSale = args[4].toInt();
    // The time covers the whole build, creating the Store included.
    QElapsedTimer t;
    t.start();
    try {
        xmpos::bench::makeLargeStore(args[1], size);
    } catch (const xmpos::StoreError& e) {
        std::fprintf(stderr, "failed: %s\n", qPrintable(e.message()));
        // A StoreError from the build ends with exit code 1 and nothing is printed to stdout.
        return 1;
    }
    std::printf("%d products, %d sales x %d lines in %.1f s\n", size.products, size.sales, size.linesPerSale,
                t.elapsed() / 1000.0);
    return 0;
}
