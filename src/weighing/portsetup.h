#pragma once

#include "portbak.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class IniFile;
class ScaleLink;
class SecretBox;
struct ScalePortSettings;

// The rules of the scale port setup window: the start and stop lists, the settings the window
// changes at once and those it stores on "Kayıt", the connect button and the monitor file.
class PortSetup
{
public:
    PortSetup(ScalePortSettings &port, ScaleLink &scale, const IniFile &ini, const SecretBox &secrets);

    // The 256 items of both frame lists: the names of codes 0 to 32, then the characters 33 to 255.
    static QStringList markerItems();
    // The framer's string for a list text while the window is open: a control name is its
    // character, any other text is taken whole.
    static QByteArray liveMarker(const QString &text);
    // The serial ports to offer: those of the computer, plus the stored port (a device path typed
    // by hand, say) when the computer does not list it; and the index of the stored port.
    static QStringList portList(const QStringList &available, const QString &stored);
    static int portIndex(const QStringList &ports, const QString &stored);
    // The file the monitor is saved to: nothing for a name that is empty after trimming; ".txt"
    // appended when the name does not contain "txt".
    static std::optional<QString> monitorFileName(const QString &chosen);
    // Writes the monitor's lines as UTF-8; false when the file could not be written (a full disk
    // included), with the reason in `error`.
    static bool saveMonitor(const QString &path, const QStringList &lines, QString *error = nullptr);
    // The port settings `PortBak` opens the scale port with.
    static PortBakSettings serialSettings(const ScalePortSettings &port);

    // Immediate effects (nothing written to the settings file).
    enum class LineSetting
    {
        Band,
        Parity,
        Bit
    };
    void lineSettingChanged(LineSetting which, const QString &text);
    void startTextChanged(const QString &text);
    void stopTextChanged(const QString &text);
    void framingOff(); // "HAYIR" clicked while selected
    void geriSayimChanged(int value);

    // "Kayıt": closes the port, takes the texts into the settings and writes them to the settings
    // file. False when the file could not be written (the settings in memory are taken anyway).
    bool save(const QString &portText, const QString &startText, const QString &stopText, bool framing,
              int geriSayim);

    // The connect button: closes an open port, or opens the stored port. Returns whether the
    // port is open afterwards.
    bool toggleConnection();

private:
    ScalePortSettings &m_port;
    ScaleLink &m_scale;
    const IniFile &m_ini;
    const SecretBox &m_secrets;
};
