#pragma once
// Operators for the login and lock tests.

#include "session/login.h"
#include "session/passwords.h"
#include "store/store.h"

namespace xmpos::test {

// Adds an operator row; password is stored hashed unless storeBlank is set,
// in which case the cell holds the given text as it is (a row made without
// a password). Every permission is on.
inline void addOperator(Store& store, const QString& id, const QString& name, const QString& password,
                        const QString& lockTime = QString(""), bool storeBlank = false)
{
    store.exec("insert into usertable (工号, 姓名, 密码, 职务, 锁定时间) values (:gh, :xm, :mm, '', :sd)",
               {{"gh", id}, {"xm", name}, {"mm", storeBlank ? password : passwords::hash(password)}, {"sd", lockTime}});
    for (const QString& p : login::permissionColumns())
        store.exec(QString("update usertable set %1 = 1 where 工号 = :gh").arg(p), {{"gh", id}});
}

} // namespace xmpos::test
