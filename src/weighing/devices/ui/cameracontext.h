#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class FrameSource;
class IniFile;
class QObject;
class SecretBox;
class ShellOpener;
class SnapshotHandOver;
class SystemInfo;
struct Session;
struct StationSettings;

// What the camera windows work with, handed to them by the composition root. The frame sources
// and the device list can be replaced (a picture file stands in for a camera where none exists).
struct CameraContext
{
    CameraContext(QString fileRegD, StationSettings &settings, const IniFile &ini, const SecretBox &secrets,
                  const Session &session, SnapshotHandOver &handOver, ShellOpener &opener,
                  const SystemInfo &system)
        : fileRegD(std::move(fileRegD)), settings(settings), ini(ini), secrets(secrets), session(session),
          handOver(handOver), opener(opener), system(system)
    {}

    QString fileRegD;
    StationSettings &settings;
    const IniFile &ini;
    const SecretBox &secrets;
    const Session &session;
    SnapshotHandOver &handOver;
    ShellOpener &opener;
    const SystemInfo &system;

    // The desktop's network connections panel (no network).
    std::function<void()> openNetworkConnections;
    // The picture open dialog: the chosen file, empty when cancelled.
    std::function<QString()> choosePicture;
    // Help by context number.
    std::function<void(int context)> showHelp;
    // The IP camera's frames; by default the RTSP stream of the settings' address and login.
    std::function<FrameSource *(QObject *parent)> ipSource;
    // A local device's frames by index; by default the device through Qt Multimedia.
    std::function<FrameSource *(int deviceIndex, QObject *parent)> deviceSource;
    // The names of the local capture devices.
    std::function<QStringList()> deviceNames;
};
