#pragma once
// The rows of a statistic held as plain values in column order. A year of a
// large shop gives 100 000 products; one map per row would cost more than
// the query that found them. Windows show the rows a page at a time and
// take the footer sums from here; printing reads them all.

#include "store/store.h"

#include <QList>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace xmpos::reports {

class ResultRows {
public:
    ResultRows() = default;
    // Every row a statement gives, in its order.
    static ResultRows read(Store& store, const QString& sql, const Params& params = {});
    // Rows already read as maps, with the columns to keep.
    static ResultRows fromMaps(const QStringList& columns, const QList<QVariantMap>& rows);

    const QStringList& columns() const { return m_columns; }
    int size() const { return m_width == 0 ? 0 : int(m_values.size() / m_width); }
    bool isEmpty() const { return size() == 0; }
    QVariant value(int row, int column) const { return m_values.at(qsizetype(row) * m_width + column); }

    QVariantMap row(int i) const;
    // At most count rows from offset on; fewer at the end.
    QList<QVariantMap> page(int offset, int count) const;
    QList<QVariantMap> all() const { return page(0, size()); }

    // Each field's sum over every row, added as the grid's footer adds them
    // (every value to the hundredth): the footer shows the same figures as
    // if it had summed every row itself.
    QVariantMap sums(const QStringList& fields) const;

    // Puts a row before row `before` (size() appends).
    void insert(int before, const QVariantList& values);

private:
    QStringList m_columns;
    int m_width = 0;
    QList<QVariant> m_values;
};

} // namespace xmpos::reports
