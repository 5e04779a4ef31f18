#pragma once
// Committed documents written straight into the master and line tables, as
// the checkout and the stock windows leave them.

#include "store/store.h"

#include <QStringList>
#include <QVariantMap>

namespace xmpos::test {

inline void insertRow(Store& store, const QString& table, const QVariantMap& values)
{
    QStringList cols, names;
    Params params;
    int i = 0;
    for (auto it = values.cbegin(); it != values.cend(); ++it, ++i) {
        cols << it.key();
        names << QString(":v%1").arg(i);
        params.insert(QString("v%1").arg(i), it.value());
    }
    store.exec(QString("insert into %1 (%2) values (%3)").arg(table, cols.join(", "), names.join(", ")), params);
}

// A document of the master table with the given values on top of a plain one.
inline void addDocument(Store& store, const QString& master, const QString& number, const QString& date,
                        const QVariantMap& values = {})
{
    QVariantMap v = {{"单据编号", number}, {"日期", date}, {"时间", "10:00:00"}, {"工号", "2"},
                     {"单据金额", 10.0},   {"折后金额", 10.0}, {"合计数量", 1.0}};
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        v.insert(it.key(), it.value());
    insertRow(store, master, v);
}

inline void addLine(Store& store, const QString& detail, const QString& number, const QString& code,
                    const QString& name, double qty, double amount, const QVariantMap& values = {})
{
    QVariantMap v = {{"单据编号", number}, {"编号", code}, {"名称", name}, {"数量", qty}, {"金额", amount}, {"折扣", 1.0}};
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        v.insert(it.key(), it.value());
    insertRow(store, detail, v);
}

inline double number(Store& store, const QString& sql, const Params& p = {}) { return store.scalar(sql, p).toDouble(); }

inline int count(Store& store, const QString& table)
{
    return store.scalar("select count(*) from " + table).toInt();
}

} // namespace xmpos::test
