#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

namespace xmpos {

// The operator logged in at this station. The identity is the ID exactly as
// typed at login (blanks included): windows copy it into their operator
// boxes and the rows they write.
struct Session {
    QString operatorId;
    QString operatorName;
    QString lockTime; // idle seconds before the screen locks; empty = never
    QMap<QString, bool> permissions;
    // The operator's 工号 as stored in usertable, so that changes to the
    // operator's own row find it even when the ID was typed with blanks or
    // in other letter case.
    QString operatorKey;
    // The password typed at login, trimmed, as a fingerprint keyed for this
    // run only (passwords::fingerprint): the lock window checks against it
    // without the password itself being kept.
    QByteArray loginPassword;

    bool loggedIn() const { return !operatorId.isNull(); }
    bool can(const QString& permission) const { return permissions.value(permission, false); }
};

} // namespace xmpos
