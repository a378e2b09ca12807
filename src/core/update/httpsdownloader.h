#pragma once

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QNetworkAccessManager;

// The maker's web server: its base address (a setting) and the certificates trusted besides the
// system's own (a station with its own server, or a test, adds its authority here).
struct UpdateServerConfig
{
    QString baseAddress;
    QList<QSslCertificate> trustedCertificates;
    int timeoutMs = 20000;
};

// The largest file taken from the server for each kind of download; a reply that announces or
// brings more is refused as soon as that shows.
namespace DownloadLimits {
inline constexpr qint64 VersionFile = 16 * 1024;           // a few lines of text
inline constexpr qint64 PictureOfTheDay = 4 * 1024 * 1024; // one JPEG picture
inline constexpr qint64 Updater = 32 * 1024 * 1024;        // the updater program
inline constexpr qint64 Signature = 1024;                  // a detached signature
} // namespace DownloadLimits

// What one download brought: all of the file, or the reason there is nothing.
struct DownloadResult
{
    bool ok = false;
    QByteArray data; // empty for a download into a file
    QString error;   // fit to show
    bool tooLarge = false;
};

// Fetches files from the maker's server over HTTPS only. A download counts only when the server
// answered 200 and the whole body arrived (as long as the length it announced) within its size
// limit; anything less is a failure with its reason. Waits while processing window messages, as
// the program's waits do.
class HttpsDownloader
{
public:
    explicit HttpsDownloader(UpdateServerConfig config);
    ~HttpsDownloader();
    HttpsDownloader(const HttpsDownloader &) = delete;
    HttpsDownloader &operator=(const HttpsDownloader &) = delete;

    // The file's address under the base address; invalid when the base is not an https address.
    QUrl urlFor(const QString &relativePath) const;

    // The file in memory, at most `maxBytes` long.
    DownloadResult get(const QString &relativePath, qint64 maxBytes);

    // The file streamed to `targetPath` through a temporary file beside it, at most `maxBytes`
    // long. `accept`, when given, sees the complete temporary file before it takes the target's
    // place and may refuse it (with its reason); a refused or failed download leaves the target
    // as it was.
    using Check = std::function<bool(const QString &temporaryPath, QString *reason)>;
    DownloadResult getToFile(const QString &relativePath, const QString &targetPath, qint64 maxBytes,
                             const Check &accept = {});

private:
    using Sink = std::function<bool(const QByteArray &chunk)>;
    DownloadResult fetch(const QString &relativePath, qint64 maxBytes, const Sink &sink);

    UpdateServerConfig m_config;
    std::unique_ptr<QNetworkAccessManager> m_network;
};
