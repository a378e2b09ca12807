/*
 * Runs an HTTPS GET to its end in a local event loop and returns a finished result. Both public
 * downloads go through fetch, which feeds the body to a sink chunk by chunk: get collects it in
 * memory, getToFile writes it to an AtomicFile that takes the target's place on commit. While the
 * loop runs, signal handlers only set flags and stop the reply; one ordered chain afterwards turns
 * these into the result. Other events run meanwhile, so the downloader must outlive the call.
 */
#include "httpsdownloader.h"

#include "atomicfile.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>

namespace {

// Bytes the network layer holds for a reply before it stops reading from the server.
constexpr qint64 ReadBufferSize = 256 * 1024;

// What a failed connection means to the operator, in the program's own words: the network
// layer's texts are English ("Connection closed") and would stand inside Turkish messages.
QString networkErrorText(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("Sunucu bağlantıyı kabul etmedi");
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("Sunucu bağlantıyı erken kapattı");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("Sunucu bulunamadı");
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
        return QStringLiteral("Sunucu zamanında cevap vermedi");
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("Sunucunun güvenlik sertifikası doğrulanamadı");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
        return QStringLiteral("Ağ bağlantısı yok");
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::InsecureRedirectError:
        return QStringLiteral("Sunucu izin verilmeyen bir adrese yönlendirdi");
    default:
        break;
    }
    // Qt numbers its proxy errors as one block, so a range test covers them all.
    if (error >= QNetworkReply::ProxyConnectionRefusedError && error <= QNetworkReply::UnknownProxyError)
        return QStringLiteral("Vekil sunucuya bağlanılamadı");
    return QStringLiteral("Sunucuyla bağlantı kurulamadı (ağ hatası %1)").arg(int(error));
}

} // namespace

HttpsDownloader::HttpsDownloader(UpdateServerConfig config)
    : m_config(std::move(config)), m_network(std::make_unique<QNetworkAccessManager>())
{}

HttpsDownloader::~HttpsDownloader() = default;

QUrl HttpsDownloader::urlFor(const QString &relativePath) const
{
    QString base = m_config.baseAddress.trimmed();
    // Without the closing slash, resolving would replace the base's last segment: path /a with
    // file b gives /b, while /a/ gives /a/b. For the same reason relativePath must not begin with
    // a slash.
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    const QUrl baseUrl(base, QUrl::StrictMode);
    if (!baseUrl.isValid() || baseUrl.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 ||
        baseUrl.host().isEmpty())
        return {};
    return baseUrl.resolved(QUrl(relativePath));
}

DownloadResult HttpsDownloader::get(const QString &relativePath, qint64 maxBytes)
{
    QByteArray body;
    DownloadResult result = fetch(relativePath, maxBytes, [&body](const QByteArray &chunk) {
        body.append(chunk);
        return true;
    });
    // A partial body stays behind in the local buffer, so data is filled only together with ok.
    if (result.ok)
        result.data = body;
    return result;
}

DownloadResult HttpsDownloader::getToFile(const QString &relativePath, const QString &targetPath,
                                          qint64 maxBytes, const Check &accept)
{
    // Opened before the request, so a target that cannot be written fails without any network
    // traffic.
    AtomicFile file(targetPath);
    if (!file.open()) {
        DownloadResult result;
        result.error = file.errorString();
        return result;
    }
    DownloadResult result =
        fetch(relativePath, maxBytes, [&file](const QByteArray &chunk) { return file.write(chunk); });
    // The file's own error says more than fetch's general text about a failed write, so it wins
    // when there is one.
    if (!result.ok && !file.errorString().isEmpty())
        result.error = file.errorString();
    if (!result.ok)
        return result; // the temporary file goes with `file`
    QString reason;
    if (accept && !accept(file.temporaryPath(), &reason)) {
        result.ok = false;
        result.error = reason;
        return result;
    }
    if (!file.commit()) {
        result.ok = false;
        result.error = file.errorString();
    }
    return result;
}

