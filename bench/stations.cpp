/*
 * Drives several tills against one Store and checks it afterwards. stockShop replaces all goods
 * with kProducts items at kStartStock each and is meant to run before the stations; runStation is
 * one station, committing random sales through the counter and document code and printing one OK
 * or FAIL line per sale; parseOutput reads those lines back; problems runs counting queries over
 * the Store that each must give 0. The stock check in problems assumes the stock of stockShop and
 * only sales afterwards.
 */
#include "stations.h"

#include "counter/sale.h"
#include "documents/documentcommit.h"
#include "documents/numbering.h"
#include "store/clock.h"
#include "store/money.h"
#include "store/store.h"
#include "store/transaction.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <cstdio>

namespace xmpos::stations {

void stockShop(Store& store)
{
    // The delete and every insert commit together, so stations never see a half-stocked shop.
    Transaction tx(store);
    store.exec("delete from goods");
    // Codes ST0000 to ST0039, cost and price rising with the index.
    for (int i = 0; i < kProducts; ++i)
        store.exec("insert into goods (编号, 名称, 单位, 进价, 售价, 仓库数量) values (:bh, :mc, '个', :jj, :sj, :sl)",
                   {{"bh", QString("ST%1").arg(i, 4, 10, QChar('0'))},
                    {"mc", QString("站点商品%1").arg(i)},
                    {"jj", 1.0 + i * 0.13},
                    {"sj", 1.5 + i * 0.17},
                    {"sl", kStartStock}});
    tx.commit();
}

int runStation(const QString& address, int sales, quint32 seed)
{
    std::unique_ptr<Store> store;
    try {
        store = Store::open(address);
    } catch (const Failure& e) {
        std::printf("FAIL %s\n", qPrintable(e.message()));
        return 1;
    }
    // Products are read once; the at-least-five check fits sales of up to five distinct products.
    const QList<QVariantMap> products = store->rows("select * from goods order by 编号");
    if (products.size() < 5) {
        std::printf("FAIL 商品不足\n");
        return 1;
    }
    SystemClock clock;
    const DocumentKind& kind = documentKind(DocKind::Sale);
    QRandomGenerator rng(seed);
    for (int n = 0; n < sales; ++n) {
        try {
            DocumentHeader h;
            // Each sale asks for its number anew, so numbering is exercised under concurrent
            // stations.
            h.number = nextDocumentNumber(*store, kind, clock.today());
            h.operatorId = "2";
            h.date = clock.todayText();
            h.party = "零售客户";
            h.warehouse = "主仓库";
            // The seed also names the till, so stations given different seeds sell from different
            // tills.
            h.till = QString::number(seed);
            // Clears the working lines before this sale's lines are inserted.
            emptyWorkingLines(*store, kind);
            // bounded(4) yields 0 to 3, so a sale has 2 to 5 lines, the range problems checks.
            const int lines = 2 + int(rng.bounded(4));
            QList<int> chosen;
            // Draws until enough distinct products; no product appears twice in one sale.
            while (chosen.size() < lines) {
                const int p = int(rng.bounded(products.size()));
                if (!chosen.contains(p))
                    chosen << p;
            }
            for (int p : chosen) {
                const QVariantMap& product = products[p];
                // Quantities of 1 to 3.
                const double quantity = 1 + int(rng.bounded(3));
                const double price = product.value("售价").toDouble();
                // Line amount from lineAmount with a discount of 1; cost is quantity times 进价
                // multiplied as Money.
                insertSaleLine(*store, product, h, quantity, price, lineAmount(price, quantity, 1).toDouble(),
                               (Money::fromDouble(quantity) * Money::fromDouble(product.value("进价").toDouble())).toDouble());
            }
            const DocumentAmounts amounts = documentAmounts(*store, kind, 1);
            QElapsedTimer t;
            // Only the commit is timed, not the preparation of the lines.
            t.start();
            commitDocument(*store, clock, kind, h, Payment{amounts.due});
            std::printf("OK %s %.3f\n", qPrintable(h.number), t.nsecsElapsed() / 1e6);
        } catch (const Failure& e) {
            // Newlines become spaces so each failure stays one line for parseOutput.
            std::printf("FAIL %s\n", qPrintable(QString(e.message()).replace('\n', ' ')));
        }
        std::fflush(stdout);
    }
    return 0;
}

QStringList problems(Store& store)
{
    QStringList found;
    struct Rule {
        const char* what;
        const char* sql;
        // Adds kStartStock as :start to the query's parameters.
        bool fromStart = false; // compares with the stock the shop started with
    };
    // Each query counts the rows that break its rule; a count above zero is reported with its
    // number.
    const Rule rules[] = {
        {"单据编号重复", "select count(*) from (select 单据编号 from saleM group by 单据编号 having count(*) > 1) d"},
        {"单据没有 2 到 5 行商品",
         "select count(*) from saleM m where (select count(*) from saleD d where d.单据编号 = m.单据编号) not between 2 and 5"},
        {"商品行没有单据", "select count(*) from saleD d where not exists (select 1 from saleM m where m.单据编号 = d.单据编号)"},
        {"合计数量与商品行不符",
         "select count(*) from saleM m where abs(m.合计数量 - (select sum(d.数量) from saleD d "
         "where d.单据编号 = m.单据编号)) > 0.000001"},
        {"库存与售出的数量不符",
         "select count(*) from goods g where abs(g.仓库数量 - (:start - coalesce((select sum(d.数量) from saleD d "
         "where d.编号 = g.编号), 0))) > 0.000001",
         true},
    };
    for (const Rule& r : rules) {
        // toLongLong so large counts fit.
        const qint64 n = store.scalar(r.sql, r.fromStart ? Params{{"start", kStartStock}} : Params{}).toLongLong();
        if (n != 0)
            found << QString("%1：%2 处").arg(QString::fromUtf8(r.what)).arg(n);
    }
    return found;
}

StationOutput parseOutput(const QByteArray& output)
{
    StationOutput out;
    // Lines starting neither with "OK " nor "FAIL " are skipped.
    for (const QByteArray& raw : output.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith("OK ")) {
            const QStringList parts = line.split(' ');
            // A missing field reads as an empty number or a time of 0 through QStringList::value.
            out.numbers << parts.value(1);
            out.commitMs << parts.value(2).toDouble();
        } else if (line.startsWith("FAIL ")) {
            // mid(5) drops "FAIL " and keeps the message.
            out.failures << line.mid(5);
        }
    }
    return out;
}

} // namespace xmpos::stations
