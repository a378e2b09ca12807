/*
 * Runs RfidServer against real TCP sockets on the loopback address, and RfidLink against a fake
 * serial channel. Each test gets its own home directory, log and server from init(). What a reader
 * sends reaches the server only when events are processed, so the tests wait with qWaitFor or QTRY
 * macros for something visible: a log line in Memo4, the tag in myLabel_Id or the count of
 * clients. From there they check how tags are shown, which connection gives way when all places
 * are taken, that the lists stay bounded, and which reader the settings start.
 */
#include "errorlog.h"
#include "fakebytechannel.h"
#include "rfidlink.h"
#include "rfidserver.h"
#include "testhome.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <memory>
#include <vector>

namespace {

// Writes bytes 0 to 5 without asking for the length, so n must be at least 6.
QByteArray frame(int n, char command, char marker = 'E')
{
    QByteArray bytes(n, '\0');
    for (int i = 0; i < n; ++i)
        bytes[i] = static_cast<char>(i);
    bytes[0] = 'C';
    bytes[1] = 'T';
    bytes[3] = command;
    bytes[5] = marker;
    return bytes;
}

QString tagFrom(int first)
{
    QStringList parts;
    for (int i = first; i < first + 12; ++i)
        parts << QStringLiteral("%1").arg(i, 2, 16, QChar(u'0')).toUpper();
    return parts.join(u' ');
}

// A reader connected to the server over loopback, once the server has taken it.
std::unique_ptr<QTcpSocket> connectReader(const RfidServer &server)
{
    // Taken before connecting, so that the wait below sees the count rise even if the server is
    // quick.
    const int before = server.RfidClientCount();
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, server.serverPort());
    // This says no more than that the TCP connection stands; the server may not have picked it up
    // yet, hence the second wait.
    if (!socket->waitForConnected(5000))
        return nullptr;
    // With every place taken the newcomer replaces another connection and the count doesn't rise.
    // Waiting for that would run into the timeout, so the caller has to wait for some other sign.
    if (before < RfidServer::MaxReaders &&
        !QTest::qWaitFor([&] { return server.RfidClientCount() > before; }, 5000))
        return nullptr;
    return socket;
}

} // namespace

class TestRfidServer : public QObject
{
    Q_OBJECT

private:
    // The server holds a plain pointer to the log, and the log is made with the path of the home.
    // Declared in this order, they are also destroyed the right way round: server, log, home.
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<ErrorLog> m_log;
    std::unique_ptr<RfidServer> m_server;

    // Sends one frame and waits until the server has logged its read.
    bool send(QTcpSocket &reader, const QByteArray &bytes)
    {
        // The wait looks for a longer log, so it needs one still below MaxLines; a full log keeps
        // its size. It also ends at any other line, so it fits just where nothing else is logged
        // meanwhile.
        const qsizetype before = m_server->Memo4().size();
        reader.write(bytes);
        reader.flush();
        return QTest::qWaitFor([&] { return m_server->Memo4().size() > before; }, 5000);
    }

private Q_SLOTS:
    void init()
    {
        m_home = std::make_unique<TestHome>();
        m_log = std::make_unique<ErrorLog>(m_home->path(), QStringLiteral("Tovrelt3"));
        m_server = std::make_unique<RfidServer>(m_log.get());
        // Port 0 lets the system choose a free port, so the test can't collide with a running
        // server; serverPort() gives the number.
        QVERIFY(m_server->listen(0));
    }
    void cleanup()
    {
        // The server goes first, while the log it points to still exists.
        m_server.reset();
        m_log.reset();
        m_home.reset();
    }

    void listen_logsPortAndShowsGreenPanel()
    {
        // Compares the whole list, so listening must log this one line and nothing more.
        QCOMPARE(m_server->Memo4(),
                 QStringList{QStringLiteral("DINLEMEDE  port : ") + QString::number(m_server->serverPort())});
        QCOMPARE(m_server->statusText(),
                 QStringLiteral("<p><BODY BGCOLOR=\"clGreen\">RFID Connection</BODY></p>"));

        // A port that is taken is reported, not thrown.
        RfidServer other(m_log.get());
        QString error;
        QVERIFY(!other.listen(m_server->serverPort(), {}, &error));
        QVERIFY(!error.isEmpty());
    }

