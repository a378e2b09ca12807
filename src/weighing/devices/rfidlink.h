#pragma once

#include "ibytechannel.h"
#include "rfidserver.h"

#include <QObject>
#include <memory>

// The RFID reader settings ([Kontrol] RFID_Var, RFID_NetVar, Kamera_IpPort, PortRFID, RFID_Adres).
struct RfidSettings
{
    bool RFID_Var = false;
    bool RFID_NetVar = false;
    int Kamera_IpPort = 65000;
    QString PortRFID = QStringLiteral("Com5");
    QString RFID_Adres; // the server's listening address; empty: every address
};

// The RFID reader as `PortBak` starts it: the socket server for a network reader, or the serial
// reader's port (9600 8N1, no modem lines) whose packets, cut at "g" or 12 bytes, nothing uses.
class RfidLink final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RfidLink)

public:
    static constexpr qsizetype SerialPacketSize = 12;

    // `log` may be null; it must outlive the link.
    RfidLink(std::unique_ptr<IByteChannel> serial, const ErrorLog *log, QObject *parent = nullptr);
    ~RfidLink() override;

    // Stops the server and closes the serial port, then starts the configured reader. False with
    // `error` set when the server's port or the serial port cannot be opened.
    bool PortBak(const RfidSettings &settings, QString *error = nullptr);
    // Stops both (the program ends).
    void stop();

    RfidServer &server() { return m_server; }
    const RfidServer &server() const { return m_server; }
    bool serialOpen() const { return m_serial->isOpen(); }
    // The serial port as configured by the last PortBak.
    const SerialSettings &serialSettings() const { return m_serialSettings; }

    // The serial reader's port settings for a `PortRFID` text.
    static SerialSettings serialSettingsFor(const QString &portRfid);

Q_SIGNALS:
    // A packet of the serial reader (up to and including "g", or 12 bytes).
    void serialPacket(const QByteArray &packet);

private:
    void onSerialBytes(const QByteArray &bytes);

    RfidServer m_server;
    std::unique_ptr<IByteChannel> m_serial;
    SerialSettings m_serialSettings;
    QByteArray m_serialBuffer;
};
