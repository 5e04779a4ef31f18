/*
 * Validates the change, reads the stored hash for the 工号, checks the old password with
 * passwords::verify, and only then writes the new hash in a transaction.
 */
#include "admin/passwordchange.h"

#include "session/passwords.h"
#include "store/schema.h"
#include "store/store.h"
#include "store/transaction.h"

namespace xmpos::admin {

Outcome changePassword(Store& store, const PasswordChange& change)
{
    // Unlike the later checks, empty-field checks collect every message, and focus goes to the
    // first empty field in form order. For example, an empty old password and an empty
    // confirmation give two messages with focus on OldPassword.
    Outcome out;
    // A password of blanks only would be the empty password at login.
    if (change.id.trimmed().isEmpty()) {
        out.messages << "请选择输入工号!";
        out.focus = Field::Id;
    }
    if (change.oldPassword.trimmed().isEmpty()) {
        out.messages << "请输入旧密码!";
        if (out.focus == Field::None)
            out.focus = Field::OldPassword;
    }
    if (change.newPassword.trimmed().isEmpty()) {
        out.messages << "请输入新密码!";
        if (out.focus == Field::None)
            out.focus = Field::Password;
    }
    if (change.confirm.trimmed().isEmpty()) {
        out.messages << "请输入确认密码!";
        if (out.focus == Field::None)
            out.focus = Field::Confirm;
    }
    if (!out.ok())
        return out;

    if (change.newPassword.trimmed() != change.confirm.trimmed())
        return Outcome::refused("新密码和确认密码输入不一致，请重新输入!", Field::Password);

    const QVariant stored = store.scalar(
        QString("select 密码 from %1 where 工号 = :gh").arg(schema::kOperators), {{"gh", change.id}});
    // An invalid value from scalar is taken to mean no row has that 工号, which is matched exactly,
    // not trimmed.
    if (!stored.isValid())
        return Outcome::refused(QString("没有工号为 %1 的操作员，请重新选择!").arg(change.id.trimmed()), Field::Id);
    if (!passwords::verify(stored.toString(), change.oldPassword))
        return Outcome::refused("旧密码不正确，请确认！", Field::OldPassword);

    // As in addOperator, the slow hash is made before the transaction starts.
    const QString hashed = passwords::hash(change.newPassword);
    Transaction tx(store);
    store.exec(QString("update %1 set 密码 = :mm where 工号 = :gh").arg(schema::kOperators),
               {{"mm", hashed}, {"gh", change.id}});
    tx.commit();
    return {};
}

} // namespace xmpos::admin
