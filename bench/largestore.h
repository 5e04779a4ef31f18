#pragma once
// A large Store for the benchmarks: many products and years of committed
// sales, made quickly with prepared statements inside one transaction.

#include <QString>

namespace xmpos::bench {

struct LargeStoreSize {
    int products = 100000;
    int sales = 200000;
    int linesPerSale = 5;
    // Other committed documents, spread over the same days (none unless asked).
    int salesReturns = 0;
    int purchases = 0;
    int writeOffs = 0;
    int linesPerDocument = 5;
};

// Creates a new Store at path (which must not exist) and fills it.
void makeLargeStore(const QString& path, const LargeStoreSize& size);

// The code of product number i of a large Store.
QString productCode(int i);

} // namespace xmpos::bench
