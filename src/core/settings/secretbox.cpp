/*
 * Seals short texts with a key kept in a file of its own and opens them again. protect makes the
 * key file if there is none, draws a nonce and returns the prefix plus base64 of nonce,
 * authentication tag and ciphertext; unprotect takes that apart in the same order. Both go through
 * loadKey, and both wipe the key from the stack on every path once it has been requested.
 */
#include "secretbox.h"

#include "atomicfile.h"
#include "sodiuminit.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QLatin1String kPrefix("sb1:");

bool readExactly(int fd, unsigned char *buffer, size_t size)
{
    size_t done = 0;
    // One read may return fewer bytes than asked, so the loop goes on until the buffer is full. An
    // interrupted call is repeated; an early end of file fails, and the buffer may then be partly
    // filled.
    while (done < size) {
        const ssize_t n = ::read(fd, buffer + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    // The file must hold the key and nothing else.
    unsigned char extra = 0;
    return ::read(fd, &extra, 1) == 0;
}

bool writeAll(int fd, const unsigned char *buffer, size_t size)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, buffer + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// A wiped copy of sensitive bytes once it goes out of scope.
struct WipedBytes
{
    QByteArray bytes;
    ~WipedBytes()
    {
        if (!bytes.isEmpty())
            sodium_memzero(bytes.data(), static_cast<size_t>(bytes.size()));
    }
};

} // namespace

SecretBox::SecretBox(QString keyFilePath) : m_keyFilePath(std::move(keyFilePath)) {}

QString SecretBox::keyFileIn(const QString &fileRegD)
{
    return fileRegD + QStringLiteral("/Data/tovrelt.key");
}

bool SecretBox::isProtected(const QString &stored)
{
    return stored.startsWith(kPrefix);
}

// Fills `key` with crypto_secretbox_KEYBYTES bytes. After a failure the buffer may still hold key
// bytes, so callers wipe it either way. Creating a key needs libsodium initialised beforehand.
bool SecretBox::loadKey(unsigned char *key, bool create) const
{
    const QByteArray path = QFile::encodeName(m_keyFilePath);
    int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        const bool ok = readExactly(fd, key, crypto_secretbox_KEYBYTES);
        ::close(fd);
        // An existing file of the wrong length is an error and is never replaced, since a new key
        // could not open values sealed earlier.
        return ok;
    }
    if (errno != ENOENT || !create)
        return false;

    // Written in full under a temporary name and then linked into place, so a crash never
    // leaves a short key and a second writer never replaces a key already in use.
    QDir().mkpath(QFileInfo(m_keyFilePath).absolutePath());
    // Named like every other temporary file, so a leftover of a crash is cleared at the next start.
    QByteArray temp = path + AtomicTemporaryMark + "XXXXXX";
    // The temporary file lies beside the key file because a hard link cannot cross file systems.
    fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    crypto_secretbox_keygen(key);
    // The bytes are synced before the link below, so the final name never appears ahead of its
    // contents.
    bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && writeAll(fd, key, crypto_secretbox_KEYBYTES) &&
              ::fsync(fd) == 0;
    ::close(fd);
    // Unlike rename, link fails when the target exists. On EEXIST another writer was first, so its
    // key is read over the one generated here; `create` is false, so this recurses once at most.
    if (ok && ::link(temp.constData(), path.constData()) != 0) {
        ok = false;
        if (errno == EEXIST) {
            ::unlink(temp.constData());
            return loadKey(key, false);
        }
    }
    ::unlink(temp.constData());
    return ok;
}

// Seals whatever it is given, so a value already in stored form would be wrapped a second time.
std::optional<QString> SecretBox::protect(const QString &plain) const
{
    if (plain.isEmpty())
        return QString();
    if (!ensureSodium())
        return std::nullopt;
    unsigned char key[crypto_secretbox_KEYBYTES];
    if (!loadKey(key, true)) {
        sodium_memzero(key, sizeof key);
        return std::nullopt;
    }
    WipedBytes message{plain.toUtf8()};
    // Layout is nonce (24 bytes), tag (16), then ciphertext as long as the message. For "abc" that
    // is 43 bytes, 60 base64 characters and 64 with the prefix.
    QByteArray sealed(static_cast<qsizetype>(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) +
                          message.bytes.size(),
                      Qt::Uninitialized);
    auto *nonce = reinterpret_cast<unsigned char *>(sealed.data());
    // A fresh nonce for each call: reusing one under the same key would expose how two messages
    // relate. It also makes equal passwords look different in the file.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char *>(message.bytes.constData()),
                          static_cast<unsigned long long>(message.bytes.size()), nonce, key);
    sodium_memzero(key, sizeof key);
    return kPrefix + QString::fromLatin1(sealed.toBase64());
}

std::optional<QString> SecretBox::unprotect(const QString &stored) const
{
    if (!isProtected(stored))
        return stored;
    const auto decoded = QByteArray::fromBase64Encoding(stored.mid(kPrefix.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray &sealed = decoded.decoded;
    const auto overhead = static_cast<qsizetype>(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES);
    // Exactly `overhead` bytes is still valid and means an empty message; anything shorter would
    // make the size below negative.
    if (!decoded || sealed.size() < overhead || !ensureSodium())
        return std::nullopt;
    unsigned char key[crypto_secretbox_KEYBYTES];
    // No key is created here, because a new one could not open an existing value.
    if (!loadKey(key, false)) {
        sodium_memzero(key, sizeof key);
        return std::nullopt;
    }
    const auto *nonce = reinterpret_cast<const unsigned char *>(sealed.constData());
    WipedBytes message{QByteArray(sealed.size() - overhead, Qt::Uninitialized)};
    // The input length leaves out the nonce but includes the tag: 43 sealed bytes give 19 in and 3
    // out. A wrong key or a changed byte fails the tag check.
    const int rc = crypto_secretbox_open_easy(
        reinterpret_cast<unsigned char *>(message.bytes.data()), nonce + crypto_secretbox_NONCEBYTES,
        static_cast<unsigned long long>(sealed.size()) - crypto_secretbox_NONCEBYTES, nonce, key);
    sodium_memzero(key, sizeof key);
    if (rc != 0)
        return std::nullopt;
    return QString::fromUtf8(message.bytes);
}
