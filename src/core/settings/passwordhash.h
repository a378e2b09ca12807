#pragma once

#include <QString>

// Salted Argon2id hashes of user passwords ("$argon2id$..." text, libsodium crypto_pwhash_str).
// The cost is chosen so that checking a password against twenty users stays well under a second;
// entries stored in plain text before hashing existed are still recognised by the login.
class PasswordHash
{
public:
    // Work factors of new hashes (verification reads them from the stored text).
    static constexpr unsigned long long OpsLimit = 2;
    static constexpr size_t MemLimit = 8u * 1024u * 1024u;

    // The hash text of `password`; empty when it could not be made (out of memory).
    static QString hash(const QString &password);
    // True when `stored` is a hash and `password` matches it.
    static bool verify(const QString &stored, const QString &password);
    // True for a hash text, false for a legacy plain entry.
    static bool isHash(const QString &stored);
    // A hash made with other work factors, which the next successful login may renew.
    static bool needsRehash(const QString &stored);
    // The login's test: a hash is verified, a legacy plain entry is compared as it is.
    static bool matches(const QString &stored, const QString &password);
};
