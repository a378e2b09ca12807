/*
 * Applies the choices of a scale port setup to the settings in memory, to the running scale link
 * and to the settings file. Changes of line settings, markers and length take effect in memory or
 * on the link at once, and only a save writes them to the file. Line settings reach the link when
 * the connection is next toggled on, because that is where it is configured. The static helpers
 * hold no state; they prepare lists, names and bytes.
 */
#include "portsetup.h"

#include "atomicfile.h"
#include "controlcharnames.h"
#include "scaleframe.h"
#include "scalelink.h"
#include "settingkeys.h"
#include "settingswriter.h"
#include "stationsettings.h"

// All four objects are kept by reference and must outlive this one.
PortSetup::PortSetup(ScalePortSettings &port, ScaleLink &scale, const IniFile &ini, const SecretBox &secrets)
    : m_port(port), m_scale(scale), m_ini(ini), m_secrets(secrets)
{}

QStringList PortSetup::markerItems()
{
    QStringList items = ControlCharNames::names();
    // The 33 names followed by these 223 characters put each item at the index of its code, so "A"
    // (65) is item 65.
    for (int code = 33; code <= 255; ++code)
        items.append(QString(QChar(code)));
    return items;
}

QByteArray PortSetup::liveMarker(const QString &text)
{
    if (const std::optional<int> code = ControlCharNames::codeOf(text))
        return QByteArray(1, static_cast<char>(*code));
    return text.toLatin1();
}

QStringList PortSetup::portList(const QStringList &available, const QString &stored)
{
    QStringList ports = available;
    ports.sort(Qt::CaseInsensitive);
    // The stored port is added after the sort and so ends the list. The comparison ignores case: a
    // stored "com3" is not added beside "COM3".
    if (!stored.trimmed().isEmpty() && portIndex(ports, stored) < 0)
        ports.append(stored);
    return ports;
}

int PortSetup::portIndex(const QStringList &ports, const QString &stored)
{
    for (qsizetype i = 0; i < ports.size(); ++i) {
        if (ports.at(i).compare(stored, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

std::optional<QString> PortSetup::monitorFileName(const QString &chosen)
{
    // Trimming serves only the blank test; the chosen name keeps its spaces, and "log" becomes
    // "log.txt".
    if (chosen.trimmed().isEmpty())
        return std::nullopt;
    if (chosen.contains(QLatin1String("txt")))
        return chosen;
    return chosen + QStringLiteral(".txt");
}

bool PortSetup::saveMonitor(const QString &path, const QStringList &lines, QString *error)
{
    // Each line, the last included, ends in CR LF, and an empty list gives an empty file. The
    // bytes are complete before the single write begins.
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes.append(line.toUtf8());
        bytes.append("\r\n");
    }
    return WriteFileAtomically(path, bytes, error);
}

PortBakSettings PortSetup::serialSettings(const ScalePortSettings &port)
{
    PortBakSettings s;
    s.Commport = port.Commport;
    s.CommportBand = port.CommportBand;
    s.CommportParity = port.CommportParity;
    s.CommportBit = port.CommportBit;
    return s;
}

void PortSetup::lineSettingChanged(LineSetting which, const QString &text)
{
    QString &field = which == LineSetting::Band     ? m_port.CommportBand
                     : which == LineSetting::Parity ? m_port.CommportParity
                                                    : m_port.CommportBit;
    // Empty text leaves the old value in place, so clearing the selection cannot erase a setting.
    // Longer text is cut to 10 characters.
    if (!text.isEmpty() && text != field)
        field = text.left(10);
}

void PortSetup::startTextChanged(const QString &text)
{
    m_scale.setStartString(liveMarker(text));
}

void PortSetup::stopTextChanged(const QString &text)
{
    m_scale.setStopString(liveMarker(text));
}

// Only the link's markers are emptied; the stored ones in the settings stay until the next save.
void PortSetup::framingOff()
{
    m_scale.setStartString({});
    m_scale.setStopString({});
}

void PortSetup::geriSayimChanged(int value)
{
    // The clamp has to come before the cast, since quint8 keeps only the low eight bits and an
    // unclamped 300 would turn into 44.
    m_port.GeriSayim = static_cast<quint8>(ScaleFrame::clampLength(value));
    m_scale.setGeriSayim(m_port.GeriSayim);
}

bool PortSetup::save(const QString &portText, const QString &startText, const QString &stopText, bool framing,
                     int geriSayim)
{
    // The port is closed before its settings change, and it stays closed after the save until
    // toggleConnection opens it with the new values.
    m_scale.close();
    m_port.Commport = portText.trimmed().left(commportLimit(portText.trimmed()));
    // A control name is stored as its name and turned into its character where the frame is set.
    m_port.Seri_Bas = ControlCharNames::storedMarker(startText);
    m_port.Seri_Son = ControlCharNames::storedMarker(stopText);
    // The markers are derived from the stored form, not from the window's text, so the link frames
    // with what the file will hold.
    m_scale.setStartString(ScaleFrame::marker(m_port.Seri_Bas));
    m_scale.setStopString(ScaleFrame::marker(m_port.Seri_Son));
    m_port.Seri_E1 = framing;
    m_port.GeriSayim = static_cast<quint8>(ScaleFrame::clampLength(geriSayim));
    m_scale.setGeriSayim(m_port.GeriSayim);

    using namespace SettingKeys;
    // The band, parity and bit values come from earlier lineSettingChanged calls, as they are not
    // parameters here.
    return SettingsWriter(m_ini, m_secrets)
        .write({{&Commport, m_port.Commport},
                {&CommportBand, m_port.CommportBand},
                {&CommportParity, m_port.CommportParity},
                {&CommportBit, m_port.CommportBit},
                {&Seri_Bas, m_port.Seri_Bas},
                {&Seri_Son, m_port.Seri_Son},
                {&GeriSayim, int(m_port.GeriSayim)},
                {&Seri_E1, m_port.Seri_E1},
                {&Seri_kg_Kontrol, m_port.Seri_kg_Kontrol}});
}

bool PortSetup::toggleConnection()
{
    if (m_scale.isOpen()) {
        m_scale.close();
        return false;
    }
    // The stored port, not the list's current choice.
    m_scale.configure(serialSettings(m_port));
    return m_scale.open();
}
