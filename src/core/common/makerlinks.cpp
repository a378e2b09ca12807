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
    const auto decoded =
        QByteArray::fromBase64Encoding(line.mid(PackedMark.size()), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return builtIn;
    const QUrl url(QString::fromUtf8(*decoded), QUrl::StrictMode);
    return IsWebLink(url) ? url : builtIn;
}
