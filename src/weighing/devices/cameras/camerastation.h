#pragma once

class IniFile;
class SecretBox;
struct DeviceSettings;
struct StationSettings;

#include <QString>

// The station's one camera, as the settings name it: an IP camera comes first, then a local device.
enum class CameraKind
{
    None,
    Ip,
    Local,
};
CameraKind ChooseCamera(const DeviceSettings &devices);

// What the weighing windows ask of the station's camera; the program's camera windows answer.
class CameraStation
{
public:
    virtual ~CameraStation() = default;
    // The camera button: the IP camera window shown modal, or the local camera window shown (created
    // when it does not exist), or nothing without a camera. Returns which camera it was.
    virtual CameraKind openCamera() = 0;
    // The automatic snapshot after a printed exit ticket: the local camera window's "ÇEK" when the
    // station takes one (`KameraVar` and `KameraOto`) and that window exists. True when it ran.
    virtual bool autoSnapshot() = 0;
    // The local camera window shown in the normal state, or created (alpr.conf written first when
    // missing) stay-on-top; with `belowMainWindow` a new one is placed at the main window's foot.
    virtual void showLocalCamera(bool belowMainWindow) = 0;
};

// The local camera window's store button: the device name (under [Ayar] "Kamera", the key start-up
// reads it from) and [Ayar] `KameraNo` in one rewrite of the settings file, then in the settings.
bool StoreCaptureDevice(const IniFile &file, const SecretBox &secrets, StationSettings &settings,
                        const QString &deviceName, int deviceIndex);
