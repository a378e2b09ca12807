#pragma once

#include "portbak.h"

#include <QByteArray>
#include <QObject>
#include <QSerialPort>

// A device that delivers bytes: the scale indicator's serial port, or a fake in tests. Errors
// carry the serial port's error kind and the device library's own (English) message.
class IByteChannel : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IByteChannel() override = default;

    // Opens the device with these settings; on failure emits errorOccurred and returns false.
    virtual bool open(const SerialSettings &settings) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

Q_SIGNALS:
    void opened();
    void closed();
    void bytesArrived(const QByteArray &bytes);
    void errorOccurred(QSerialPort::SerialPortError error, const QString &message);
};
