/*
 * Checks how the texts in PortBakSettings become the SerialSettings of the scale's port. Each test
 * sets one text, calls PortBak and compares the field it leads to. The optional second argument
 * holds the settings the port had before, and the fields treat it differently: baud rate and
 * parity keep the old value when the text is unknown, data bits go to 8, and the fixed line
 * settings are overwritten whatever it holds.
 */
#include "portbak.h"
#include "testhome.h"

#include <QCoreApplication>
#include <QtTest>

class TestPortBak : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void deviceName_data()
    {
        QTest::addColumn<QString>("commport");
        QTest::addColumn<QString>("device");
        // COM numbers count from 1 and ttyS devices from 0, so Com1 is ttyS0 and com12 is ttyS11.
        QTest::newRow("Com1 default") << "Com1"
                                      << "/dev/ttyS0";
        QTest::newRow("com12 any case") << "com12"
                                        << "/dev/ttyS11";
        // The entry in comDevices goes before the rule; by number alone COM3 would be ttyS2.
        QTest::newRow("mapped COM") << "COM3"
                                    << "/dev/ttyUSB0";
        QTest::newRow("device path kept as written") << "/dev/ttyUSB0"
                                                     << "/dev/ttyUSB0";
        QTest::newRow("pty path") << "/dev/pts/7"
                                  << "/dev/pts/7";
        // Device names on Linux are case-sensitive, so a name that begins with tty must stay as
        // written, while "cport" below is upper-cased.
        QTest::newRow("short device name not upper-cased") << "ttyUSB0"
                                                           << "ttyUSB0";
        QTest::newRow("ttyS0") << "ttyS0"
                               << "ttyS0";
        QTest::newRow("other names upper-cased") << "cport"
                                                 << "CPORT";
        // One less than 0 would be no device number, so com0 is treated like any other name.
        QTest::newRow("COM0 is no COM number") << "com0"
                                               << "COM0";
    }
    void deviceName()
    {
        QFETCH(QString, commport);
        QFETCH(QString, device);
        PortBakSettings s;
        s.Commport = commport;
        // The map is there in every row but holds just COM3; the other COM rows therefore also
        // check that a missing entry falls back to the number.
        s.comDevices.insert(QStringLiteral("COM3"), QStringLiteral("/dev/ttyUSB0"));
        QCOMPARE(scaleDeviceName(s), device);
        // PortBak has to arrive at the same device as scaleDeviceName.
        QCOMPARE(PortBak(s).portName, device);
    }

    void baud_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint32>("expected");
        for (const char *rate : {"1200", "2400", "4800", "9600", "14400", "19200", "38400", "56000", "57600",
                                 "115200", "128000", "256000"})
            QTest::newRow(rate) << QString::fromLatin1(rate) << QByteArray(rate).toInt();
        // Unknown texts keep what the port had (here 4800 from before).
        QTest::newRow("300 keeps previous") << "300" << 4800;
        // QString::toInt would skip the blank and give 9600. Keeping 4800 shows that the text has
        // to match exactly.
        QTest::newRow("blank around keeps previous") << " 9600" << 4800;
        QTest::newRow("empty keeps previous") << "" << 4800;
    }
    void baud()
    {
        QFETCH(QString, text);
        QFETCH(qint32, expected);
        SerialSettings previous;
        // 4800 and not 9600, the rate default settings end up with, so that a kept value can be
        // told from a default.
        previous.baudRate = 4800;
        PortBakSettings s;
        s.CommportBand = text;
        QCOMPARE(PortBak(s, previous).baudRate, expected);
    }

    void parity_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSerialPort::Parity>("expected");
        QTest::newRow("NONE") << "NONE" << QSerialPort::NoParity;
        QTest::newRow("ODD") << "ODD" << QSerialPort::OddParity;
        QTest::newRow("EVEN") << "EVEN" << QSerialPort::EvenParity;
        QTest::newRow("MARK") << "MARK" << QSerialPort::MarkParity;
        QTest::newRow("SPACE") << "SPACE" << QSerialPort::SpaceParity;
        // Unlike the port name, the parity text is compared with its case.
        QTest::newRow("lower case keeps previous") << "even" << QSerialPort::OddParity;
        QTest::newRow("unknown keeps previous") << "N" << QSerialPort::OddParity;
    }
    void parity()
    {
        QFETCH(QString, text);
        QFETCH(QSerialPort::Parity, expected);
        SerialSettings previous;
        previous.parity = QSerialPort::OddParity;
        PortBakSettings s;
        s.CommportParity = text;
        QCOMPARE(PortBak(s, previous).parity, expected);
    }

    void dataBits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSerialPort::DataBits>("expected");
        QTest::newRow("8 Bit") << "8 Bit" << QSerialPort::Data8;
        QTest::newRow("7 Bit") << "7 Bit" << QSerialPort::Data7;
        QTest::newRow("6 Bit") << "6 Bit" << QSerialPort::Data6;
        // Here an unknown text does not keep the previous value; it gives 8. That includes "5
        // Bit", though the serial port has a 5-bit mode, and a bare "7" without " Bit".
        QTest::newRow("5 Bit gives 8") << "5 Bit" << QSerialPort::Data8;
        QTest::newRow("7 gives 8") << "7" << QSerialPort::Data8;
    }
    void dataBits()
    {
        QFETCH(QString, text);
        QFETCH(QSerialPort::DataBits, expected);
        SerialSettings previous;
        // Set to 7 so that a previous value kept by mistake would show in the rows that expect 8.
        previous.dataBits = QSerialPort::Data7;
        PortBakSettings s;
        s.CommportBit = text;
        QCOMPARE(PortBak(s, previous).dataBits, expected);
    }

    void fixedLineSettings_alwaysApplied()
    {
        // Each of these five is set to something other than the result expected below, so a field
        // that PortBak merely passed on would fail.
        SerialSettings previous;
        previous.stopBits = QSerialPort::TwoStop;
        previous.flowControl = QSerialPort::HardwareControl;
        previous.dataTerminalReady = false;
        previous.requestToSend = true;
        previous.readBufferSize = 0;
        const SerialSettings s = PortBak(PortBakSettings{}, previous);
        QCOMPARE(s.stopBits, QSerialPort::OneStop);
        QCOMPARE(s.flowControl, QSerialPort::NoFlowControl);
        QVERIFY(s.dataTerminalReady);
        QVERIFY(!s.requestToSend);
        QCOMPARE(s.readBufferSize, 4048);
        // Neither baud rate nor port name was touched above: default settings lead to 9600 and to
        // the device that Com1 stands for.
        QCOMPARE(s.baudRate, 9600);
        QCOMPARE(s.portName, QStringLiteral("/dev/ttyS0"));
    }
};

TOVRELT_TEST_MAIN_CORE(TestPortBak)
#include "test_portbak.moc"
