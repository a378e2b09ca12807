/*
 * Runs ScaleLink over real tty devices, so that the split reads and the vanishing device come from
 * the system and not from a fake. PtyPair gives two connected ends: a QSerialPort writes as the
 * scale on the first, and the link reads the second through SerialPortChannel. The other source of
 * weights is the simulator program, which prints the name of its device. Data arrives through the
 * event loop, so the tests wait with QTRY macros after writing. useDevice() has to name the device
 * before open().
 */
#include "errorlog.h"
#include "ptypair.h"
#include "scalelink.h"
#include "serialportchannel.h"
#include "testhome.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSerialPort>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The link as the program builds it: a real serial port, framed STX .. CR LF, 7 characters.
struct RealLink
{
    // Unlike a link on a fake channel this one gets no port here, since the device name is known
    // only once a pair or the simulator runs.
    explicit RealLink(const QString &home) : log(home, QStringLiteral("Tovrelt3"))
    {
        link = std::make_unique<ScaleLink>(std::make_unique<SerialPortChannel>(), &log);
        link->setStatusCaption(QStringLiteral("Tarti Portu"));
        // The entry window counts as open throughout, so weights and errors are both routed there.
        // That is why the panel expected below is Panel19.
        link->setWindowsProvider([] {
            ScaleWindows w;
            w.G1Dlg = w.EntryDialogOpen = true;
            return w;
        });
        link->setFrame({"\x02", "\r\n", 7});
    }
    void useDevice(const QString &device)
    {
        PortBakSettings s;
        s.Commport = device;
        link->PortBak(s);
    }

    // Declared before the link, which holds a pointer to it and so must be destroyed first.
    ErrorLog log;
    std::unique_ptr<ScaleLink> link;
};

