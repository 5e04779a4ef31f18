/*
 * Lists shift handovers and logins newest first, either for everyone or for one exact 姓名, and
 * builds the staff picker rows; all three read through the store's rows call with named
 * parameters.
 */
#include "reports/shiftqueries.h"

#include "store/schema.h"

namespace xmpos::reports {
namespace {

// The filter starts from (1=1) so that the optional name test can always be appended with " and".
// The name is bound as :sgh, while the table and the order come from the callers' constants.
QList<QVariantMap> query(Store& store, const QString& table, const QString& name, const QString& order)
{
    Params params;
    QString sql = QString("select * from %1 where (1=1)").arg(table);
    if (!name.isEmpty()) {
        sql += " and (姓名 = :sgh)";
        params.insert("sgh", name);
    }
    return store.rows(sql + " order by " + order, params);
}

} // namespace

QList<QVariantMap> queryShifts(Store& store, const QString& name)
{
    // Within a day the later settlement first.
    return query(store, schema::kShifts, name, "日期 desc, 下班时间 desc");
}

QList<QVariantMap> queryLogins(Store& store, const QString& name)
{
    return query(store, schema::kLogins, name, "登录时间 desc");
}

QList<QVariantMap> staffChoices(Store& store)
{
    QList<QVariantMap> rows =
        store.rows(QString("select 编号, 姓名 from %1 order by 编号").arg(schema::kStaff));
    for (QVariantMap& r : rows)
        r.insert("名称", r.value("编号").toString() + "  " + r.value("姓名").toString());
    return rows;
}

} // namespace xmpos::reports
