#pragma once
// The screen lock: who may unlock it, and when the idle watch locks it.

#include "session/session.h"

#include <QString>
#include <QtGlobal>

namespace xmpos::screenlock {

inline constexpr const char* kWrongPassword = "密码不正确，请重新输入!";

// The lock opens with the password typed at login, trimmed, letter case
// included: the same text, not merely a text the login would also accept.
bool unlocks(const Session& session, const QString& typed);

// The idle watch of the main window. It is told the idle seconds on every
// tick and says when to lock: once per idle stretch, when the idle time
// reaches the operator's lock time. A tick that comes late (a busy machine)
// still locks; new input (a smaller idle count) starts a new stretch.
class AutoLock {
public:
    // lockTime: the operator's lock time in seconds as text; empty, zero or
    // not a number means no auto-lock.
    bool tick(qint64 idleSeconds, const QString& lockTime);

    static qint64 seconds(const QString& lockTime);

private:
    qint64 m_lastIdle = -1;
    bool m_firedThisStretch = false;
};

} // namespace xmpos::screenlock
