/*
 * Passes a QSerialPort's bytes and errors on as channel signals.
 */
#pragma once

#include "ibytechannel.h"

#include <QSerialPort>

// The scale indicator's serial port (QSerialPort) as a byte channel.
class SerialPortChannel final : public IByteChannel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SerialPortChannel)

public:
    explicit SerialPortChannel(QObject *parent = nullptr);
    ~SerialPortChannel() override;

    bool open(const SerialSettings &settings) override;
    void close() override;
    bool isOpen() const override;

private:
    void forwardError(QSerialPort::SerialPortError error);
    QString deviceFile() const;

    QSerialPort m_port;
    // True only while open() sets DTR and RTS; forwardError drops errors meanwhile, so a port
    // without modem lines still opens.
    bool m_settingLines = false;
};