DownloadResult HttpsDownloader::fetch(const QString &relativePath, qint64 maxBytes, const Sink &sink)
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
    // Skips any cached copy, so the reply comes from the server itself.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    if (!m_config.trustedCertificates.isEmpty()) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        // The extra certificates are added to the system's list; setting them alone would stop
        // servers with ordinary certificates from being accepted.
        QList<QSslCertificate> authorities = ssl.caCertificates();
        authorities.append(m_config.trustedCertificates);
        ssl.setCaCertificates(authorities);
        request.setSslConfiguration(ssl);
    }

    QNetworkReply *reply = m_network->get(request);
    // With a bounded buffer the transfer goes on only as take empties it, so a slow sink also
    // slows the reading.
    reply->setReadBufferSize(ReadBufferSize);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    bool tooLarge = false;
    bool sinkFailed = false;
    qint64 received = 0;
    // abort() makes the reply emit finished, which quits the loop. Callers set their flag first,
    // because the handlers can run before abort() returns.
    const auto stop = [&] {
        if (!reply->isFinished())
            reply->abort();
    };
    // Each chunk is handed on as it comes, so no more than the limit is ever held or written.
    const auto take = [&] {
        // take runs once more after the loop; this keeps bytes left over from a stopped download
        // out of the sink.
        if (tooLarge || sinkFailed)
            return;
        const QByteArray chunk = reply->readAll();
        if (chunk.isEmpty())
            return;
        received += chunk.size();
        // Exactly maxBytes is still accepted: with a limit of 1024, a total of 1024 passes and
        // 1025 stops the reply. The chunk that crosses the limit never reaches the sink.
        if (received > maxBytes) {
            tooLarge = true;
            stop();
        } else if (!sink(chunk)) {
            sinkFailed = true;
            stop();
        }
    };
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        stop();
    });
    // Refuses an oversized file from its headers, before its body is taken. A reply that announces
    // no length is held to the limit by the count in take.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if (announced.isValid() && announced.toLongLong() > maxBytes) {
            tooLarge = true;
            stop();
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, take);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Started once and not renewed by arriving data, so the time covers the whole transfer: 20
    // seconds with the default of 20000.
    timer.start(m_config.timeoutMs);
    // A reply that has already finished would not emit finished again, and the loop would wait
    // with nothing to quit it.
    if (!reply->isFinished())
        loop.exec();
    timer.stop();
    // Collects what was still buffered when the reply finished; without it the length comparison
    // below could see too few bytes.
    take();

    // Stays 0 when no HTTP answer came, for example after a failed connection.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    // The order matters. A stop made here also leaves a cancelled error on the reply, so its real
    // cause is tested first. A status such as 404 comes before the network error, which Qt sets
    // for it too, so that the message shows the server's number.
    if (tooLarge) {
        result.tooLarge = true;
        result.error = QStringLiteral("Sunucunun gönderdiği dosya izin verilenden büyük (en çok %1 bayt): %2")
                           .arg(maxBytes)
                           .arg(url.toString());
    } else if (sinkFailed) {
        result.error = QStringLiteral("İndirilen dosya yazılamadı: ") + url.toString();
    } else if (timedOut) {
        result.error = QStringLiteral("Sunucu zamanında cevap vermedi: ") + url.toString();
    } else if (status != 0 && status != 200) {
        result.error = QStringLiteral("Sunucu cevabı %1: %2").arg(status).arg(url.toString());
    } else if (reply->error() != QNetworkReply::NoError) {
        result.error = networkErrorText(reply->error()) + QStringLiteral(": ") + url.toString();
    } else if (status != 200) {
        // Reached only with status 0 and no network error, as other statuses were handled above.
        result.error = QStringLiteral("Sunucu cevabı %1: %2").arg(status).arg(url.toString());
    } else if (announced.isValid() && announced.toLongLong() != received) {
        result.error = QStringLiteral("İndirme yarım kaldı (%1 / %2 bayt): %3")
                           .arg(received)
                           .arg(announced.toLongLong())
                           .arg(url.toString());
    } else {
        result.ok = true;
    }
    // The handlers refer to locals of this call, so they are cut off before it returns; the reply
    // itself is deleted later by the event loop.
    reply->disconnect(&loop);
    reply->deleteLater();
    return result;
}
