// Finding a product on a large catalogue: the scan of a 13-digit code,
// typed fragments of three characters or more and two-character fragments,
// each through the search index and, for comparison in the same run, the
// plain scan of the four columns. Prints p50 and p95 of each and the ratio.
//
//   bench_lookup [products]      (default 1 000 000)

#include "app/newstore.h"
#include "catalogue/productsearch.h"
#include "store/store.h"
#include "store/transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace xmpos;

namespace {

// A Chinese word paired with its pinyin initials, which makeCatalogue joins into each product's
// 拼音码.
struct Word {
    const char* text;
    const char* initials;
};
const Word kBrands[] = {{"康师傅", "ksf"}, {"统一", "ty"},   {"农夫", "nf"}, {"蒙牛", "mn"},   {"伊利", "yl"},
                        {"旺旺", "ww"},    {"双汇", "sh"},   {"雀巢", "qc"}, {"百事", "bs"},   {"可口", "kk"},
                        {"洽洽", "qq"},    {"良品", "lp"},   {"三只", "sz"}, {"溪茗", "xm"},   {"老干妈", "lgm"}};
const Word kItems[] = {{"牛肉干", "nrg"}, {"方便面", "fbm"}, {"矿泉水", "kqs"}, {"纯牛奶", "cnn"}, {"饼干", "bg"},
                       {"火腿肠", "htc"}, {"可乐", "kl"},    {"果汁", "gz"},    {"薯片", "sp"},   {"牛肉面", "nrm"},
                       {"瓜子", "gz"},    {"辣条", "lt"},    {"酸奶", "sn"},    {"面包", "mb"},   {"豆干", "dg"},
                       {"花生", "hs"},    {"啤酒", "pj"},    {"白酒", "bj"},    {"香肠", "xc"},   {"茶饮", "cy"}};

// Every tenth index gets a short code, for example 20 gives "1000020". All others get 69 followed
// by the index padded to 11 digits, for example 7 gives "6900000000007", thirteen digits in all.
QString codeOf(int i)
{
    return i % 10 == 0 ? QString::number(1000000 + i) : QString("69%1").arg(i, 11, 10, QChar('0'));
}

void makeCatalogue(const QString& path, int products)
{
    createNewStore(path);
    auto store = Store::open(path);
    // All inserts share one transaction, which commit ends.
    Transaction tx(*store);
    QSqlQuery q(store->db());
    q.prepare("insert into goods (编号, 名称, 拼音码, 五笔码, 单位, 售价, 进价, 仓库数量) values (?, ?, ?, ?, '个', 5, 3, 100)");
    const int nb = int(std::size(kBrands)), ni = int(std::size(kItems));
    for (int i = 0; i < products; ++i) {
        // The brand changes every ni = 20 products. The item index (i * 7) % 20 goes through all
        // 20 items, since 7 and 20 have no common factor.
        const Word& b = kBrands[(i / ni) % nb];
        const Word& w = kItems[(i * 7) % ni];
        q.addBindValue(codeOf(i));
        q.addBindValue(QString("%1%2%3g").arg(QString::fromUtf8(b.text), QString::fromUtf8(w.text)).arg(50 + i % 950));
        // 拼音码 is the brand's initials followed by the item's, for example ksf + nrg gives ksfnrg,
        // so a fragment such as "nrg" matches many products.
        q.addBindValue(QString("%1%2").arg(b.initials, w.initials));
        q.addBindValue(QString("W%1").arg(i % 9973));
        if (!q.exec())
            throw StoreError("goods");
    }
    tx.commit();
}

struct Figures {
    double p50 = 0, p95 = 0;
};

Figures measure(int runs, const std::function<void(int)>& work)
{
    std::vector<double> ms;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        work(r);
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    // p50 is ms[n / 2] and p95 is ms[n * 95 / 100], capped at the last entry. With 40 runs these
    // are ms[20] and ms[38]; with 3 runs, ms[1] and ms[2].
    return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 95 / 100)]};
}

void row(const char* what, const Figures& indexed, const Figures& plain)
{
    // The last column is the plain scan's median over the indexed one. The 1e-6 floor keeps a zero
    // median from dividing by zero.
    std::printf("%-44s %9.2f %9.2f   %9.2f %9.2f   %7.1fx\n", what, indexed.p50, indexed.p95, plain.p50, plain.p95,
                plain.p50 / std::max(indexed.p50, 1e-6));
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Without an argument the catalogue has one million products.
    const int products = argc > 1 ? QString(argv[1]).toInt() : 1000000;
    QTemporaryDir dir;
    const QString path = dir.filePath("xmpos.mdb");
    std::printf("making a catalogue of %d products…\n", products);
    QElapsedTimer made;
    made.start();
    makeCatalogue(path, products);
    std::printf("made in %.1f s\n\n", made.elapsed() / 1000.0);
    auto store = Store::open(path);

    const int page = 50;
    std::printf("%-44s %9s %9s   %9s %9s   %8s\n", "ms", "p50", "p95", "plain p50", "plain p95", "ratio");

    // A scan: the whole lookup the sale window makes for a 13-digit code.
    auto code = [&](int r) { return codeOf(((r * 7919) % products) | 1); };
    std::size_t same = 0;
    // Both lookups add their match counts to same, so their results are used; main's exit status
    // depends on it.
    const Figures scanIndexed = measure(40, [&](int r) { same += lookupProduct(*store, code(r)).products.size(); });
    const Figures scanPlain = measure(5, [&](int r) { same += scanProducts(*store, code(r)).size(); });
    row("scan of a 13-digit code", scanIndexed, scanPlain);

    for (const char* f : {"1001", "nrg", "牛肉干", "康师傅纯牛奶", "牛肉", "kl"}) {
        const QString text = QString::fromUtf8(f);
        // The indexed side is timed for its first screen only, 50 rows, while the plain side scans
        // every row.
        const Figures indexed = measure(20, [&](int) { ProductSearch(text).next(*store, page); });
        const Figures plain = measure(3, [&](int) { scanProducts(*store, text); });
        // The row count shown in the label is found by a separate, untimed search.
        const int count = int(searchProducts(*store, text).size());
        const QString label = QString("first screen of \"%1\" (%2 rows)").arg(text).arg(count);
        row(label.toUtf8().constData(), indexed, plain);
    }
    // The exit status is 1 when no scanned code matched any product.
    return same > 0 ? 0 : 1;
}
