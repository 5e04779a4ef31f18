#pragma once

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

    bool loggedIn() const { return !operatorId.isNull(); }
    bool can(const QString& permission) const { return permissions.value(permission, false); }
};

} // namespace xmpos
