/*
 * Starts the updater program only after its detached signature has been verified with the public
 * key from the settings. run first needs a path and a key, then fetches the current signature, and
 * uses it to judge the file already on disk. A file that does not match is downloaded anew,
 * checked as a temporary file before it replaces the old one, and checked again in place. Each way
 * out sets its own status, and all but a successful start also set a message for the operator.
 */
#include "updaterlauncher.h"

#include "httpsdownloader.h"
#include "processrunner.h"
#include "sodiuminit.h"

#include <QFile>
#include <QFileInfo>
#include <sodium.h>

UpdaterLauncher::UpdaterLauncher(HttpsDownloader &server, ProcessRunner &runner, QString updaterPath,
                                 QString publicKey)
    : m_server(server), m_runner(runner), m_path(std::move(updaterPath)), m_publicKey(std::move(publicKey))
{}

namespace {

// Bytes of exactly `size` from a hexadecimal or base64 text.
std::optional<QByteArray> decodeFixed(const QByteArray &text, qsizetype size)
{
    const QByteArray t = text.trimmed();
    // The lengths keep the two forms apart: a 32-byte key is 64 hexadecimal digits but 44 base64
    // characters.
    if (t.size() == size * 2) {
        const QByteArray bytes = QByteArray::fromHex(t);
        // fromHex skips characters that are not digits, so the bytes are turned back into text and
        // compared; a stray character then fails the match.
        if (bytes.size() == size && bytes.toHex().compare(t, Qt::CaseInsensitive) == 0)
            return bytes;
    }
    const auto decoded = QByteArray::fromBase64Encoding(t, QByteArray::AbortOnBase64DecodingErrors);
    if (decoded && decoded.decoded.size() == size)
        return decoded.decoded;
    return std::nullopt;
}

} // namespace

std::optional<QByteArray> UpdaterLauncher::parsePublicKey(const QString &text)
{
    return decodeFixed(text.toLatin1(), crypto_sign_PUBLICKEYBYTES);
}

std::optional<QByteArray> UpdaterLauncher::parseSignature(const QByteArray &file)
{
    // Raw signatures are recognised by size before any trimming, since their first or last byte
    // may happen to equal a whitespace character.
    if (file.size() == crypto_sign_BYTES)
        return file;
    return decodeFixed(file, crypto_sign_BYTES);
}

bool UpdaterLauncher::verifyFile(const QString &path, const QByteArray &signature,
                                 const QByteArray &publicKey)
{
    // libsodium takes bare pointers and reads fixed lengths from them, so both sizes must be right
    // before the call.
    if (signature.size() != crypto_sign_BYTES || publicKey.size() != crypto_sign_PUBLICKEYBYTES ||
        !ensureSodium())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > DownloadLimits::Updater)
        return false;
    static const unsigned char empty = 0;
    const qint64 size = file.size();
    // A file of no bytes cannot be mapped, so a valid pointer with length 0 stands in for it and
    // the check still runs.
    const uchar *data = size > 0 ? file.map(0, size) : &empty;
    if (!data)
        return false;
    const bool ok =
        crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(signature.constData()), data,
                                    static_cast<unsigned long long>(size),
                                    reinterpret_cast<const unsigned char *>(publicKey.constData())) == 0;
    if (size > 0)
        file.unmap(const_cast<uchar *>(data));
    return ok;
}

UpdaterResult UpdaterLauncher::run()
{
    UpdaterResult result;
    if (m_path.trimmed().isEmpty()) {
        result.status = UpdaterStatus::NotConfigured;
        result.message =
            QStringLiteral("YENI VERSIYON VAR\nBu istasyonda güncelleme programı tanımlı değil: yeni "
                           "versiyonu istasyonun paket araçlarıyla kurun.");
        return result;
    }
    // Tested before any request: without a usable key no download could be accepted.
    const std::optional<QByteArray> key = parsePublicKey(m_publicKey);
    if (!key) {
        result.status = UpdaterStatus::NoKey;
        result.message =
            QStringLiteral("Güncelleme programının imzasını denetleyecek açık anahtar ayarlarda yok ([Web] "
                           "GuncelleyiciAnahtar); güncelleme programı başlatılmadı.");
        return result;
    }
    const DownloadResult signatureFile = m_server.get(signatureServerPath(), DownloadLimits::Signature);
    const std::optional<QByteArray> signature =
        signatureFile.ok ? parseSignature(signatureFile.data) : std::nullopt;
    if (!signature) {
        result.status = UpdaterStatus::SignatureUnavailable;
        result.message = QStringLiteral("Güncelleme programının imzası sunucudan alınamadı; program "
                                        "başlatılmadı.") +
                         (signatureFile.ok ? QString() : QStringLiteral("\n") + signatureFile.error);
        return result;
    }

    // Used for the installed file, the temporary download and the file in its final place, so all
    // three are held to the same signature and key.
    const auto signedFile = [&](const QString &path) { return verifyFile(path, *signature, *key); };
    // An installed file that fits the server's current signature is started without a download. A
    // missing file fails the check as well and so leads to one.
    if (!signedFile(m_path)) {
        bool replaced = false;
        bool mismatch = false;
        QString lastError;
        bool refused = false;
        // Only failures that may pass, such as a broken connection, use up further attempts.
        // Success, a wrong signature or an oversized file ends the loop at once.
        for (int attempt = 0; attempt < kAttempts && !replaced && !mismatch && !refused; ++attempt) {
            const DownloadResult download =
                m_server.getToFile(updaterServerPath(), m_path, DownloadLimits::Updater,
                                   [&](const QString &temporary, QString *reason) {
                                       if (signedFile(temporary))
                                           return true;
                                       // The download result carries the refusal only as text, so
                                       // this flag is what tells a wrong signature from a network
                                       // failure.
                                       mismatch = true;
                                       *reason = QStringLiteral("imza uyuşmuyor");
                                       return false;
                                   });
            if (download.ok)
                replaced = true;
            else
                lastError = download.error;
            // A file over the size cap is as large on the next attempt: fetching it again only
            // costs the station's line the same megabytes.
            refused = download.tooLarge;
        }
        // Tested before the general failure, because a mismatch leaves replaced false too and
        // would otherwise be reported as a failed download.
        if (mismatch) {
            result.status = UpdaterStatus::SignatureMismatch;
            result.message = QStringLiteral("İndirilen güncelleme programının imzası ayarlardaki anahtarla "
                                            "uyuşmuyor; program başlatılmadı.");
            return result;
        }
        if (!replaced) {
            result.status = UpdaterStatus::DownloadFailed;
            result.message = QStringLiteral("Güncelleme programı indirilemedi.\n") + lastError;
            return result;
        }
        // Gives the new file the owner's execute right, without which it could not be started. The
        // call sets the whole mode, so group and others get no rights.
        QFile::setPermissions(m_path,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // Checked again as it now lies on disk, just before it is started.
        if (!signedFile(m_path)) {
            result.status = UpdaterStatus::SignatureMismatch;
            result.message = QStringLiteral("Güncelleme programının imzası uyuşmuyor; program başlatılmadı.");
            return result;
        }
    }
    // Absolute forms are passed on, so a relative path means the same file whatever folder the new
    // process starts in.
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!m_runner.startDetached(QFileInfo(m_path).absoluteFilePath(), {QStringLiteral("SHOWSETTINGS")},
                                folder)) {
        result.status = UpdaterStatus::StartFailed;
        result.message = QStringLiteral("Güncelleme programı başlatılamadı: ") + m_path;
        return result;
    }
    result.status = UpdaterStatus::Started;
    return result;
}
