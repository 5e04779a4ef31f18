/*
 * Builds a Store for the benchmarks: an empty new one is created, then inside one transaction it
 * gets products, then sales of a fixed number of lines, then sales returns, purchases and
 * write-offs, and is committed once at the end. Product codes, names, prices, dates and document
 * numbers all follow from loop indexes, so equal sizes give equal Stores. Each table is filled
 * through one prepared statement whose values are bound in placeholder order for every row; any
 * failed insert throws StoreError naming the table, before the commit is reached.
 */
#include "largestore.h"

#include "app/newstore.h"
#include "store/store.h"
#include "store/transaction.h"

#include <QDate>
#include <QSqlQuery>

#include <algorithm>

namespace xmpos::bench {

namespace {

// Sales returns, purchases and write-offs, each with its lines, on the days
// the sales cover, so the statistics that read every kind have work to do.
void addOtherDocuments(Store& store, const LargeStoreSize& size, const QDate& first, int salesPerDay)
{
    // saleSide marks the kind whose masters also carry 合计成本 and whose lines are priced with 售价
    // instead of 进价.
    struct Kind {
        const char* master;
        const char* detail;
        const char* prefix;
        int count;
        bool saleSide;
    };
    const Kind kinds[] = {{"salethM", "salethD", "XT", size.salesReturns, true},
                          {"purM", "purD", "JH", size.purchases, false},
                          {"badM", "badD", "BF", size.writeOffs, false}};
    // Spreads documents over the days the sales cover, at least one, e.g. 200 000 sales at 300 a
    // day give 666 days.
    const int days = std::max(1, size.sales / salesPerDay);
    for (const Kind& k : kinds) {
        if (k.count <= 0)
            continue;
        QSqlQuery master(store.db());
        // For the sale side %2 and %3 add the extra column and its placeholder; otherwise both are
        // empty, so the number of values bound below differs by kind.
        master.prepare(QString("insert into %1 (单据编号, 单据金额, 折后金额, 合计数量, %2 工号, 日期, 时间, 仓库名称) "
                               "values (?, ?, ?, ?, %3 '2', ?, '12:00:00', '主仓库')")
                           .arg(k.master, k.saleSide ? "合计成本," : "", k.saleSide ? "?," : ""));
        QSqlQuery line(store.db());
        line.prepare(QString("insert into %1 (编号, 名称, 数量, 单位, %2, 金额, 折扣, 单据编号, 仓库名称) "
                             "values (?, ?, 1, '个', ?, ?, 1, ?, '主仓库')")
                         .arg(k.detail, k.saleSide ? "售价" : "进价"));
        for (int d = 0; d < k.count; ++d) {
            // Documents cycle through the days; with 666 days, document 700 falls on day 34 as
            // that day's second document.
            const QDate day = first.addDays(d % days);
            // Prefix, date and a five-digit sequence d / days + 1; each d gives a different pair
            // of day and sequence, so numbers never repeat within a kind.
            const QString number = QString("%1%2%3").arg(k.prefix, day.toString("yyyyMMdd")).arg(d / days + 1, 5, 10, QChar('0'));
            double total = 0;
            for (int l = 0; l < size.linesPerDocument; ++l) {
                // Product index from the document and line numbers, wrapped to the product count;
                // with few products a document's lines can repeat a product.
                const int p = (d * 11 + l * 17) % size.products;
                // Prices run from 1.0 to 50.9 in steps of 0.1, repeating every 500 products.
                const double price = 1.0 + (p % 500) / 10.0;
                total += price;
                line.addBindValue(productCode(p));
                line.addBindValue(QString("商品%1").arg(p));
                line.addBindValue(price);
                line.addBindValue(price);
                line.addBindValue(number);
                if (!line.exec())
                    throw StoreError(k.detail);
            }
            // The master is bound after its lines because its totals are summed from them, and in
            // the exact order of the placeholders.
            master.addBindValue(number);
            master.addBindValue(total);
            master.addBindValue(total);
            master.addBindValue(size.linesPerDocument);
            // Only the sale side binds a cost, at 70 % of the total, matching the extra
            // placeholder.
            if (k.saleSide)
                master.addBindValue(total * 0.7);
            master.addBindValue(day.toString("yyyy-MM-dd"));
            if (!master.exec())
                throw StoreError(k.master);
        }
    }
}

} // namespace

// "69" followed by the index padded to 11 digits, e.g. 42 gives 6900000000042.
QString productCode(int i) { return QString("69%1").arg(i, 11, 10, QChar('0')); }

void makeLargeStore(const QString& path, const LargeStoreSize& size)
{
    // The header requires that path not exist yet.
    createNewStore(path);
    auto store = Store::open(path);
    Transaction tx(*store);
    QSqlQuery goods(store->db());
    goods.prepare("insert into goods (编号, 名称, 单位, 仓库数量, 进价, 售价, 会员价, 批发价, 库存下限, 分类, 仓库名称, "
                  "拼音码) values (?, ?, '个', 1000, ?, ?, ?, ?, 5, '百货', '主仓库', ?)");
    for (int i = 0; i < size.products; ++i) {
        // The same price rule as the documents, so a line's price equals its product's 售价; 进价 is
        // 70 %, 会员价 95 % and 批发价 85 % of it.
        const double price = 1.0 + (i % 500) / 10.0;
        goods.addBindValue(productCode(i));
        goods.addBindValue(QString("商品%1").arg(i));
        goods.addBindValue(price * 0.7);
        goods.addBindValue(price);
        goods.addBindValue(price * 0.95);
        goods.addBindValue(price * 0.85);
        goods.addBindValue(QString("sp%1").arg(i));
        if (!goods.exec())
            throw StoreError("goods");
    }

    QSqlQuery master(store->db());
    master.prepare("insert into saleM (单据编号, 单据金额, 折后金额, 欠款金额, 还款金额, 来款金额, 找回金额, 合计数量, "
                   "合计成本, 工号, 日期, 时间, 客户, 仓库名称) values (?, ?, ?, ?, 0, ?, ?, ?, ?, '2', ?, ?, '顾客', "
                   "'主仓库')");
    QSqlQuery line(store->db());
    line.prepare("insert into saleD (编号, 名称, 数量, 单位, 售价, 金额, 折扣, 成本, 单据编号, 客户, 仓库名称) "
                 "values (?, ?, 1, '个', ?, ?, 1, ?, ?, '顾客', '主仓库')");
    const QDate first(2024, 1, 1);
    // Sale s falls on day s / 300 and is numbered s % 300 + 1 within it, e.g. sale 301 is XS of
    // the second day, 00002.
    const int perDay = 300;
    for (int s = 0; s < size.sales; ++s) {
        const QDate day = first.addDays(s / perDay);
        const QString number = QString("XS%1%2").arg(day.toString("yyyyMMdd")).arg(s % perDay + 1, 5, 10, QChar('0'));
        double total = 0, cost = 0;
        for (int l = 0; l < size.linesPerSale; ++l) {
            // A different stride from the other documents, so sales and other kinds touch products
            // in different patterns.
            const int p = (s * 7 + l * 13) % size.products;
            const double price = 1.0 + (p % 500) / 10.0;
            total += price;
            cost += price * 0.7;
            line.addBindValue(productCode(p));
            line.addBindValue(QString("商品%1").arg(p));
            line.addBindValue(price);
            line.addBindValue(price);
            line.addBindValue(price * 0.7);
            line.addBindValue(number);
            if (!line.exec())
                throw StoreError("saleD");
        }
        // Every 50th sale, from sale 0, binds -1 into 欠款金额 and 找回金额 and pays one less than its
        // total; the others pay the total exactly.
        const bool owes = s % 50 == 0;
        master.addBindValue(number);
        master.addBindValue(total);
        master.addBindValue(total);
        master.addBindValue(owes ? -1.0 : 0.0);
        master.addBindValue(owes ? total - 1.0 : total);
        master.addBindValue(owes ? -1.0 : 0.0);
        master.addBindValue(size.linesPerSale);
        master.addBindValue(cost);
        master.addBindValue(day.toString("yyyy-MM-dd"));
        // Hour 8 plus a tenth of the day's position, minute twice s % 30, e.g. sale 45 is at
        // 09:30:00; times stay between 08:00 and 17:58.
        master.addBindValue(QString("%1:%2:00").arg(8 + (s % perDay) / 30, 2, 10, QChar('0')).arg((s % 30) * 2, 2, 10, QChar('0')));
        if (!master.exec())
            throw StoreError("saleM");
    }
    // Inside the same transaction, on the same days as the sales.
    addOtherDocuments(*store, size, first, perDay);
    tx.commit();
}

} // namespace xmpos::bench
