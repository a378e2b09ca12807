/*
 * Decides which web address or manual file to open and hands it to a caller-supplied function.
 * Addresses read from the data file or built from the server setting must pass the same web link
 * check before use; otherwise the built-in address or an empty one takes their place.
 */
#include "makerlinks.h"

#include <QFile>

namespace {
const QByteArray PackedMark = "TOVLINK1:";
// The file holds one address: anything larger is not the maker's file.
constexpr qint64 MaxFileSize = 4096;
} // namespace

bool IsWebLink(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

QByteArray PackMakerLocationLink(const QUrl &url)
{
    return PackedMark + url.toString(QUrl::FullyEncoded).toUtf8().toBase64() + '\n';
}

QUrl GetMakerLocationLink(const QString &makerDataFile, const QUrl &builtIn)
{
    QFile file(makerDataFile);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxFileSize)
        return builtIn;
    const QByteArray line = file.readLine(MaxFileSize).trimmed();
    if (!line.startsWith(PackedMark))
        return builtIn;
    // Decoding stops at the first invalid character; the default would skip it and return altered
    // bytes.
    const auto decoded =
        QByteArray::fromBase64Encoding(line.mid(PackedMark.size()), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return builtIn;
    const QUrl url(QString::fromUtf8(*decoded), QUrl::StrictMode);
    return IsWebLink(url) ? url : builtIn;
}

ManualPlaces ManualPlaces::of(const QString &fileRegD, const QString &exeName, const QString &serverAddress)
{
    const QString name = exeName.toLower() + QStringLiteral(".pdf");
    ManualPlaces places;
    places.localFile = fileRegD + QLatin1Char('/') + name;
    QString base = serverAddress.trimmed();
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    const QUrl server(base, QUrl::StrictMode);
    if (IsWebLink(server))
        places.online = server.resolved(QUrl(QStringLiteral("pdf/") + name));
    return places;
}

QUrl ManualPageUrl(const QUrl &manual, int page)
{
    QUrl url = manual;
    // Page 5 becomes the fragment "#page=5".
    if (page > 0)
        url.setFragment(QStringLiteral("page=%1").arg(page));
    return url;
}

bool OpenManualPage(int page, const ManualPlaces &places, bool online,
                    const std::function<bool(const QUrl &)> &open)
{
    if (!open)
        return false;
    // The local copy wins even while online; the web copy is tried only when that file does not
    // exist.
    if (QFile::exists(places.localFile))
        return open(ManualPageUrl(QUrl::fromLocalFile(places.localFile), page));
    if (!online || !IsWebLink(places.online))
        return false;
    return open(ManualPageUrl(places.online, page));
}
