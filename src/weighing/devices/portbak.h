#pragma once

#include <QMap>
#include <QSerialPort>
#include <QString>

// The scale port's text settings as the settings file holds them ([Ayar] Port, PortBand,
// PortParity, PortBit) plus where this machine's "COMn" names lead.
struct PortBakSettings
{
    QString Commport = QStringLiteral("Com1");
    QString CommportBand = QStringLiteral("9600");
    QString CommportParity = QStringLiteral("NONE");
    QString CommportBit = QStringLiteral("8 Bit");
    // "COM1" -> "/dev/ttyUSB0" and so on (keys upper case). A COM name without an entry goes to
    // `comDeviceBase` followed by its number less one ("COM1" -> "/dev/ttyS0").
    QMap<QString, QString> comDevices;
    QString comDeviceBase = QStringLiteral("/dev/ttyS");
};

// What the serial port is opened with. Stop bits, flow control, the modem lines and the input
// buffer are fixed for the scale indicator.
struct SerialSettings
{
    QString portName;
    qint32 baudRate = QSerialPort::Baud9600;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    QSerialPort::FlowControl flowControl = QSerialPort::NoFlowControl;
    bool dataTerminalReady = true;
    bool requestToSend = false;
    qint64 readBufferSize = 4048;

    friend bool operator==(const SerialSettings &, const SerialSettings &) = default;
};

// The device a `Commport` text names. Device paths ("/dev/ttyUSB0", "ttyS0", "/dev/pts/3") are
// kept as written; "COMn" in any letter case goes through the COM map; any other name is used
// upper-cased, as the port names of the settings always were.
QString scaleDeviceName(const PortBakSettings &settings);

// The port settings for the texts: baud and parity texts that match none of the known texts keep
// the value of `previous`; a data-bits text that matches none gives 8 data bits.
SerialSettings PortBak(const PortBakSettings &settings, const SerialSettings &previous = {});
