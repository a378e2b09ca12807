/*
 * Decides from the settings which camera the station uses and stores the capture device the
 * operator chose.
 */
#include "camerastation.h"

#include "settingkeys.h"
#include "settingswriter.h"
#include "stationsettings.h"

CameraKind ChooseCamera(const DeviceSettings &devices)
{
    // With both Ip_Kamera and KameraVar set, the IP camera wins and the local device is not
    // considered.
    if (devices.Ip_Kamera)
        return CameraKind::Ip;
    if (devices.KameraVar)
        return CameraKind::Local;
    return CameraKind::None;
}

bool StoreCaptureDevice(const IniFile &file, const SecretBox &secrets, StationSettings &settings,
                        const QString &deviceName, int deviceIndex)
{
    // The index is kept as a byte, as the settings hold it.
    const quint8 index = quint8(deviceIndex);
    const SettingsWriter writer(file, secrets);
    // The file is written first and the settings in memory change only on success, so a failed
    // write leaves the running program with its former device.
    if (!writer.write({{&SettingKeys::KameraPort, deviceName}, {&SettingKeys::KameraNo, int(index)}}))
        return false;
    settings.devices.KameraPort = deviceName;
    settings.devices.KameraNo = index;
    return true;
}
