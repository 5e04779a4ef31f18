/*
 * Decides when the screen lock opens and when the idle watch locks it. unlocks compares a
 * fingerprint of the typed text with the session's stored login password. AutoLock turns the
 * lock-time text into seconds and fires once per idle stretch.
 */
#include "app/screenlock.h"

#include "session/passwords.h"

namespace xmpos::screenlock {

bool unlocks(const Session& session, const QString& typed)
{
    // An empty stored password never unlocks.
    return !session.loginPassword.isEmpty() && passwords::fingerprint(typed) == session.loginPassword;
}

qint64 AutoLock::seconds(const QString& lockTime)
{
    bool ok = false;
    const qint64 s = lockTime.trimmed().toLongLong(&ok);
    // A negative number counts as no auto-lock, like text that does not parse.
    return ok && s > 0 ? s : 0;
}

bool AutoLock::tick(qint64 idleSeconds, const QString& lockTime)
{
    if (idleSeconds < m_lastIdle)
        m_firedThisStretch = false; // there was input since the last tick
    m_lastIdle = idleSeconds;
    const qint64 limit = seconds(lockTime);
    if (limit == 0 || idleSeconds < limit || m_firedThisStretch)
        return false;
    m_firedThisStretch = true;
    return true;
}

} // namespace xmpos::screenlock
