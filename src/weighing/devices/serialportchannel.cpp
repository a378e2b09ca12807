#include "serialportchannel.h"

#include <QFileInfo>

SerialPortChannel::SerialPortChannel(QObject *parent) : IByteChannel(parent)
{
    connect(&m_port, &QSerialPort::readyRead, this, [this] {
        const QByteArray bytes = m_port.readAll();
        if (!bytes.isEmpty())
            Q_EMIT bytesArrived(bytes);
    });
    connect(&m_port, &QSerialPort::errorOccurred, this, &SerialPortChannel::forwardError);
}

SerialPortChannel::~SerialPortChannel()
{
    // No signals from a channel that is going away.
    m_port.disconnect(this);
    if (m_port.isOpen())
        m_port.close();
}

bool SerialPortChannel::open(const SerialSettings &settings)
{
    if (m_port.isOpen())
        close();
    m_port.setPortName(settings.portName);
    m_port.setBaudRate(settings.baudRate);
    m_port.setParity(settings.parity);
    m_port.setDataBits(settings.dataBits);
    m_port.setStopBits(settings.stopBits);
    m_port.setFlowControl(settings.flowControl);
    m_port.setReadBufferSize(settings.readBufferSize);
    if (!m_port.open(QIODevice::ReadWrite))
        return false;
    // Pseudo-terminals and some USB adapters have no modem lines; the indicator talks without them.
    m_settingLines = true;
    m_port.setDataTerminalReady(settings.dataTerminalReady);
    m_port.setRequestToSend(settings.requestToSend);
    m_port.clearError();
    m_settingLines = false;
    Q_EMIT opened();
    return true;
}

void SerialPortChannel::close()
{
    if (!m_port.isOpen())
        return;
    m_port.close();
    Q_EMIT closed();
}

bool SerialPortChannel::isOpen() const
{
    return m_port.isOpen();
}

void SerialPortChannel::forwardError(QSerialPort::SerialPortError error)
{
    if (error == QSerialPort::NoError || m_settingLines)
        return;
    // A pulled adapter shows as whatever the last system call said; its device file being gone
    // is what really happened.
    if (m_port.isOpen() && !QFileInfo::exists(deviceFile()))
        error = QSerialPort::ResourceError;
    Q_EMIT errorOccurred(error, m_port.errorString());
}

QString SerialPortChannel::deviceFile() const
{
    const QString name = m_port.portName();
    return name.startsWith(u'/') ? name : QStringLiteral("/dev/") + name;
}
