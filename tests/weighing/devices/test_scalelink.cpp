/*
 * Plays the scale against ScaleLink without a serial port: bytes and port errors go in through
 * FakeByteChannel, and results are read from signal spies, the status text and the log file. The
 * two routing functions are tried first on their own, then framing, errors, reopening and the age
 * of the last reading on a whole link. The link asks a callback which windows are open, so a test
 * redirects packets by changing Fixture::windows between them. PortBak() gives the link its port
 * settings before open() uses them, and the fixture has done that before a test starts.
 */
#include "errorlog.h"
#include "fakebytechannel.h"
#include "porterrortexts.h"
#include "scalelink.h"
#include "testhome.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

using Chunks = QList<QByteArray>;

namespace {

const QString Caption = QStringLiteral("Tarti Portu");

// A link on a fake channel framed STX .. CR LF, 7 characters, configured for "Com1".
struct Fixture
{
    // The log is a member declared before the link, which keeps a pointer to it. Members are
    // destroyed in reverse order, so the link goes first and its pointer holds for its whole life.
    explicit Fixture(const QString &home) : log(home, QStringLiteral("Tovrelt3"))
    {
        auto owned = std::make_unique<FakeByteChannel>();
        // The raw pointer is taken before the move, because the link becomes the owner and `owned`
        // is empty afterwards. It is valid as long as `link` lives.
        channel = owned.get();
        link = std::make_unique<ScaleLink>(std::move(owned), &log);
        link->setStatusCaption(Caption);
        // The callback returns a copy of the current flags, so a change to `windows` counts from
        // the next time the link asks. It captures `this`, so a Fixture must stay where it was
        // built.
        link->setWindowsProvider([this] { return windows; });
        link->setFrame({"\x02", "\r\n", 7});
        // No window flag is set yet, so this call leaves the port closed and each test decides
        // when to open it.
        link->PortBak(PortBakSettings{});
    }

    ErrorLog log;
    FakeByteChannel *channel = nullptr;
    std::unique_ptr<ScaleLink> link;
    ScaleWindows windows;
};

// Both flags are needed: errorRoute shows that G1Dlg without EntryDialogOpen does not make the
// entry window a target.
ScaleWindows entryOpen()
{
    ScaleWindows w;
    w.G1Dlg = w.EntryDialogOpen = true;
    return w;
}

} // namespace

