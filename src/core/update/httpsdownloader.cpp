#include "httpsdownloader.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>

HttpsDownloader::HttpsDownloader(UpdateServerConfig config)
    : m_config(std::move(config)), m_network(std::make_unique<QNetworkAccessManager>())
{}

HttpsDownloader::~HttpsDownloader() = default;

QUrl HttpsDownloader::urlFor(const QString &relativePath) const
{
    QString base = m_config.baseAddress.trimmed();
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    const QUrl baseUrl(base, QUrl::StrictMode);
    if (!baseUrl.isValid() || baseUrl.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 ||
        baseUrl.host().isEmpty())
        return {};
    return baseUrl.resolved(QUrl(relativePath));
}

DownloadResult HttpsDownloader::get(const QString &relativePath, const Progress &progress)
{
    DownloadResult result;
    const QUrl url = urlFor(relativePath);
    if (!url.isValid()) {
        result.error =
            QStringLiteral("Sunucu adresi geçerli bir HTTPS adresi değil: ") + m_config.baseAddress;
        return result;
    }
    QNetworkRequest request(url);
    // Never follow a redirect from https to plain http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    if (!m_config.trustedCertificates.isEmpty()) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        QList<QSslCertificate> authorities = ssl.caCertificates();
        authorities.append(m_config.trustedCertificates);
        ssl.setCaCertificates(authorities);
        request.setSslConfiguration(ssl);
    }

    QNetworkReply *reply = m_network->get(request);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (progress)
        QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, progress);
    timer.start(m_config.timeoutMs);
    if (!reply->isFinished())
        loop.exec();
    timer.stop();

    const QByteArray body = reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    if (timedOut) {
        result.error = QStringLiteral("Sunucu zamanında cevap vermedi: ") + url.toString();
    } else if (reply->error() != QNetworkReply::NoError) {
        result.error = reply->errorString();
    } else if (status != 200) {
        result.error = QStringLiteral("Sunucu cevabı %1: %2").arg(status).arg(url.toString());
    } else if (announced.isValid() && announced.toLongLong() != body.size()) {
        result.error = QStringLiteral("İndirme yarım kaldı (%1 / %2 bayt): %3")
                           .arg(body.size())
                           .arg(announced.toLongLong())
                           .arg(url.toString());
    } else {
        result.ok = true;
        result.data = body;
    }
    reply->deleteLater();
    return result;
}