// Opens the file anew on each call, so it sees lines written since the last one. A file that
// cannot be opened gives an empty text, and the caller's search then fails.
QString logText(const ErrorLog &log)
{
    QFile f(log.currentFilePath());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

class TestScaleLinkPty : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        qRegisterMetaType<ScaleReading>();
        qRegisterMetaType<ScaleLinkError>();
        // A trial pair shows whether this machine can make one at all. Skipping in initTestCase
        // skips the whole class, so a missing tool does not count as a failure.
        PtyPair probe;
        if (!probe.start())
            QSKIP(qPrintable(probe.errorString()));
    }

    void writerToLink_readsWeights_andSurvivesTheDeviceGoing()
    {
        TestHome home;
        PtyPair pair;
        QVERIFY2(pair.start(), qPrintable(pair.errorString()));
        RealLink r(home.path());
        const QString device = pair.second();
        r.useDevice(device);
        // The reading end is opened before the first byte is written, and the spies are in place
        // before the event loop can deliver any.
        QVERIFY(r.link->open());
        QSignalSpy readings(r.link.get(), &ScaleLink::readingReceived);
        QSignalSpy routes(r.link.get(), &ScaleLink::packetRouted);
        QSignalSpy errors(r.link.get(), &ScaleLink::errorOccurred);

        QSerialPort indicator;
        indicator.setPortName(pair.first());
        QVERIFY(indicator.open(QIODevice::WriteOnly));
        // A garbage lead-in, a frame of the wrong length, then good frames split mid-marker.
        for (const QByteArray &chunk : {QByteArray("zz\x02"
                                                   "001\r\n"),
                                        QByteArray("\x02"
                                                   "0012340\r"),
                                        QByteArray("\n\x02-00"), QByteArray("1234\r\n")}) {
            indicator.write(chunk);
            // Waiting after each chunk sends them as separate writes. The system may still join
            // some of them, which changes nothing in the expected result.
            QVERIFY(indicator.waitForBytesWritten(1000));
        }
        // Four chunks give two readings: "001" after the garbage is too short, "0012340" has its
        // CR LF cut in two, and "-001234" is cut within the number.
        QTRY_COMPARE(readings.count(), 2);
        QCOMPARE(readings.at(0).at(0).value<ScaleReading>().value, 12340.0);
        QCOMPARE(readings.at(1).at(0).value<ScaleReading>().value, -1234.0);
        QCOMPARE(routes.last().at(0).value<ScalePacketRoute>().text, QStringLiteral("1234"));

        // The cable is pulled: both ends disappear.
        indicator.close();
        pair.stop();
        // Exactly one report is expected, however many errors the port raises while it disappears.
        QTRY_COMPARE(errors.count(), 1);
        const auto e = errors.at(0).at(0).value<ScaleLinkError>();
        QCOMPARE(e.route.panel, QStringLiteral("Panel19"));
        // Only the device name and the two blanks are compared, as the text after them depends on
        // what the system reports.
        QVERIFY(e.message.startsWith(device + QStringLiteral("  ")));
        QVERIFY(!r.link->isOpen());
        QVERIFY(r.link->statusText().contains(QLatin1String("clRed")));
        QVERIFY2(logText(r.log).contains(e.logLine), qPrintable(e.logLine + " / " + logText(r.log)));

        // Plugged in again (a new pair): the port opens on request and weights flow again.
        PtyPair again;
        QVERIFY2(again.start(), qPrintable(again.errorString()));
        // A new pair may get another device name, so the link is set up again. It is the same link
        // with the same spies, and the reading count goes on from 2 to 3.
        r.useDevice(again.second());
        QVERIFY(r.link->open());
        QSerialPort indicator2;
        indicator2.setPortName(again.first());
        QVERIFY(indicator2.open(QIODevice::WriteOnly));
        indicator2.write("\x02"
                         "0000500\r\n");
        QVERIFY(indicator2.waitForBytesWritten(1000));
        QTRY_COMPARE(readings.count(), 3);
        QCOMPARE(readings.last().at(0).value<ScaleReading>().displayText, QStringLiteral("500"));
    }

    void simulatorToLink_readsItsSequence()
    {
        // When the variable is unset the path starts at the root, and the check for the file
        // normally ends in a skip.
        const QString sim = qEnvironmentVariable("TOVRELT_BIN_DIR") + QStringLiteral("/tovrelt-scalesim");
        if (!QFile::exists(sim))
            QSKIP("tovrelt-scalesim is not built");
        TestHome home;
        QProcess simulator;
        // The doubled backslashes pass the markers as readable text, "\x02" being four characters,
        // and leave it to the simulator to turn them into bytes.
        simulator.start(sim, {QStringLiteral("--pty"), QStringLiteral("--start"), QStringLiteral("\\x02"),
                              QStringLiteral("--stop"), QStringLiteral("\\r\\n"), QStringLiteral("--length"),
                              QStringLiteral("7"), QStringLiteral("--weights"), QStringLiteral("12340,-40,0"),
                              QStringLiteral("--interval"), QStringLiteral("50")});
        QVERIFY(simulator.waitForStarted());
        QTRY_VERIFY(simulator.canReadLine());
        // The first line of output is the device to open. trimmed() takes off the line end, which
        // would otherwise become part of the name.
        const QString device = QString::fromLocal8Bit(simulator.readLine()).trimmed();
        QVERIFY2(device.startsWith(QLatin1String("/dev/")), qPrintable(device));

        RealLink r(home.path());
        r.useDevice(device);
        QSignalSpy readings(r.link.get(), &ScaleLink::readingReceived);
        QSignalSpy errors(r.link.get(), &ScaleLink::errorOccurred);
        QVERIFY(r.link->open());
        // Four readings from a list of three weights show that the sequence starts over.
        QTRY_VERIFY(readings.count() >= 4);
        QList<double> values;
        for (const auto &args : readings)
            values << args.at(0).value<ScaleReading>().value;
        // Reading starts wherever the simulator is in its list; the order holds.
        const QList<double> cycle{12340.0, -40.0, 0.0};
        // indexOf() gives -1 for a weight not in the list, and the check below stops the test
        // before that is used as an index. If -40 comes first the offset is 1, and the third value
        // is compared with cycle.at((1 + 2) % 3), which is 12340.
        const qsizetype offset = cycle.indexOf(values.first());
        QVERIFY(offset >= 0);
        for (qsizetype i = 0; i < values.size(); ++i)
            QCOMPARE(values.at(i), cycle.at((offset + i) % cycle.size()));

        // Ending the simulator takes its socat with it: the link reports the lost device.
        simulator.terminate();
        QVERIFY(simulator.waitForFinished());
        QTRY_COMPARE(errors.count(), 1);
        QVERIFY(!r.link->isOpen());
    }
};

TOVRELT_TEST_MAIN_CORE(TestScaleLinkPty)
#include "test_scalelink_pty.moc"
