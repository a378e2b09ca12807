#include "deviceerrors.h"
#include "testhome.h"

#include <QCoreApplication>
#include <QtTest>

class TestDeviceErrors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void serialErrors_data()
    {
        QTest::addColumn<QSerialPort::SerialPortError>("error");
        QTest::addColumn<bool>("deviceGone");
        QTest::addColumn<PortError>("code");
        QTest::newRow("none") << QSerialPort::NoError << false << PortError::None;
        QTest::newRow("not found") << QSerialPort::DeviceNotFoundError << false << PortError::NotFound;
        QTest::newRow("not found, file gone")
            << QSerialPort::DeviceNotFoundError << true << PortError::NotFound;
        QTest::newRow("pulled") << QSerialPort::ResourceError << false << PortError::Removed;
        // A pulled adapter reported as the failed system call ("Inappropriate ioctl for device").
        QTest::newRow("unknown, file gone") << QSerialPort::UnknownError << true << PortError::Removed;
        QTest::newRow("read, file gone") << QSerialPort::ReadError << true << PortError::Removed;
        QTest::newRow("unknown") << QSerialPort::UnknownError << false << PortError::Unknown;
        QTest::newRow("busy") << QSerialPort::OpenError << false << PortError::OpenFailed;
        QTest::newRow("permission") << QSerialPort::PermissionError << false << PortError::PermissionDenied;
        QTest::newRow("not open") << QSerialPort::NotOpenError << false << PortError::NotOpen;
    }
    void serialErrors()
    {
        QFETCH(QSerialPort::SerialPortError, error);
        QFETCH(bool, deviceGone);
        QFETCH(PortError, code);
        QCOMPARE(portErrorOf(error, deviceGone), code);
    }

    void qtSocketErrors_mapToTheirNumbers()
    {
        QCOMPARE(SocketErrorCode(QAbstractSocket::ConnectionRefusedError), 10061);
        QCOMPARE(SocketErrorCode(QAbstractSocket::RemoteHostClosedError), 10054);
        QCOMPARE(SocketErrorCode(QAbstractSocket::AddressInUseError), 10048);
        QCOMPARE(SocketErrorText(QAbstractSocket::SocketTimeoutError), SocketErrorText(10060));
        QVERIFY(SocketErrorText(QAbstractSocket::UnknownSocketError)
                    .startsWith(QString::fromUtf8("Socket error – ")));
        QVERIFY(!SocketErrorText(QAbstractSocket::UnknownSocketError).contains("TANIMSIZ"));
    }
};

TOVRELT_TEST_MAIN_CORE(TestDeviceErrors)
#include "test_deviceerrors.moc"
