/*
 * Starts whichever RFID reader the settings choose and cuts the serial reader's bytes into
 * packets. PortBak first stops both readers, so at most one runs afterwards. Network traffic stays
 * within m_server, while serial bytes arrive through onSerialBytes and leave as serialPacket.
 */
#include "rfidlink.h"

RfidLink::RfidLink(std::unique_ptr<IByteChannel> serial, const ErrorLog *log, QObject *parent)
    : QObject(parent), m_server(log), m_serial(std::move(serial))
{
    connect(m_serial.get(), &IByteChannel::bytesArrived, this, &RfidLink::onSerialBytes);
}

RfidLink::~RfidLink()
{
    // Cut first, so that nothing the channel emits while stop() closes it reaches an object being
    // destroyed.
    m_serial->disconnect(this);
    stop();
}

SerialSettings RfidLink::serialSettingsFor(const QString &portRfid)
{
    PortBakSettings names;
    names.Commport = portRfid;
    SerialSettings s;
    s.portName = scaleDeviceName(names);
    s.baudRate = QSerialPort::Baud9600;
    s.dataBits = QSerialPort::Data8;
    s.parity = QSerialPort::NoParity;
    s.stopBits = QSerialPort::OneStop;
    s.flowControl = QSerialPort::NoFlowControl;
    s.dataTerminalReady = false;
    s.requestToSend = false;
    return s;
}

bool RfidLink::PortBak(const RfidSettings &settings, QString *error)
{
    stop();
    // Set before the on/off test, so serialSettings() follows the text even when no serial port is
    // opened.
    m_serialSettings = serialSettingsFor(settings.PortRFID);
    if (!settings.RFID_Var)
        return true;
    if (settings.RFID_NetVar) {
        // The range must be checked before the cast to quint16, which would turn 65537 into 1.
        if (settings.Kamera_IpPort < 0 || settings.Kamera_IpPort > 65535) {
            if (error)
                *error = QStringLiteral("RFID port : ") + QString::number(settings.Kamera_IpPort);
            return false;
        }
        QHostAddress address;
        if (!settings.RFID_Adres.trimmed().isEmpty() && !address.setAddress(settings.RFID_Adres.trimmed())) {
            if (error)
                *error = QStringLiteral("RFID adres : ") + settings.RFID_Adres;
            return false;
        }
        return m_server.listen(static_cast<quint16>(settings.Kamera_IpPort), address, error);
    }
    if (!m_serial->open(m_serialSettings)) {
        if (error)
            *error = QStringLiteral("RFID port : ") + m_serialSettings.portName;
        return false;
    }
    return true;
}

void RfidLink::stop()
{
    m_server.stop();
    m_serial->close();
    m_serialBuffer.clear();
}

void RfidLink::onSerialBytes(const QByteArray &bytes)
{
    // Cut at "g" (kept in the packet) or at 12 bytes, whichever comes first.
    for (const char c : bytes) {
        // The buffer outlives the call: "ab" followed by "cg" in the next chunk gives the single
        // packet "abcg".
        m_serialBuffer.append(c);
        if (c == 'g' || m_serialBuffer.size() >= SerialPacketSize) {
            Q_EMIT serialPacket(m_serialBuffer);
            m_serialBuffer.clear();
        }
    }
}
