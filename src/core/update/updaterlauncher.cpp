#include "updaterlauncher.h"

#include "httpsdownloader.h"
#include "processrunner.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

UpdaterLauncher::UpdaterLauncher(HttpsDownloader &server, ProcessRunner &runner, QString updaterPath)
    : m_server(server), m_runner(runner), m_path(std::move(updaterPath))
{}

std::optional<QByteArray> UpdaterLauncher::parseDigest(const QByteArray &text)
{
    const QByteArray word = text.trimmed().split(' ').value(0).split('\t').value(0).trimmed().toLower();
    if (word.size() != 64)
        return std::nullopt;
    for (const char c : word) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return std::nullopt;
    }
    return word;
}

QByteArray UpdaterLauncher::sha256Hex(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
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
    const DownloadResult digestFile = m_server.get(digestServerPath());
    const std::optional<QByteArray> expected = digestFile.ok ? parseDigest(digestFile.data) : std::nullopt;
    if (!expected) {
        result.status = UpdaterStatus::DigestUnavailable;
        result.message = QStringLiteral("Güncelleme programının özeti (SHA-256) sunucudan alınamadı; program "
                                        "başlatılmadı.") +
                         (digestFile.ok ? QString() : QStringLiteral("\n") + digestFile.error);
        return result;
    }

    const auto fileMatches = [&] {
        QFile file(m_path);
        return file.open(QIODevice::ReadOnly) && sha256Hex(file.readAll()) == *expected;
    };
    if (!fileMatches()) {
        bool replaced = false;
        QString lastError;
        for (int attempt = 0; attempt < kAttempts && !replaced; ++attempt) {
            const DownloadResult download = m_server.get(updaterServerPath());
            if (!download.ok) {
                lastError = download.error;
                continue;
            }
            if (sha256Hex(download.data) != *expected) {
                result.status = UpdaterStatus::DigestMismatch;
                result.message =
                    QStringLiteral("İndirilen güncelleme programının özeti (SHA-256) sunucudakiyle "
                                   "uyuşmuyor; program başlatılmadı.");
                return result;
            }
            QSaveFile file(m_path);
            if (file.open(QIODevice::WriteOnly) && file.write(download.data) == download.data.size() &&
                file.commit()) {
                QFile::setPermissions(m_path, QFile::permissions(m_path) | QFileDevice::ExeOwner |
                                                  QFileDevice::ExeUser);
                replaced = true;
            } else {
                lastError = QStringLiteral("Güncelleme programı yazılamadı: ") + m_path;
            }
        }
        if (!replaced) {
            result.status = UpdaterStatus::DownloadFailed;
            result.message = QStringLiteral("Güncelleme programı indirilemedi.\n") + lastError;
            return result;
        }
        // Checked again as it now lies on disk, just before it is started.
        if (!fileMatches()) {
            result.status = UpdaterStatus::DigestMismatch;
            result.message =
                QStringLiteral("Güncelleme programının özeti (SHA-256) uyuşmuyor; program başlatılmadı.");
            return result;
        }
    }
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
