#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QUrl>

struct DeviceSettings;

// Where the camera's pictures are kept, how the vehicle photos are named, and the IP camera's
// stream address. Plain functions of the program folder `FileRegD`.

// The last snapshot or loaded picture, the input of plate recognition: <FileRegD>/Temp/Tmp.jpg.
QString SnapshotFile(const QString &fileRegD);
// Where the local camera writes its frame before it becomes the snapshot: <FileRegD>/Tmp.jpg.
QString LocalCaptureFile(const QString &fileRegD);

// Which weighing a vehicle photo belongs to: the entry ("G") or the exit ("C") ticket.
enum class PhotoKind
{
    Entry,
    Exit,
};

// <FileRegD>/Data/<MM_YYYY>/<G|C>_<n>/<G|C>_<n>_<yyMMddhhmmss>.jpg, where n is the number the next
// save of that weighing issues (the last number + 1).
QString VehiclePhotoFile(const QString &fileRegD, PhotoKind kind, qint32 lastTicketNumber,
                         const QDateTime &now = QDateTime::currentDateTime());
// The vehicle photo's size and background.
inline constexpr int VehiclePhotoWidth = 400;
inline constexpr int VehiclePhotoHeight = 300;
inline constexpr quint32 VehiclePhotoBackground = 0xFFFFFFFF;
// Saves the snapshot fitted into 400 x 300 on white as the vehicle photo, creating the month and
// ticket folders when missing. Returns the photo's path, or an empty text with `error` set.
QString SaveVehiclePhoto(const QString &fileRegD, PhotoKind kind, qint32 lastTicketNumber,
                         QString *error = nullptr, const QDateTime &now = QDateTime::currentDateTime());

// The four address settings joined by ".".
QString IpCameraAddress(const DeviceSettings &devices);
// rtsp://<login>:<pass>@<address>:554/stream1, with login and password percent-encoded as URL user
// information. The address holds credentials: show or log only RedactedStreamUrl.
QUrl IpCameraStreamUrl(const QString &login, const QString &password, const QString &address);
// The stream address without its user information, for captions and log lines.
QString RedactedStreamUrl(const QUrl &url);
// The camera's own web page (the address as a browser would take it).
QUrl IpCameraWebPage(const QString &address);

// A chosen picture is decoded only up to these bounds: a file or a header that claims more is
// refused before any pixel memory is taken.
inline constexpr qint64 PictureMaxFileBytes = 32 * 1024 * 1024;
inline constexpr int PictureMaxPixels = 50'000'000;
// Reads a picture file within the bounds above; a null image with `error` set when it cannot.
QImage LoadPictureLimited(const QString &path, QString *error = nullptr);
