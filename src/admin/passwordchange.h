#pragma once
// Changing an operator's password: whoever knows the old password may set a
// new one. The new password is stored hashed.

#include "admin/operators.h"

namespace xmpos::admin {

struct PasswordChange {
    QString id; // the operator's 工号 as stored
    QString oldPassword;
    QString newPassword;
    QString confirm;
};

// The checks run in a fixed order. Every empty field is reported (several
// messages), then a mismatch of new and confirmation, then a wrong old
// password. The old password follows the login's rule: blanks around it
// and letter case do not count.
Outcome changePassword(Store& store, const PasswordChange& change);

} // namespace xmpos::admin
