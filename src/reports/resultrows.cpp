/*
 * Holds a query result as a column list plus one flat row-major list with m_width values per row,
 * so cell i,c lives at i*m_width+c. read and fromMaps fill it, row and page rebuild maps from it,
 * sums totals columns with Money, and insert splices in a row.
 */
#include "reports/resultrows.h"

#include "store/money.h"

#include <QSqlRecord>

namespace xmpos::reports {

ResultRows ResultRows::read(Store& store, const QString& sql, const Params& params)
{
    QSqlQuery q = store.exec(sql, params);
    ResultRows r;
    const QSqlRecord record = q.record();
    for (int i = 0; i < record.count(); ++i)
        r.m_columns << record.fieldName(i);
    // Fixed before reading, so every row appends exactly m_width values.
    r.m_width = int(r.m_columns.size());
    while (q.next())
        for (int i = 0; i < r.m_width; ++i)
            r.m_values << q.value(i);
    return r;
}

ResultRows ResultRows::fromMaps(const QStringList& columns, const QList<QVariantMap>& rows)
{
    ResultRows r;
    r.m_columns = columns;
    r.m_width = int(columns.size());
    r.m_values.reserve(rows.size() * r.m_width);
    for (const QVariantMap& row : rows)
        for (const QString& c : columns)
            r.m_values << row.value(c);
    return r;
}

QVariantMap ResultRows::row(int i) const
{
    QVariantMap m;
    // Example: row 2 of a 4-column result starts at index 8.
    const qsizetype at = qsizetype(i) * m_width;
    for (int c = 0; c < m_width; ++c)
        m.insert(m_columns.at(c), m_values.at(at + c));
    return m;
}

QList<QVariantMap> ResultRows::page(int offset, int count) const
{
    QList<QVariantMap> out;
    // Example: offset 5 and count 10 over 8 rows give rows 5 to 7; a negative count gives none.
    const int end = std::min(size(), offset + std::max(0, count));
    out.reserve(std::max(0, end - offset));
    for (int i = std::max(0, offset); i < end; ++i)
        out << row(i);
    return out;
}

QVariantMap ResultRows::sums(const QStringList& fields) const
{
    QVariantMap out;
    const int n = size();
    for (const QString& f : fields) {
        // A field not among the columns gives index -1, skips the loop, and is reported as 0.
        const int c = int(m_columns.indexOf(f));
        Money s;
        for (int i = 0; c >= 0 && i < n; ++i) {
            const QVariant& v = m_values.at(qsizetype(i) * m_width + c);
            // An empty cell adds nothing (most products lack most kinds).
            if (!v.isNull())
                s += Money::fromDouble(v.toDouble());
        }
        out.insert(f, s.toDouble());
    }
    return out;
}

void ResultRows::insert(int before, const QVariantList& values)
{
    QVariantList row = values;
    // Short rows are padded with invalid values and long ones are cut to m_width; before is
    // clamped, so a position past the end appends the row.
    row.resize(m_width);
    const qsizetype at = qsizetype(std::clamp(before, 0, size())) * m_width;
    for (int c = 0; c < m_width; ++c)
        m_values.insert(at + c, row.at(c));
}

} // namespace xmpos::reports
