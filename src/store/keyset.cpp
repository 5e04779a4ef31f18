#include "store/keyset.h"

namespace xmpos {
namespace {

QString orderBy(const KeysetQuery& q)
{
    QStringList parts;
    // Spelt out: an empty value sorts first going up and last going down on
    // both engines (the server's own habit is the other way round).
    const QString dir = q.descending ? " desc nulls last" : " asc nulls first";
    for (const SortKey& k : q.keys)
        parts << k.expr + dir;
    parts << q.position + (q.descending ? " desc" : " asc");
    return " order by " + parts.join(", ");
}

} // namespace

QString KeysetQuery::fullSql() const
{
    QString sql = "select " + select + ", " + position + " as " + kPositionField + " from " + from;
    if (!where.isEmpty())
        sql += " where (" + where + ')';
    return sql + orderBy(*this);
}

QList<QVariantMap> readKeysetPage(Store& store, const KeysetQuery& q, const QVariantMap& after, int count)
{
    Params p = q.params;
    QStringList terms;
    if (!q.where.isEmpty())
        terms << '(' + q.where + ')';
    if (!after.isEmpty()) {
        // Rows come after the last one read when a key is beyond its value,
        // or equal to it and a later key (finally the position) is beyond.
        // An empty value stands before every other in ascending order and
        // after every other in descending order, as the Store sorts them.
        auto beyond = [&](const QString& expr, const QVariant& v, const QString& name) -> QString {
            if (v.isNull())
                return q.descending ? QStringLiteral("(1 = 0)") : QString("(%1 is not null)").arg(expr);
            p.insert(name, v);
            return q.descending ? QString("(%1 < :%2 or %1 is null)").arg(expr, name)
                                : QString("(%1 > :%2)").arg(expr, name);
        };
        auto same = [&](const QString& expr, const QVariant& v, const QString& name) -> QString {
            if (v.isNull())
                return QString("(%1 is null)").arg(expr);
            p.insert(name, v);
            return QString("(%1 = :%2)").arg(expr, name);
        };
        QString tail = QString("(%1 %2 :ks_pos)").arg(q.position, q.descending ? "<" : ">");
        p.insert("ks_pos", after.value(kPositionField));
        for (int i = q.keys.size() - 1; i >= 0; --i) {
            const QString name = QString("ks_%1").arg(i);
            const QVariant v = after.value(q.keys[i].field);
            tail = QString("(%1 or (%2 and %3))")
                       .arg(beyond(q.keys[i].expr, v, name), same(q.keys[i].expr, v, name), tail);
        }
        terms << tail;
        // The same bound once more on its own lets an index on the first
        // key start at the last row instead of reading up to it.
        if (!q.keys.isEmpty()) {
            const QVariant v = after.value(q.keys.first().field);
            if (!v.isNull() && !q.descending)
                terms << QString("(%1 >= :ks_0)").arg(q.keys.first().expr);
        }
    }
    p.insert("ks_count", count);
    QString sql = "select " + q.select + ", " + q.position + " as " + kPositionField + " from " + q.from;
    if (!terms.isEmpty())
        sql += " where " + terms.join(" and ");
    sql += orderBy(q) + " limit :ks_count";
    return store.rows(sql, p);
}

} // namespace xmpos