class TestScaleLink : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QSignalSpy stores signal arguments as QVariant, so these types are made known to the
    // meta-type system before a spy records them.
    void initTestCase()
    {
        qRegisterMetaType<ScaleReading>();
        qRegisterMetaType<ScalePacketRoute>();
        qRegisterMetaType<ScaleLinkError>();
    }

    // The expected text has lost its sign and leading zeros for the weighing windows, and the
    // colour carries the sign instead: "-001234" becomes "1234" in dark red on entry and in red on
    // exit. Targets and colours travel as int, so a failed comparison prints numbers.
    void packetRoute_data()
    {
        QTest::addColumn<ScaleWindows>("windows");
        QTest::addColumn<QString>("packet");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("colour");

        const ScaleWindows none;
        ScaleWindows entry = entryOpen();
        ScaleWindows exit;
        exit.C1Dlg = exit.C1Bool = true;
        ScaleWindows all = entry;
        all.C1Dlg = all.C1Bool = all.FormPort = true;
        // C1Bool stays false here on purpose. Packets go to the exit window on C1Dlg alone and
        // before the entry window, while errors need C1Bool as well and prefer the entry window,
        // so the two orders must not be merged.
        ScaleWindows weighing = entry;
        weighing.C1Dlg = true;
        // Stands for no colour: rows for the port window, and those with no target, expect it.
        const int transparent = Qt::transparent;

        QTest::newRow("entry, positive navy")
            << entry << "0012340" << int(ScaleTarget::EntryWindow) << "12340" << int(Qt::darkBlue);
        QTest::newRow("entry, negative maroon")
            << entry << "-001234" << int(ScaleTarget::EntryWindow) << "1234" << int(Qt::darkRed);
        QTest::newRow("entry, zeros show 0")
            << entry << "0000000" << int(ScaleTarget::EntryWindow) << "0" << int(Qt::darkBlue);
        QTest::newRow("exit, positive lime")
            << exit << "0012340" << int(ScaleTarget::ExitWindow) << "12340" << int(Qt::green);
        QTest::newRow("exit, negative red")
            << exit << "-001234" << int(ScaleTarget::ExitWindow) << "1234" << int(Qt::red);
        QTest::newRow("exit before entry")
            << weighing << "0012340" << int(ScaleTarget::ExitWindow) << "12340" << int(Qt::green);
        // The port window gets the packet's own characters less the minus sign, so "-001234" keeps
        // its zeros as "001234" where the entry window would show "1234".
        QTest::newRow("port window takes all, minus out, zeros kept")
            << all << "-001234" << int(ScaleTarget::PortWindow) << "001234" << transparent;
        QTest::newRow("port window shows what is no weight too")
            << all << "00A1234" << int(ScaleTarget::PortWindow) << "00A1234" << transparent;
        QTest::newRow("no weight never reaches a weighing window")
            << weighing << "00A1234" << int(ScaleTarget::None) << "" << transparent;
        QTest::newRow("nothing open drops it")
            << none << "0012340" << int(ScaleTarget::None) << "" << transparent;
    }
    void packetRoute()
    {
        QFETCH(ScaleWindows, windows);
        QFETCH(QString, packet);
        QFETCH(int, target);
        QFETCH(QString, text);
        QFETCH(int, colour);
        // The packet is parsed on its own and handed in beside the raw text. Routing thus sees
        // both, and can still show "00A1234" in the port window when there is no reading.
        const ScalePacketRoute r =
            ScaleRouting::routePacket(windows, packet, ScaleReading::fromPacket(packet));
        QCOMPARE(int(r.target), target);
        QCOMPARE(r.text, text);
        QCOMPARE(int(r.colour), colour);
        // A reading travels on only to the two weighing windows. With the port window as target it
        // is absent even for a valid weight such as "-001234".
        QCOMPARE(r.reading.has_value(),
                 target == int(ScaleTarget::EntryWindow) || target == int(ScaleTarget::ExitWindow));
    }

    // One set of flags grows from row to row, and each row stores a copy of it as it stands. The
    // order of the assignments is therefore part of the test: moving one changes what the rows
    // below it mean.
    void errorRoute_data()
    {
        QTest::addColumn<ScaleWindows>("windows");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<int>("ms");
        ScaleWindows w;
        QTest::newRow("nothing open") << w << int(ScaleTarget::None) << "" << 0;
        w.C1Dlg = true;
        QTest::newRow("exit window without C1Bool") << w << int(ScaleTarget::None) << "" << 0;
        w.C1Bool = true;
        QTest::newRow("exit window") << w << int(ScaleTarget::ExitWindow) << "Panel50" << 4300;
        w.G1Dlg = true;
        // G1Dlg is now set but EntryDialogOpen is not, so the error stays with the exit window.
        // The next flag is what turns it to the entry window.
        QTest::newRow("entry window without EntryDialogOpen")
            << w << int(ScaleTarget::ExitWindow) << "Panel50" << 4300;
        w.EntryDialogOpen = true;
        QTest::newRow("entry before exit") << w << int(ScaleTarget::EntryWindow) << "Panel19" << 4300;
        w.FormPort = true;
        QTest::newRow("port window first") << w << int(ScaleTarget::PortWindow) << "Label_Hata" << 3000;
    }
    void errorRoute()
    {
        QFETCH(ScaleWindows, windows);
        QFETCH(int, target);
        QFETCH(QString, panel);
        QFETCH(int, ms);
        const ScaleErrorRoute r = ScaleRouting::routeError(windows);
        QCOMPARE(int(r.target), target);
        QCOMPARE(r.panel, panel);
        QCOMPARE(r.durationMs, ms);
    }

    void packets_onlyRightLengthAndWeightsReachTheWindow()
    {
        TestHome home;
        Fixture f(home.path());
        f.windows = entryOpen();
        QVERIFY(f.link->open());
        QSignalSpy packets(f.link.get(), &ScaleLink::packetReceived);
        QSignalSpy readings(f.link.get(), &ScaleLink::readingReceived);
        QSignalSpy routes(f.link.get(), &ScaleLink::packetRouted);

        // The literals are split after \x02 because a hex escape swallows any hex digits that
        // follow it. The frames hold 6, 8 and 7 characters, and the last one, "-001234", is cut
        // after "-00" to be completed by the next call.
        f.channel->receive("\x02"
                           "001234\r\n\x02"
                           "00012340\r\n\x02"
                           "00A1234\r\n\x02-00");
        f.channel->receive("1234\r\n");
        // The two packets are "00A1234" and "-001234". Seven characters are enough for
        // packetReceived, but readingReceived also needs a number, so the first yields no reading
        // and, with the entry window open, no route.
        QCOMPARE(packets.count(), 2); // 6 and 8 characters change nothing
        QCOMPARE(readings.count(), 1);
        const auto reading = readings.at(0).at(0).value<ScaleReading>();
        QCOMPARE(reading.value, -1234.0);
        QCOMPARE(f.link->lastReading(), reading);
        QCOMPARE(routes.count(), 1);
        const auto route = routes.at(0).at(0).value<ScalePacketRoute>();
        QCOMPARE(route.target, ScaleTarget::EntryWindow);
        QCOMPARE(route.text, QStringLiteral("1234"));
        QCOMPARE(route.colour, Qt::darkRed);
    }

    void badInput_neverGivesAReading_data()
    {
        QTest::addColumn<Chunks>("chunks");
        // The stray "12" and the five framed digits make seven together, so a link that merely
        // dropped the start byte would read a false weight of 1200123.
        QTest::newRow("bytes before the start string") << Chunks{"12\x02"
                                                                 "00123\r\n"};
        // Seven digits and a stop string, right in all but the missing start string.
        QTest::newRow("frame without its start") << Chunks{"0012340\r\n"};
        QTest::newRow("too short") << Chunks{"\x02"
                                             "012340\r\n"};
        QTest::newRow("too long") << Chunks{"\x02"
                                            "00012340\r\n"};
        // The length is given because the constructor taking a plain C string would stop at the
        // NUL. It counts 1 start byte, 7 characters and 2 stop bytes, which makes 10.
        QTest::newRow("NUL") << Chunks{QByteArray("\x02"
                                                  "00\0"
                                                  "1234\r\n",
                                                  10)};
        QTest::newRow("control byte") << Chunks{"\x02"
                                                "00\x1b"
                                                "1234\r\n"};
        QTest::newRow("letters") << Chunks{"\x02"
                                           "0012kg \r\n"};
        QTest::newRow("two signs") << Chunks{"\x02"
                                             "--01234\r\n"};
        // The first frame's digits add up to a good "0012340", but its stop string is missing.
        // Everything up to the next CR LF is one packet of 15 characters, start byte included, so
        // the intact second frame is given up with it.
        QTest::newRow("stop string lost, next frame runs in") << Chunks{"\x02"
                                                                        "001",
                                                                        "2340\x02"
                                                                        "0012340\r\n"};
        QByteArray burst;
        // The fixed seed makes the same bytes on each run, so a failure can be repeated.
        QRandomGenerator random(5);
        for (int i = 0; i < 10 * 1024; ++i)
            burst.append(char(random.bounded(256)));
        // Takes out each stop string the random bytes happen to hold, so the burst cannot complete
        // a frame by itself.
        burst.replace("\r\n", "\r.");
        QTest::newRow("10 kB burst") << Chunks{burst};
        QTest::newRow("10 kB burst of digits, framed")
            << Chunks{"\x02" + QByteArray(10 * 1024, '1') + "\r\n"};
    }
    void badInput_neverGivesAReading()
    {
        QFETCH(Chunks, chunks);
        TestHome home;
        Fixture f(home.path());
        // With the entry window open a wrongly accepted weight would also be routed, so the count
        // of routes below means something.
        f.windows = entryOpen();
        QVERIFY(f.link->open());
        QSignalSpy readings(f.link.get(), &ScaleLink::readingReceived);
        QSignalSpy routes(f.link.get(), &ScaleLink::packetRouted);
        for (const QByteArray &chunk : chunks)
            f.channel->receive(chunk);
        QCOMPARE(readings.count(), 0);
        QCOMPARE(routes.count(), 0);
        // The link still frames what comes next.
        f.channel->receive("\r\n\x02"
                           "0012340\r\n");
        // The leading CR LF ends a frame the bad input may have left open. Without it the new
        // start byte could be taken as part of that old frame, as in the row with the lost stop
        // string.
        QCOMPARE(readings.count(), 1);
    }

    void portBak_closesConfiguresAndNeverOpens()
    {
        TestHome home;
        Fixture f(home.path());
        QVERIFY(f.link->open());
        QSignalSpy closed(f.link.get(), &ScaleLink::portClosed);
        // The settings are texts as a form would hold them. The checks below follow them through
        // to the port: "19200" to 19200, "EVEN" to EvenParity and "7 Bit" to Data7.
        PortBakSettings s;
        s.Commport = QStringLiteral("/dev/ttyUSB1");
        s.CommportBand = QStringLiteral("19200");
        s.CommportParity = QStringLiteral("EVEN");
        s.CommportBit = QStringLiteral("7 Bit");
        f.link->PortBak(s);
        QCOMPARE(closed.count(), 1);
        QVERIFY(!f.link->isOpen());
        // While the port is closed the caption is plain text, and the green markup comes with a
        // successful open. U+2066 and U+2069 isolate the port name, so its slashes and digits keep
        // their order inside right-to-left text.
        QCOMPARE(f.link->statusText(), QStringLiteral("Tarti Portu : \u2066/dev/ttyUSB1\u2069"));
        QVERIFY(f.link->open());
        QCOMPARE(f.channel->lastSettings.portName, QStringLiteral("/dev/ttyUSB1"));
        QCOMPARE(f.channel->lastSettings.baudRate, 19200);
        QCOMPARE(f.channel->lastSettings.parity, QSerialPort::EvenParity);
        QCOMPARE(f.channel->lastSettings.dataBits, QSerialPort::Data7);
        QVERIFY(f.channel->lastSettings.dataTerminalReady);
        QVERIFY(!f.channel->lastSettings.requestToSend);
        QCOMPARE(f.link->statusText(),
                 QStringLiteral(
                     "<p align=\"center\"><b><body bgcolor=\"clGreen\">Tarti Portu : \u2066/dev/ttyUSB1\u2069"
                     "</body></b></p>"));
    }

    void deviceGone_logsShowsClosesAndReopensOnRequest()
    {
        TestHome home;
        Fixture f(home.path());
        f.windows = entryOpen();
        // With a translator set, the message for the user is in its language while logLine stays
        // in English. openFailure_reportedWithoutTranslator covers the link without one.
        f.link->setTranslator([&f](const QString &message) {
            return TranslateComPortError(f.log, QStringLiteral("Cport_1"), QStringLiteral("TR"), message);
        });
        QVERIFY(f.link->open());
        QSignalSpy errors(f.link.get(), &ScaleLink::errorOccurred);
        QSignalSpy closed(f.link.get(), &ScaleLink::portClosed);

        f.channel->fail(QSerialPort::ResourceError, QStringLiteral("Input/output error"));
        QCOMPARE(errors.count(), 1);
        const auto e = errors.at(0).at(0).value<ScaleLinkError>();
        // The message is the port name, two blanks and the translated text. The same layout holds
        // for logLine, which puts its own heading in front.
        QCOMPARE(e.message, QStringLiteral("Com1  Port bağlantısı kesildi"));
        // The port's real state, not the system call's text; the translation logged beside it.
        QCOMPARE(e.code, PortError::Removed);
        QCOMPARE(e.logLine, QStringLiteral("Tarti Hatası  Com1  Port Disconnected"));
        QCOMPARE(e.route.target, ScaleTarget::EntryWindow);
        QCOMPARE(e.route.durationMs, 4300);
        QVERIFY(!f.link->isOpen());
        QCOMPARE(closed.count(), 1);
        QVERIFY(f.link->TartiBaglantisiHatasi());
        const QString red = QStringLiteral(
            "<p align=\"center\"><B><BODY BGCOLOR=\"clRed\">Tarti Portu : \u2066Com1\u2069</BODY></b></p>");
        QCOMPARE(f.link->statusText(), red);
        QFile logFile(f.log.currentFilePath());
        QVERIFY(logFile.open(QIODevice::ReadOnly));
        const QString logged = QString::fromUtf8(logFile.readAll());
        QVERIFY(logged.contains(e.logLine));
        // Looks for the second log entry, which pairs the English text with its translation and
        // the name given to the translator.
        QVERIFY(
            logged.contains(QStringLiteral(" Port Disconnected   : [ Cport_1 ] Port bağlantısı kesildi")));

        // The same failure again before the port opened: shown once.
        f.channel->fail(QSerialPort::ResourceError, QStringLiteral("Input/output error"));
        QCOMPARE(errors.count(), 1);
        // The first readAll() left the position at the end, so without going back this would read
        // only what was added since.
        logFile.seek(0);
        QCOMPARE(QString::fromUtf8(logFile.readAll()).count(e.logLine), 1);

        // Opened again on request: the panel stays red until weights arrive, then shows the
        // scale back at work (the failure flag stays until PortBak).
        QVERIFY(f.link->open());
        QCOMPARE(f.link->statusText(), red);
        QSignalSpy readings(f.link.get(), &ScaleLink::readingReceived);
        f.channel->receive("\x02"
                           "0012340\r\n");
        QCOMPARE(readings.count(), 1);
        QVERIFY(f.link->statusText().contains(QLatin1String("clGreen")));
        QVERIFY(f.link->TartiBaglantisiHatasi());

        // Pulled out a second time: shown again.
        f.channel->fail(QSerialPort::ResourceError, QStringLiteral("Input/output error"));
        // The port had been opened since the last report, so the same error counts as new. This is
        // the other half of the rule checked above, where a repeat on a closed port stays silent.
        QCOMPARE(errors.count(), 2);

        f.link->PortBak(PortBakSettings{});
        // PortBak drops the failure flag, so the next open shows green at once instead of waiting
        // for a weight.
        QVERIFY(!f.link->TartiBaglantisiHatasi());
        QVERIFY(f.link->open());
        QVERIFY(f.link->statusText().contains(QLatin1String("clGreen")));
    }

    // `changes` counts the readingCurrentChanged signals, one for each switch between current and
    // not current. In "o r e o r" the reading sets it, the error clears it and the new reading
    // sets it again, which makes 3.
    void readingCurrent_data()
    {
        // Steps: o open, c close, e port error, r reading, b bad packet, t<ms> time passes.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<bool>("current");
        QTest::addColumn<int>("changes");
        QTest::newRow("open, nothing read") << "o" << false << 0;
        // The limit is exclusive: after 2999 ms the reading still counts, after 3000 ms it does
        // not.
        QTest::newRow("fresh reading") << "o r t2999" << true << 1;
        QTest::newRow("three silent seconds") << "o r t3000" << false << 2;
        // Four seconds pass in all, but only two since the second reading. That reading restarts
        // the time without a signal, as the state was already true.
        QTest::newRow("readings keep it current") << "o r t2000 r t2000" << true << 1;
        // A bad packet shows that the line is alive but does not renew the weight: 2000 and 1000
        // ms add up to the limit.
        QTest::newRow("only bad packets") << "o r t2000 b t1000" << false << 2;
        QTest::newRow("port error") << "o r e" << false << 2;
        QTest::newRow("closed") << "o r c" << false << 2;
        QTest::newRow("reopened: old reading does not count") << "o r c o" << false << 2;
        QTest::newRow("reopened after an error, new reading") << "o r e o r" << true << 3;
    }
    void readingCurrent()
    {
        QFETCH(QString, steps);
        QFETCH(bool, current);
        QFETCH(int, changes);
        TestHome home;
        Fixture f(home.path());
        // The link reads this variable through the clock callback, so a step "t2999" moves its
        // time without waiting.
        qint64 now = 1000;
        f.link->setClock([&now] { return now; });
        QSignalSpy changed(f.link.get(), &ScaleLink::readingCurrentChanged);
        // No window is open in these rows, so a reading counts as current even when it was routed
        // nowhere.
        for (const QString &step : steps.split(u' ')) {
            switch (step.at(0).toLatin1()) {
            case 'o':
                f.link->open();
                break;
            case 'c':
                f.link->close();
                break;
            case 'e':
                f.channel->fail(QSerialPort::ResourceError, QStringLiteral("Input/output error"));
                break;
            case 'r':
                f.channel->receive("\x02"
                                   "0012340\r\n");
                break;
            case 'b':
                // Right length, but the letter makes it no weight.
                f.channel->receive("\x02"
                                   "00A2340\r\n");
                break;
            case 't':
                now += step.mid(1).toInt();
                // The loop does not return to the event loop, so no timer can fire and the age is
                // checked by hand.
                f.link->checkReadingCurrent();
                break;
            }
        }
        QCOMPARE(f.link->isReadingCurrent(), current);
        QCOMPARE(changed.count(), changes);
        // last() must not be called on an empty list. When there were signals, the final one has
        // to agree with isReadingCurrent().
        if (changes)
            QCOMPARE(changed.last().at(0).toBool(), current);
    }

    void readingCurrent_runsOutOnItsOwn()
    {
        TestHome home;
        Fixture f(home.path());
        QVERIFY(f.link->open());
        QSignalSpy changed(f.link.get(), &ScaleLink::readingCurrentChanged);
        f.channel->receive("\x02"
                           "0012340\r\n");
        QCOMPARE(changed.count(), 1);
        // Runs on the real clock and the link's own timer. The two extra seconds leave room for a
        // slow machine, and wait() returns as soon as the signal comes.
        QVERIFY(changed.wait(ScaleLink::StaleAfterMs + 2000));
        QCOMPARE(changed.last().at(0).toBool(), false);
    }

    // A reading is current for the window it went to: while the port setup window takes them,
    // the entry window's last weight is no longer the scale's, and it is told so.
    void readingCurrentFor_followsWhereReadingsGo()
    {
        TestHome home;
        Fixture f(home.path());
        f.windows = entryOpen();
        QVERIFY(f.link->open());
        QSignalSpy changed(f.link.get(), &ScaleLink::readingCurrentChanged);
        const auto weigh = [&f] {
            f.channel->receive("\x02"
                               "0012340\r\n");
        };
        weigh();
        QVERIFY(f.link->isReadingCurrentFor(ScaleTarget::EntryWindow));
        QCOMPARE(changed.count(), 1);

        // The entry window stays open beneath the port window, and the link is told nothing. It
        // finds the new flag when the next packet is routed.
        f.windows.FormPort = true;
        weigh();
        QVERIFY(f.link->isReadingCurrent());
        QVERIFY(!f.link->isReadingCurrentFor(ScaleTarget::EntryWindow));
        QVERIFY(f.link->isReadingCurrentFor(ScaleTarget::PortWindow));
        // The signal comes although isReadingCurrent() stayed true, because the target changed. A
        // listener must therefore ask isReadingCurrentFor() for its own window and not rely on a
        // change of the overall state.
        QCOMPARE(changed.count(), 2);
        weigh();
        QCOMPARE(changed.count(), 2); // nothing new to tell

        f.windows.FormPort = false;
        weigh();
        QVERIFY(f.link->isReadingCurrentFor(ScaleTarget::EntryWindow));
        QCOMPARE(changed.count(), 3);
    }

    void portBak_givesAnOpenWeighingWindowItsPortBack_data()
    {
        QTest::addColumn<ScaleWindows>("windows");
        QTest::addColumn<bool>("open");
        ScaleWindows none;
        ScaleWindows entry;
        entry.G1Dlg = entry.EntryDialogOpen = true;
        ScaleWindows exit;
        exit.C1Dlg = exit.C1Bool = true;
        // Derived from the entry row, so FormPort alone makes the difference between reopening and
        // staying closed.
        ScaleWindows port = entry;
        port.FormPort = true;
        QTest::newRow("no window") << none << false;
        QTest::newRow("entry window") << entry << true;
        QTest::newRow("exit window") << exit << true;
        QTest::newRow("port setup window opens it itself") << port << false;
    }
    void portBak_givesAnOpenWeighingWindowItsPortBack()
    {
        QFETCH(ScaleWindows, windows);
        QFETCH(bool, open);
        TestHome home;
        Fixture f(home.path());
        f.windows = windows;
        // Opened first, so a port still open at the end of the entry and exit rows was given back
        // after PortBak closed it.
        QVERIFY(f.link->open());
        f.link->PortBak(PortBakSettings{});
        QCOMPARE(f.link->isOpen(), open);
    }

    void openFailure_reportedWithoutTranslator()
    {
        TestHome home;
        Fixture f(home.path());
        QSignalSpy errors(f.link.get(), &ScaleLink::errorOccurred);
        // Stays set for the rest of the test, so the second open() below fails in the same way.
        f.channel->failOpenWith = QSerialPort::DeviceNotFoundError;
        QVERIFY(!f.link->open());
        QCOMPARE(errors.count(), 1);
        const auto e = errors.at(0).at(0).value<ScaleLinkError>();
        QCOMPARE(e.message, QStringLiteral("Com1  Port not found"));
        // No window is there to show the error, yet the signal is sent and the log line written.
        QCOMPARE(e.route.target, ScaleTarget::None);
        QVERIFY(!f.link->isOpen());
        QVERIFY(f.link->statusText().contains(QLatin1String("clRed")));

        // A window opening the still missing port again is told again, with its log line.
        f.windows = entryOpen();
        QVERIFY(!f.link->open());
        // A failed open() is an explicit request and is reported each time, unlike a repeated
        // error on a port that is already closed.
        QCOMPARE(errors.count(), 2);
        QCOMPARE(errors.at(1).at(0).value<ScaleLinkError>().route.target, ScaleTarget::EntryWindow);
        QFile logFile(f.log.currentFilePath());
        QVERIFY(logFile.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(logFile.readAll()).count(e.logLine), 2);
    }
};

TOVRELT_TEST_MAIN_CORE(TestScaleLink)
#include "test_scalelink.moc"
