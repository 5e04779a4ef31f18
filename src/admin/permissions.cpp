/*
 * Reads and writes the permission grid over permissionColumns plus 会员资料. permissionRows turns
 * every cell into 0 or 1. savePermissions updates each given row inside one transaction, then
 * checks that some operator still holds 系统设置, and returns before commit when none does.
 */
#include "admin/permissions.h"

#include "store/schema.h"
#include "store/store.h"
#include "store/transaction.h"

namespace xmpos::admin {
namespace {

QStringList allPermissions() { return permissionColumns() + QStringList{kMemberPermission}; }

} // namespace

QList<QVariantMap> permissionRows(Store& store)
{
    QStringList cols = {"工号", "姓名", "职务"};
    for (const QString& p : allPermissions())
        cols << QString("coalesce(%1, 0) as %1").arg(p);
    QList<QVariantMap> rows =
        store.rows(QString("select %1 from %2 order by 工号").arg(cols.join(", "), schema::kOperators));
    // Only yes grants: anything else in a cell reads as no.
    for (QVariantMap& r : rows)
        for (const QString& p : allPermissions())
            r.insert(p, r.value(p).toInt() == 1 ? 1 : 0);
    return rows;
}

Outcome savePermissions(Store& store, const QList<QVariantMap>& rows)
{
    QStringList sets;
    for (const QString& p : allPermissions())
        sets << QString("%1 = :p%2").arg(p).arg(sets.size());
    const QString sql = QString("update %1 set %2 where 工号 = :gh").arg(schema::kOperators, sets.join(", "));

    Transaction tx(store);
    for (const QVariantMap& r : rows) {
        Params params{{"gh", r.value("工号")}};
        const QStringList perms = allPermissions();
        for (int i = 0; i < perms.size(); ++i)
            params.insert(QString("p%1").arg(i), r.value(perms[i]).toInt() != 0 ? 1 : 0);
        store.exec(sql, params);
    }
    // The count runs after the updates and inside the same transaction, so it sees the saved rows
    // together with any operators not in rows.
    const int settings =
        store.scalar(QString("select count(*) from usertable where %1 = 1").arg(kSettingsPermission)).toInt();
    if (settings == 0)
        return Outcome::refused("至少要有一个操作员拥有系统设置权限，否则将无人能管理系统!");
    tx.commit();
    return {};
}

} // namespace xmpos::admin