    void frames_showTagsOnePerRead()
    {
        auto reader = connectReader(*m_server);
        QVERIFY(reader);
        QSignalSpy shown(m_server.get(), &RfidServer::tagShown);

        QVERIFY(send(*reader, frame(20, 0x10, 'x')));
        QCOMPARE(m_server->myLabel_Id(), QStringLiteral("TAG: ") + tagFrom(7));
        // 43 54 is "CT", 10 the command and 78 the "x" at byte 5; the other bytes are their own
        // index.
        QVERIFY(
            m_server->Memo4().contains(QStringLiteral("HEX : 43 54 02 10 04 78 06 07 08 09 0A 0B 0C 0D 0E 0F "
                                                      "10 11 12 13")));
        QVERIFY(send(*reader, frame(20, 0x10, 'x')));
        QCOMPARE(m_server->Memo10(), QStringList{tagFrom(7)}); // the same tag once

        QVERIFY(send(*reader, frame(44, 0x12)));
        // The frame holds two tags, shown one after the other, and the label keeps the last.
        QCOMPARE(m_server->myLabel_Id(), QStringLiteral("TAG: ") + tagFrom(30)); // ends with the second
        // The newest is on top: tag 8 went in above 7, then 30 above 8.
        QCOMPARE(m_server->Memo10(), (QStringList{tagFrom(30), tagFrom(8), tagFrom(7)}));
        QVERIFY(m_server->Memo4().contains(QStringLiteral("Active Mod (18)")));

        QVERIFY(send(*reader, frame(45, 0x12))); // logged, no tag
        QCOMPARE(m_server->Memo4().last(), QStringLiteral("Active Mod (18)"));
        QCOMPARE(m_server->myLabel_Id(), QStringLiteral("TAG: ") + tagFrom(30));

        QVERIFY(send(*reader, frame(64, 0x1C)));
        QCOMPARE(m_server->myLabel_Id(), QStringLiteral("TAG: ") + tagFrom(50));
        // One for each 0x10 frame, two for the 44 bytes, none for the 45 and two for the 64: 1 + 1
        // + 2 + 0 + 2. The repeated tag is signalled again although Memo10 lists it once.
        QCOMPARE(shown.count(), 6);
        QVERIFY(m_server->ListBoxList().isEmpty());
    }

    void listFrame_fillsListAndEmptiesPanelLater()
    {
        // Shortened so that the test needn't wait for the normal interval.
        m_server->TimerR4->setInterval(50);
        auto reader = connectReader(*m_server);
        QVERIFY(reader);
        QVERIFY(send(*reader, frame(21, 0x11, 'x')));
        QVERIFY(send(*reader, frame(21, 0x11, 'x')));
        // Sent twice, listed once. A 0x11 tag goes to this list and leaves the label alone.
        QCOMPARE(m_server->ListBoxList(), QStringList{tagFrom(8)});
        QVERIFY(m_server->myLabel_Id().isEmpty());
        // The panel text is still there right after the read and goes when the timer has fired.
        QVERIFY(!m_server->statusText().isEmpty());
        QTRY_VERIFY(m_server->statusText().isEmpty());
    }

