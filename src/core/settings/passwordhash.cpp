/*
 * Makes and checks password hashes with libsodium, and lets the login accept both hashes and
 * entries still held as plain text. The "$argon2id$" prefix decides which kind a stored entry is,
 * and matches uses it to choose between verify and a direct comparison. Calls into libsodium are
 * made after ensureSodium succeeds, and when it fails the answer is the cautious one: no hash, no
 * match, rehash needed.
 */
#include "passwordhash.h"

#include "sodiuminit.h"

#include <QByteArray>
#include <sodium.h>

namespace {

// Wipes the password bytes once they have been used.
struct WipedUtf8
{
    QByteArray bytes;
    explicit WipedUtf8(const QString &text) : bytes(text.toUtf8()) {}
    ~WipedUtf8()
    {
        if (!bytes.isEmpty())
            sodium_memzero(bytes.data(), static_cast<size_t>(bytes.size()));
    }
    // A copy would share the buffer, and data() would then detach and wipe a fresh duplicate while
    // the password stayed in the old one.
    WipedUtf8(const WipedUtf8 &) = delete;
    WipedUtf8 &operator=(const WipedUtf8 &) = delete;
};

} // namespace

bool PasswordHash::isHash(const QString &stored)
{
    return stored.startsWith(QLatin1String("$argon2id$"));
}

QString PasswordHash::hash(const QString &password)
{
    if (!ensureSodium())
        return {};
    const WipedUtf8 secret(password);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, secret.bytes.constData(), static_cast<unsigned long long>(secret.bytes.size()),
                          OpsLimit, MemLimit) != 0)
        return {};
    return QString::fromLatin1(out);
}

bool PasswordHash::verify(const QString &stored, const QString &password)
{
    if (!isHash(stored) || !ensureSodium())
        return false;
    const QByteArray hashText = stored.toLatin1();
    // The text and its terminating zero must fit in crypto_pwhash_STRBYTES, the size libsodium
    // expects.
    if (hashText.size() >= static_cast<qsizetype>(crypto_pwhash_STRBYTES))
        return false;
    const WipedUtf8 secret(password);
    return crypto_pwhash_str_verify(hashText.constData(), secret.bytes.constData(),
                                    static_cast<unsigned long long>(secret.bytes.size())) == 0;
}

bool PasswordHash::needsRehash(const QString &stored)
{
    // A plain entry also gives true.
    if (!isHash(stored) || !ensureSodium())
        return true;
    const QByteArray hashText = stored.toLatin1();
    return crypto_pwhash_str_needs_rehash(hashText.constData(), OpsLimit, MemLimit) != 0;
}

bool PasswordHash::matches(const QString &stored, const QString &password)
{
    if (isHash(stored))
        return verify(stored, password);
    // Legacy plain entry: compared in full, in time that does not depend on where it differs.
    const WipedUtf8 a(stored);
    const WipedUtf8 b(password);
    // Sizes come first because sodium_memcmp takes one length for both buffers.
    if (a.bytes.size() != b.bytes.size() || !ensureSodium())
        return false;
    return a.bytes.isEmpty() ||
           sodium_memcmp(a.bytes.constData(), b.bytes.constData(), static_cast<size_t>(a.bytes.size())) == 0;
}
