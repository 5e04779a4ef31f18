#pragma once
// The operators' lock times: the choices of the lock-time window and how a
// choice is stored in usertable.锁定时间.

#include <QString>
#include <QStringList>

namespace xmpos {
class Store;
struct Session;
} // namespace xmpos

namespace xmpos::locktime {

inline constexpr const char* kSaved = "时间已设置!";

// The choices in the window's order; the first is preselected.
QStringList choices();
// The stored text of a choice: seconds, or empty for no auto-lock.
QString value(int choice);

// Stores the lock time for every operator, or for the logged-in operator
// only. The running auto-lock keeps the time read at login.
void save(Store& store, const QString& seconds, bool everyOperator, const Session& session);

} // namespace xmpos::locktime