    void severalReaders_countAndAddresses()
    {
        auto a = connectReader(*m_server);
        auto b = connectReader(*m_server);
        auto c = connectReader(*m_server);
        QVERIFY(a && b && c);
        QTRY_COMPARE(m_server->RfidClientCount(), 3);
        QCOMPARE(m_server->Memo12(), QStringList{QStringLiteral("127.0.0.1")}); // one line per address
        QCOMPARE(m_server->Memo4().filter(QStringLiteral("   BAĞLANDI")).size(), 1);
        QVERIFY(m_server->Memo4().at(1).startsWith(QStringLiteral("Active Kullanıcı Sayısı :1     ")));
        QVERIFY(m_server->Memo4().at(1).endsWith(QStringLiteral("  Giriş Yaptı")));

        // Each reader is read on its own.
        QVERIFY(send(*b, frame(20, 0x10, 'x')));
        QCOMPARE(m_server->myLabel_Id(), QStringLiteral("TAG: ") + tagFrom(7));

        a->disconnectFromHost();
        QTRY_COMPARE(m_server->RfidClientCount(), 2);
        QCOMPARE(m_server->Memo4().last(), QStringLiteral("127.0.0.1  BIRI  AYRILDI"));
        // The address stays listed until its last connection is gone, so one of three leaving
        // doesn't remove it.
        QCOMPARE(m_server->Memo12(), QStringList{QStringLiteral("127.0.0.1")}); // still connected
        // One connection is cut off and the other closed in order; both have to lower the count.
        b->abort();
        c->disconnectFromHost();
        QTRY_COMPARE(m_server->RfidClientCount(), 0);
        QVERIFY(m_server->Memo12().isEmpty());
    }

