#include "largestore.h"

#include "app/newstore.h"
#include "store/store.h"
#include "store/transaction.h"

#include <QDate>
#include <QSqlQuery>

namespace xmpos::bench {

QString productCode(int i) { return QString("69%1").arg(i, 11, 10, QChar('0')); }

void makeLargeStore(const QString& path, const LargeStoreSize& size)
{
    createNewStore(path);
    auto store = Store::open(path);
    Transaction tx(*store);
    QSqlQuery goods(store->db());
    goods.prepare("insert into goods (编号, 名称, 单位, 仓库数量, 进价, 售价, 会员价, 批发价, 库存下限, 分类, 仓库名称, "
                  "拼音码) values (?, ?, '个', 1000, ?, ?, ?, ?, 5, '百货', '主仓库', ?)");
    for (int i = 0; i < size.products; ++i) {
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
    const int perDay = 300;
    for (int s = 0; s < size.sales; ++s) {
        const QDate day = first.addDays(s / perDay);
        const QString number = QString("XS%1%2").arg(day.toString("yyyyMMdd")).arg(s % perDay + 1, 5, 10, QChar('0'));
        double total = 0, cost = 0;
        for (int l = 0; l < size.linesPerSale; ++l) {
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
        master.addBindValue(QString("%1:%2:00").arg(8 + (s % perDay) / 30, 2, 10, QChar('0')).arg((s % 30) * 2, 2, 10, QChar('0')));
        if (!master.exec())
            throw StoreError("saleM");
    }
    tx.commit();
}

} // namespace xmpos::bench
