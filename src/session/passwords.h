#pragma once
// Operator passwords are kept only as Argon2id hashes. The login rule is that
// passwords are trimmed and not case-sensitive, so the hash is taken of the
// trimmed, lower-cased text; an empty password is hashed like any other.

#include <QByteArray>
#include <QString>

namespace xmpos::passwords {

QString normalize(const QString& plain);
QString hash(const QString& plain);
// True when plain, normalised, is the password that produced stored.
bool verify(const QString& stored, const QString& plain);

// A keyed fingerprint of the trimmed text with its letter case kept. The key
// is made at random once per run, so a fingerprint means nothing outside the
// running program; it lets a running program recognise a password again
// without keeping it.
QByteArray fingerprint(const QString& plain);

} // namespace xmpos::passwords
