#pragma once

#include "ibytechannel.h"

// A byte channel driven by the test: it records how it was opened and lets the test push bytes
// and failures as the device would.
class FakeByteChannel final : public IByteChannel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FakeByteChannel)

public:
    using IByteChannel::IByteChannel;

    bool open(const SerialSettings &settings) override
    {
        lastSettings = settings;
        ++openCount;
        if (failOpenWith != QSerialPort::NoError) {
            Q_EMIT errorOccurred(failOpenWith, QStringLiteral("No such file or directory"));
            return false;
        }
        m_open = true;
        Q_EMIT opened();
        return true;
    }
    void close() override
    {
        if (!m_open)
            return;
        m_open = false;
        Q_EMIT closed();
    }
    bool isOpen() const override { return m_open; }

    void receive(const QByteArray &bytes) { Q_EMIT bytesArrived(bytes); }
    void fail(QSerialPort::SerialPortError error, const QString &message)
    {
        Q_EMIT errorOccurred(error, message);
    }

    SerialSettings lastSettings;
    int openCount = 0;
    QSerialPort::SerialPortError failOpenWith = QSerialPort::NoError;

private:
    bool m_open = false;
};
