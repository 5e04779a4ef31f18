/*
 * Hashes, checks and fingerprints operator passwords with libsodium; each entry point first makes
 * sure the library is initialised, and hash() and verify() both go through normalize(), so a
 * password is compared trimmed and lower-cased.
 */
#include "session/passwords.h"

#include <sodium.h>
#include <stdexcept>

namespace xmpos::passwords {
namespace {

void ensureSodium()
{
    // sodium_init() runs once, on first use; a negative result is kept, so every later call throws
    // as well.
    static const int ready = sodium_init();
    if (ready < 0)
        throw std::runtime_error("libsodium could not be initialised");
}

} // namespace

QString normalize(const QString& plain) { return plain.trimmed().toLower(); }

QString hash(const QString& plain)
{
    ensureSodium();
    const QByteArray utf8 = normalize(plain).toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

bool verify(const QString& stored, const QString& plain)
{
    ensureSodium();
    const QByteArray s = stored.trimmed().toLatin1();
    // A stored hash must fit with its terminating zero in crypto_pwhash_STRBYTES; an empty or
    // longer text cannot be a hash and opens nothing.
    if (s.isEmpty() || s.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray utf8 = normalize(plain).toUtf8();
    return crypto_pwhash_str_verify(s.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size())) == 0;
}

QByteArray fingerprint(const QString& plain)
{
    ensureSodium();
    // Made once per run from random bytes, so fingerprints from another run never match.
    static const QByteArray key = [] {
        QByteArray k(crypto_generichash_KEYBYTES, '\0');
        randombytes_buf(k.data(), static_cast<size_t>(k.size()));
        return k;
    }();
    const QByteArray utf8 = plain.trimmed().toUtf8();
    QByteArray out(crypto_generichash_BYTES, '\0');
    crypto_generichash(reinterpret_cast<unsigned char*>(out.data()), static_cast<size_t>(out.size()),
                       reinterpret_cast<const unsigned char*>(utf8.constData()),
                       static_cast<unsigned long long>(utf8.size()),
                       reinterpret_cast<const unsigned char*>(key.constData()), static_cast<size_t>(key.size()));
    return out;
}

} // namespace xmpos::passwords
