/*
 * Names the station's picture files, files the current snapshot under its ticket, builds the
 * camera's URLs and loads pictures within size limits. SaveVehiclePhoto gets its target from
 * VehiclePhotoFile, makes the folders and then has the snapshot fitted into it. Saving and loading
 * report failure by an empty path or a null image, with the reason in `error` when the caller
 * passed one.
 */
#include "camerafiles.h"

#include "filehelpers.h"
#include "jpegfit.h"
#include "stationsettings.h"
#include "texthelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

QString SnapshotFile(const QString &fileRegD)
{
    return fileRegD + QStringLiteral("/Temp/Tmp.jpg");
}

QString LocalCaptureFile(const QString &fileRegD)
{
    return fileRegD + QStringLiteral("/Tmp.jpg");
}

namespace {

QString ticketFolderName(PhotoKind kind, qint32 lastTicketNumber)
{
    // The photo belongs to the ticket about to be issued, hence the last number plus one: 41 at
    // entry gives G_42. Widening first keeps the sum from overflowing at the largest qint32.
    return (kind == PhotoKind::Entry ? QStringLiteral("G_") : QStringLiteral("C_")) +
           QString::number(qint64(lastTicketNumber) + 1);
}

} // namespace

QString VehiclePhotoFile(const QString &fileRegD, PhotoKind kind, qint32 lastTicketNumber,
                         const QDateTime &now)
{
    const QString ticket = ticketFolderName(kind, lastTicketNumber);
    // The ticket name serves twice, as the folder and as the start of the file name: G_42/G_42_
    // and then the time digits.
    return fileRegD + QStringLiteral("/Data/") + MonthYearStamp(now.date()) + u'/' + ticket + u'/' + ticket +
           u'_' + TimestampDigits(true, now) + QStringLiteral(".jpg");
}

QString SaveVehiclePhoto(const QString &fileRegD, PhotoKind kind, qint32 lastTicketNumber, QString *error,
                         const QDateTime &now)
{
    const QString photo = VehiclePhotoFile(fileRegD, kind, lastTicketNumber, now);
    const QString ticketFolder = QFileInfo(photo).absolutePath();
    const QString monthFolder = QFileInfo(ticketFolder).absolutePath();
    // Parents come first, and || stops at the first folder that fails.
    if (!ForceFolder(fileRegD + QStringLiteral("/Data")) || !ForceFolder(monthFolder) ||
        !ForceFolder(ticketFolder)) {
        if (error)
            *error = ticketFolder + QStringLiteral(": folder cannot be created");
        return {};
    }
    if (!FitJpegFile(SnapshotFile(fileRegD), photo, VehiclePhotoWidth, VehiclePhotoHeight,
                     VehiclePhotoBackground, error))
        return {};
    return photo;
}

QString IpCameraAddress(const DeviceSettings &devices)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(devices.Kamera_Ip1)
        .arg(devices.Kamera_Ip2)
        .arg(devices.Kamera_Ip3)
        .arg(devices.Kamera_Ip4);
}

QUrl IpCameraStreamUrl(const QString &login, const QString &password, const QString &address)
{
    QUrl url;
    url.setScheme(QStringLiteral("rtsp"));
    url.setHost(address);
    url.setPort(554);
    url.setPath(QStringLiteral("/stream1"));
    // Decoded mode: every reserved character of a login or password ("@", ":", "/") is encoded.
    url.setUserName(login, QUrl::DecodedMode);
    url.setPassword(password, QUrl::DecodedMode);
    return url;
}

QString RedactedStreamUrl(const QUrl &url)
{
    // toDisplayString alone would drop only the password; RemoveUserInfo takes the login out too.
    return url.toDisplayString(QUrl::RemoveUserInfo);
}

QUrl IpCameraWebPage(const QString &address)
{
    // An address typed without a scheme becomes an http URL.
    return QUrl::fromUserInput(address);
}

// Checks run from cheap to costly: file size, then the dimensions in the header, then the
// decoder's own memory limit. That limit is in megabytes at 4 bytes a pixel, plus one because the
// division rounds down.
QImage LoadPictureLimited(const QString &path, QString *error)
{
    const auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return QImage();
    };
    const QFileInfo file(path);
    if (!file.isFile())
        return fail(path + QStringLiteral(": no such file"));
    if (file.size() > PictureMaxFileBytes)
        return fail(path + QStringLiteral(": picture file too large"));
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // The product is taken in 64 bits so that huge dimensions cannot wrap below the limit; an
    // unknown size goes on to the memory limit.
    if (size.isValid() && qint64(size.width()) * size.height() > PictureMaxPixels)
        return fail(path + QStringLiteral(": picture too large"));
    // Also bounds formats whose header tells no size before decoding.
    reader.setAllocationLimit(int(qint64(PictureMaxPixels) * 4 / (1024 * 1024)) + 1);
    QImage image = reader.read();
    if (image.isNull())
        return fail(path + QStringLiteral(": ") + reader.errorString());
    return image;
}
