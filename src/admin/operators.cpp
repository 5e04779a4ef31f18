/*
 * Reads the operator and staff tables, turns an employee into an operator, and removes an
 * operator. addOperator finds the employee through findStaff, checks both passwords, hashes, then
 * counts existing operators with the same trimmed 工号 and inserts the new row in one transaction.
 * deleteOperator refuses the logged-in operator, and in its own transaction refuses to remove the
 * last holder of 系统设置. Every refusal returns before commit() is reached.
 */
#include "admin/operators.h"

#include "session/passwords.h"
#include "store/schema.h"
#include "store/store.h"
#include "store/textfold.h"
#include "store/transaction.h"

namespace xmpos::admin {

const QStringList& permissionColumns()
{
    // The order here is the grid's column order. permissions.cpp builds its select and update from
    // this list plus kMemberPermission, so each name must be a usertable column.
    static const QStringList columns = {"商品销售", "销售记录", "销售退货", "销售退货记录", "商品采购", "采购记录",
                                        "采购退货", "采购退货记录", "商品调拨", "调拨记录", "商品报废", "报废记录",
                                        "库存盘点", "进货计划", "统计报表", "基础信息", "系统设置"};
    return columns;
}

QList<QVariantMap> listOperators(Store& store)
{
    return store.rows(QString("select 工号, 姓名 from %1 order by 工号").arg(schema::kOperators));
}

QList<QVariantMap> listStaff(Store& store)
{
    return store.rows(QString("select 编号, 姓名, 职务 from %1 order by 编号").arg(schema::kStaff));
}

QVariantMap findStaff(Store& store, const QString& code)
{
    // Full-width digits are folded and blanks trimmed on the typed side; the stored 编号 is only
    // trimmed in SQL. For example "７ " becomes "7" and matches a stored "7 ".
    const QString trimmed = foldFullWidth(code).trimmed();
    if (trimmed.isEmpty())
        return {};
    const auto rows = store.rows(
        QString("select 编号, 姓名, 职务 from %1 where trim(编号) = :bh order by 编号").arg(schema::kStaff),
        {{"bh", trimmed}});
    // When several 编号 trim to the same text, such as "7" and "7 ", the first by sort order is
    // returned.
    return rows.isEmpty() ? QVariantMap() : rows.first();
}

Outcome addOperator(Store& store, const NewOperator& op)
{
    if (op.id.trimmed().isEmpty())
        return Outcome::refused("请选择员工或输入工号!", Field::Id);
    const QVariantMap employee = findStaff(store, op.id);
    if (employee.isEmpty())
        return Outcome::refused(
            QString("工号 %1 不在员工资料中，请从员工列表中选择员工!").arg(foldFullWidth(op.id).trimmed()), Field::Id);
    if (op.password.trimmed().isEmpty())
        return Outcome::refused("请输入密码!", Field::Password);
    if (op.confirm.trimmed().isEmpty())
        return Outcome::refused("请输入确认密码!", Field::Confirm);
    if (op.password.trimmed() != op.confirm.trimmed())
        return Outcome::refused("密码和确认密码输入不一致，请重新输入!", Field::Password);

    // The operator gets the employee's 编号 as stored, padding included, not the text typed into
    // op.id.
    const QString id = employee.value("编号").toString();
    // Hashing takes a moment on purpose: do it before taking the write lock.
    const QString hashed = passwords::hash(op.password);

    Transaction tx(store);
    // The login compares trimmed IDs, so "7" and "7 " would be one login.
    const int existing =
        store.scalar("select count(*) from usertable where trim(工号) = :gh", {{"gh", id.trimmed()}}).toInt();
    if (existing > 0)
        return Outcome::refused(QString("工号为 %1 的操作员已经存在，不能重复增加!").arg(id.trimmed()), Field::Id);

    QVariantMap row = {{"工号", id},
                       {"姓名", employee.value("姓名").toString()},
                       {"密码", hashed},
                       {"职务", employee.value("职务").toString()},
                       {"锁定时间", QString()}};
    // Every grid permission and 会员资料 starts at 0, so the new row grants nothing.
    for (const QString& p : permissionColumns() + QStringList{kMemberPermission})
        row.insert(p, 0);
    store.insert(schema::kOperators, row);
    tx.commit();
    return {};
}

Outcome deleteOperator(Store& store, const QString& id, const QString& loggedInId)
{
    if (id.trimmed().isEmpty())
        return Outcome::refused("请选择要删除的操作员!");
    // Both sides are trimmed, so a logged-in "7 " also blocks deleting "7".
    if (id.trimmed() == loggedInId.trimmed())
        return Outcome::refused("不能删除当前登录的操作员!");

    Transaction tx(store);
    // Only when the operator being removed holds 系统设置 are the other holders counted. For example,
    // with A and B holding it, deleting A is allowed (others = 1), but deleting B afterwards is
    // refused (others = 0).
    const int holdsSettings =
        store.scalar("select count(*) from usertable where 工号 = :gh and 系统设置 = 1", {{"gh", id}}).toInt();
    if (holdsSettings > 0) {
        const int others = store.scalar("select count(*) from usertable where 工号 <> :gh and 系统设置 = 1",
                                        {{"gh", id}})
                               .toInt();
        if (others == 0)
            return Outcome::refused("这是最后一个有系统设置权限的操作员，不能删除，否则将无人能管理系统!");
    }
    store.exec(QString("delete from %1 where 工号 = :gh").arg(schema::kOperators), {{"gh", id}});
    tx.commit();
    return {};
}

} // namespace xmpos::admin
