#pragma once
// Logging an operator in: which usertable row an ID and a password open,
// the session that follows from it, and the login log.

#include "session/session.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace xmpos {
class Clock;
class Store;
} // namespace xmpos

namespace xmpos::login {

inline constexpr const char* kCaption = "提示信息";
inline constexpr const char* kEmptyId = "请输入用户ID...";
inline constexpr const char* kRefused = "用户ID或用户密码不对,请检查...";

enum class Outcome { Ok, EmptyId, Refused };

struct Result {
    Outcome outcome = Outcome::Refused;
    Session session; // filled when outcome is Ok
    bool ok() const { return outcome == Outcome::Ok; }
};

// The yes/no permission columns of usertable, in table order.
QStringList permissionColumns();

// The operator IDs for the login window's list, in 工号 order.
QStringList operatorIds(Store& store);

// The usertable rows whose trimmed 工号 equals the trimmed ID, letter case
// ignored. Any character of the ID is an ordinary character.
QList<QVariantMap> rowsForId(Store& store, const QString& id);

// True when the typed password opens the row: trimmed and not case-sensitive;
// an empty password opens a row whose password is empty or only blanks.
bool passwordOpens(const QVariantMap& userRow, const QString& password);

// An ID and a password open the program when exactly one operator row
// matches both. The session keeps the ID exactly as typed.
Result checkLogin(Store& store, const QString& id, const QString& password);

// The session of an operator row, with the identity exactly as typed.
Session sessionFor(const QVariantMap& userRow, const QString& typedId, const QString& typedPassword);

// Appends the login log row: the identity as typed, the operator's name and now.
void writeLoginLog(Store& store, const Clock& clock, const Session& session);

} // namespace xmpos::login
