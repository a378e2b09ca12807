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

// What one download brought: all of the file, or the reason there is nothing.
struct DownloadResult
{
    bool ok = false;
    QByteArray data;
    QString error; // fit to show
};

// Fetches files from the maker's server over HTTPS only. A download counts only when the server
// answered 200 and the whole body arrived (as long as the length it announced); anything less is
// a failure with its reason. Waits while processing window messages, as the program's waits do.
class HttpsDownloader
{
public:
    explicit HttpsDownloader(UpdateServerConfig config);
    ~HttpsDownloader();
    HttpsDownloader(const HttpsDownloader &) = delete;
    HttpsDownloader &operator=(const HttpsDownloader &) = delete;

    // The file's address under the base address; invalid when the base is not an https address.
    QUrl urlFor(const QString &relativePath) const;

    using Progress = std::function<void(qint64 received, qint64 total)>;
    DownloadResult get(const QString &relativePath, const Progress &progress = {});

private:
    UpdateServerConfig m_config;
    std::unique_ptr<QNetworkAccessManager> m_network;
};