    // Connections that send nothing valid cannot keep a reader out: with every place taken, a new
    // connection takes the place of the one longest without a valid frame, never-valid ones first.
    void holdersGiveWayToReaders()
    {
        std::vector<std::unique_ptr<QTcpSocket>> holders;
        for (int i = 0; i < RfidServer::MaxReaders; ++i) {
            holders.push_back(connectReader(*m_server));
            QVERIFY(holders.back());
        }
        QTRY_COMPARE(m_server->RfidClientCount(), RfidServer::MaxReaders);
        // The oldest holder sends a byte that is logged but is no valid frame. It must still be
        // the first to give way, which is checked below.
        QVERIFY(send(*holders.front(), "C")); // a byte now and then is no frame

        // Waited for by its tag: the server's log also notes the connection that gave way.
        const auto sendTag = [](QTcpSocket &reader, const QByteArray &bytes) {
            reader.write(bytes);
            reader.flush();
        };
        auto reader = connectReader(*m_server);
        QVERIFY(reader);
        sendTag(*reader, frame(20, 0x10, 'x'));
        QTRY_COMPARE(m_server->myLabel_Id(), QStringLiteral("TAG: ") + tagFrom(7));
        // The count is unchanged: the newcomer took a place and none was added.
        QCOMPARE(m_server->RfidClientCount(), RfidServer::MaxReaders);
        QTRY_COMPARE(holders.front()->state(), QAbstractSocket::UnconnectedState); // the oldest holder

        // A second reader, then holders that come back again and again: the readers, silent now,
        // keep their places.
        auto second = connectReader(*m_server);
        QVERIFY(second);
        sendTag(*second, frame(44, 0x12));
        QTRY_COMPARE(m_server->myLabel_Id(), QStringLiteral("TAG: ") + tagFrom(30));
        // Three times as many newcomers as there are places, so the holders push each other out
        // over and over. If age alone counted, both readers would be gone after one round.
        for (int i = 0; i < 3 * RfidServer::MaxReaders; ++i) {
            holders.push_back(connectReader(*m_server));
            QVERIFY(holders.back());
        }
        // Two of the places belong to the readers, which leaves MaxReaders - 2 for holders. The
        // sockets learn of their end one by one, so the number is waited for.
        QTRY_COMPARE(
            std::count_if(holders.begin(), holders.end(),
                          [](const auto &h) { return h->state() == QAbstractSocket::ConnectedState; }),
            qsizetype(RfidServer::MaxReaders - 2));
        QCOMPARE(reader->state(), QAbstractSocket::ConnectedState);
        QCOMPARE(second->state(), QAbstractSocket::ConnectedState);
        // This also makes the reader the more recent of the two: its last valid frame is now later
        // than that of the second, which decides who gives way at the end.
        sendTag(*reader, frame(64, 0x1C));
        QTRY_COMPARE(m_server->myLabel_Id(), QStringLiteral("TAG: ") + tagFrom(50));

        // With only readers left, the one silent longest gives way.
        for (auto &h : holders)
            h->abort();
        QTRY_COMPARE(m_server->RfidClientCount(), 2);
        std::vector<std::unique_ptr<QTcpSocket>> readers;
        // Fills the places again, this time with connections that each send a valid frame, so no
        // never-valid one is left to go first.
        for (int i = 0; i < RfidServer::MaxReaders - 2; ++i) {
            readers.push_back(connectReader(*m_server));
            QVERIFY(readers.back());
            QVERIFY(send(*readers.back(), frame(20, 0x10, 'x')));
        }
        auto late = connectReader(*m_server);
        QVERIFY(late);
        // The last frame of the second is older than all others, so its place goes to the late
        // one.
        QTRY_COMPARE(second->state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(reader->state(), QAbstractSocket::ConnectedState);
    }

    void floodAndChurn_keepListsBounded()
    {
        // Garbage in big writes: every read is at most MaxReadSize bytes, the log stays bounded.
        auto flooder = connectReader(*m_server);
        QVERIFY(flooder);
        // Nothing but "C", so no read can begin with "CT". Eight writes make 512 KiB.
        const QByteArray junk(64 * 1024, 'C');
        for (int i = 0; i < 8; ++i)
            flooder->write(junk);
        QVERIFY(flooder->waitForBytesWritten(5000));
        QTRY_VERIFY(m_server->Memo4().size() == RfidServer::MaxLines);
        QTRY_VERIFY_WITH_TIMEOUT(flooder->bytesToWrite() == 0, 10000);
        for (const QString &line : m_server->Memo4())
            QVERIFY(line.size() <= 6 + 3 * RfidServer::MaxReadSize);
        // "HEX : " has 6 characters and each byte takes at most 3, two digits and a blank. A read
        // of 20 bytes gives 6 + 59 = 65, within 66.
        flooder->abort();
        QTRY_COMPARE(m_server->RfidClientCount(), 0);

        // A reader that connects and vanishes a thousand times (in groups as many as the server takes).
        for (int round = 0; round < 1000 / RfidServer::MaxReaders; ++round) {
            std::vector<std::unique_ptr<QTcpSocket>> readers;
            for (int i = 0; i < RfidServer::MaxReaders; ++i) {
                readers.push_back(std::make_unique<QTcpSocket>());
                // Connects without connectReader, so that the whole group can be waited for at
                // once.
                readers.back()->connectToHost(QHostAddress::LocalHost, m_server->serverPort());
                QVERIFY(readers.back()->waitForConnected(5000));
            }
            // All have to be taken in before they are aborted; otherwise some might vanish before
            // the server ever counted them.
            QTRY_COMPARE(m_server->RfidClientCount(), RfidServer::MaxReaders);
            for (auto &reader : readers)
                reader->abort();
            QTRY_COMPARE(m_server->RfidClientCount(), 0);
        }
        QTRY_COMPARE(m_server->RfidClientCount(), 0);
        // Every round logs more, yet the list stays exactly at its limit: old lines make room for
        // new ones.
        QCOMPARE(m_server->Memo4().size(), RfidServer::MaxLines);
        QVERIFY(m_server->Memo12().isEmpty());
        QVERIFY(m_server->isListening());
    }

    void stop_dropsReaders()
    {
        auto reader = connectReader(*m_server);
        QVERIFY(reader);
        QTRY_COMPARE(m_server->RfidClientCount(), 1);
        m_server->stop();
        QVERIFY(!m_server->isListening());
        // The server's count is 0 as soon as stop() returns; the reader's socket notices a little
        // later and is waited for.
        QCOMPARE(m_server->RfidClientCount(), 0);
        QTRY_COMPARE(reader->state(), QAbstractSocket::UnconnectedState);
    }

    // PortBak: nothing without RFID_Var; the server with RFID_NetVar; else the serial port at
    // 9600 8N1 without modem lines, whose packets end at "g" or after 12 bytes.
    void link_startsTheConfiguredReader()
    {
        auto owned = std::make_unique<FakeByteChannel>();
        // The link takes over the channel, and this pointer stays for looking into it. It is valid
        // as long as the link lives.
        FakeByteChannel *serial = owned.get();
        RfidLink link(std::move(owned), m_log.get());

        // The first two values are RFID_Var and RFID_NetVar, then come the TCP port, the serial
        // port and the listening address. Having nothing to start counts as success.
        QVERIFY(link.PortBak({false, true, 0, QStringLiteral("Com5"), {}}));
        QVERIFY(!link.server().isListening());
        QVERIFY(!serial->isOpen());

        QVERIFY(link.PortBak({true, true, 0, QStringLiteral("Com5"), {}}));
        QVERIFY(link.server().isListening());
        QVERIFY(!serial->isOpen());
        QString error;
        // The fixture's server already holds this port, so listening has to fail with a message.
        QVERIFY(!link.PortBak({true, true, m_server->serverPort(), QStringLiteral("Com5"), {}}, &error));
        QVERIFY(!error.isEmpty());

        // The listening address: every address by default, or the one the settings name.
        QVERIFY(link.PortBak({true, true, 0, QStringLiteral("Com5"), {}}));
        QCOMPARE(link.server().serverAddress(), QHostAddress(QHostAddress::Any));
        // Blanks around the address are ignored. The reader below shows that the server can be
        // reached there.
        QVERIFY(link.PortBak({true, true, 0, QStringLiteral("Com5"), QStringLiteral(" 127.0.0.1 ")}));
        QCOMPARE(link.server().serverAddress(), QHostAddress(QHostAddress::LocalHost));
        QVERIFY(connectReader(link.server()));
        // 300 is no valid part of an IPv4 address. The call must fail without falling back to
        // every address, and the server from the call before must not go on listening.
        QVERIFY(!link.PortBak({true, true, 0, QStringLiteral("Com5"), QStringLiteral("300.1.2.3")}, &error));
        QVERIFY(error.contains(QStringLiteral("300.1.2.3")));
        QVERIFY(!link.server().isListening());

        // Changing to the serial reader stops the server; the two do not run side by side.
        QVERIFY(link.PortBak({true, false, 0, QStringLiteral("com5"), {}}));
        QVERIFY(!link.server().isListening());
        QVERIFY(serial->isOpen());
        QCOMPARE(serial->lastSettings.portName, QStringLiteral("/dev/ttyS4"));
        QCOMPARE(serial->lastSettings.baudRate, 9600);
        QCOMPARE(serial->lastSettings.dataBits, QSerialPort::Data8);
        QCOMPARE(serial->lastSettings.parity, QSerialPort::NoParity);
        QCOMPARE(serial->lastSettings.stopBits, QSerialPort::OneStop);
        // The scale's port has this line switched on; the RFID reader wants both off.
        QVERIFY(!serial->lastSettings.dataTerminalReady);
        QVERIFY(!serial->lastSettings.requestToSend);

        QSignalSpy packets(&link, &RfidLink::serialPacket);
        // "12g" ends at its "g", which stays in the packet. The next twelve bytes, "345678901234",
        // are full without one, and the last "5" waits for more.
        serial->receive("12g3456789012345");
        QCOMPARE(packets.count(), 2);
        QCOMPARE(packets.at(0).at(0).toByteArray(), QByteArray("12g"));
        QCOMPARE(packets.at(1).at(0).toByteArray(), QByteArray("345678901234"));

        // Makes the next open fail; the error has to name the device that was asked for.
        serial->failOpenWith = QSerialPort::DeviceNotFoundError;
        QVERIFY(!link.PortBak({true, false, 0, QStringLiteral("/dev/none"), {}}, &error));
        QVERIFY(error.contains(QStringLiteral("/dev/none")));
        link.stop();
        QVERIFY(!serial->isOpen());
    }
};

TOVRELT_TEST_MAIN_CORE(TestRfidServer)
#include "test_rfidserver.moc"
