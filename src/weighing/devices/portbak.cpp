/*
 * Turns the scale port's settings texts into values the serial port can be opened with. PortBak
 * copies the previous settings, takes the device name from scaleDeviceName, then overwrites field
 * by field. Neither function keeps state between calls. Only the port name is trimmed and changed
 * in case; the other texts must match exactly.
 */
#include "portbak.h"

#include <QRegularExpression>

namespace {

bool isDevicePath(const QString &name)
{
    return name.contains(u'/') || name.startsWith(QLatin1String("tty"));
}

} // namespace

QString scaleDeviceName(const PortBakSettings &settings)
{
    const QString name = settings.Commport.trimmed();
    // Paths are tested before the upper-casing because device file names are case-sensitive:
    // "ttyUSB0" must not turn into "TTYUSB0".
    if (isDevicePath(name))
        return name;
    const QString upper = name.toUpper();
    // Accepts 1 to 999 without a leading zero, so "COM0" and "COM01" come back as plain names and
    // the subtraction below never goes negative.
    static const QRegularExpression comName(QStringLiteral("^COM([1-9][0-9]{0,2})$"));
    const QRegularExpressionMatch m = comName.match(upper);
    if (!m.hasMatch())
        return upper;
    const auto mapped = settings.comDevices.constFind(upper);
    if (mapped != settings.comDevices.constEnd())
        return *mapped;
    // With the default base, "Com3" gives 3 - 1 = 2 and so "/dev/ttyS2".
    return settings.comDeviceBase + QString::number(m.captured(1).toInt() - 1);
}

SerialSettings PortBak(const PortBakSettings &settings, const SerialSettings &previous)
{
    SerialSettings s = previous;
    s.portName = scaleDeviceName(settings);

    static const char *const rates[] = {"9600",  "2400",  "4800",   "14400",  "19200",  "38400",
                                        "56000", "57600", "115200", "128000", "256000", "1200"};
    for (const char *rate : rates) {
        if (settings.CommportBand == QLatin1String(rate)) {
            s.baudRate = QByteArray(rate).toInt();
            break;
        }
    }

    const QString &parity = settings.CommportParity;
    if (parity == QLatin1String("NONE"))
        s.parity = QSerialPort::NoParity;
    else if (parity == QLatin1String("ODD"))
        s.parity = QSerialPort::OddParity;
    else if (parity == QLatin1String("EVEN"))
        s.parity = QSerialPort::EvenParity;
    else if (parity == QLatin1String("MARK"))
        s.parity = QSerialPort::MarkParity;
    else if (parity == QLatin1String("SPACE"))
        s.parity = QSerialPort::SpaceParity;

    const QString &bits = settings.CommportBit;
    if (bits == QLatin1String("7 Bit"))
        s.dataBits = QSerialPort::Data7;
    else if (bits == QLatin1String("6 Bit"))
        s.dataBits = QSerialPort::Data6;
    else
        s.dataBits = QSerialPort::Data8;

    s.stopBits = QSerialPort::OneStop;
    s.flowControl = QSerialPort::NoFlowControl;
    s.dataTerminalReady = true;
    s.requestToSend = false;
    s.readBufferSize = 4048;
    return s;
}
