#pragma once
// Committed documents written straight into the master and line tables, as
// the checkout leaves them, for the statistics tests.

#include "store/store.h"

#include <QStringList>
#include <QVariantMap>

namespace xmpos::test {

inline void insertRow(Store& store, const QString& table, const QVariantMap& values)
{
    QStringList columns, names;
    Params params;
    int i = 0;
    for (auto it = values.cbegin(); it != values.cend(); ++it, ++i) {
        columns << it.key();
        names << QString(":v%1").arg(i);
        params.insert(QString("v%1").arg(i), it.value());
    }
    store.exec(QString("insert into %1 (%2) values (%3)").arg(table, columns.join(", "), names.join(", ")), params);
}

// A master row with the given values over these defaults.
inline void addMaster(Store& store, const QString& table, const QString& number, const QString& date,
                      const QString& time, const QVariantMap& values = {})
{
    QVariantMap row = {{"单据编号", number}, {"日期", date}, {"时间", time}, {"工号", "2"}};
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        row.insert(it.key(), it.value());
    insertRow(store, table, row);
}

// A line of a committed document.
inline void addLine(Store& store, const QString& table, const QString& number, const QString& code, double quantity,
                    double amount, const QString& name = {})
{
    insertRow(store, table,
              {{"单据编号", number}, {"编号", code}, {"名称", name.isEmpty() ? code : name}, {"数量", quantity},
               {"金额", amount}});
}

inline void addProduct(Store& store, const QString& code, const QString& name, double stock, double cost)
{
    insertRow(store, "goods", {{"编号", code}, {"名称", name}, {"仓库数量", stock}, {"进价", cost}});
}

} // namespace xmpos::test
