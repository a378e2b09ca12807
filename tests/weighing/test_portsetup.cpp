/*
 * Checks the helpers behind the serial port settings: the list of frame markers, the stored and
 * live form of a marker, the list of ports, and the name and writing of the monitor's text file.
 * The marker rows follow one text along two paths, through storedMarker() and then the framer's
 * marker(), and straight through liveMarker(), which can differ when a text is cut for storage.
 * The saving tests use a temporary home for the normal case and a deliberately filled disk for the
 * failure.
 */
#include "controlcharnames.h"
#include "fulldisk.h"
#include "portsetup.h"
#include "scaleframe.h"
#include "testhome.h"

#include <QFile>
#include <QtTest>

class TestPortSetup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void markerItems_namesThenCharacters()
    {
        const QStringList items = PortSetup::markerItems();
        // One entry for each Latin-1 code, with the index equal to the code. The entries checked
        // up to 32 are names in angle brackets; from 33 on they are the character itself.
        QCOMPARE(items.size(), 256);
        QCOMPARE(items.at(0), QStringLiteral("<NUL>"));
        QCOMPARE(items.at(2), QStringLiteral("<STX>"));
        QCOMPARE(items.at(13), QStringLiteral("<CR>"));
        QCOMPARE(items.at(32), QStringLiteral("<SPC>"));
        QCOMPARE(items.at(33), QStringLiteral("!"));
        QCOMPARE(items.at(255), QString(QChar(0xFF)));
    }

    // What a list text is stored as, and what the framer matches for the stored and the live text.
    void markers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QByteArray>("live");
        QTest::newRow("<STX> item") << "<STX>"
                                    << "<STX>" << QByteArray("\x02") << QByteArray("\x02");
        QTest::newRow("name in lower case") << "<cr>"
                                            << "<CR>" << QByteArray("\r") << QByteArray("\r");
        // The length is given because a QByteArray made from the literal "\0" would be empty.
        QTest::newRow("<NUL>") << "<NUL>"
                               << "<NUL>" << QByteArray(1, '\0') << QByteArray(1, '\0');
        QTest::newRow("<SPC>") << "<SPC>"
                               << "<SPC>" << QByteArray(" ") << QByteArray(" ");
        // Without the closing bracket this is no control character name, so the framer matches the
        // two characters as they stand.
        QTest::newRow("old stored <S keeps its meaning") << "<S"
                                                         << "<S" << QByteArray("<S") << QByteArray("<S");
        QTest::newRow("character item") << "="
                                        << "=" << QByteArray("=") << QByteArray("=");
        // Storage keeps two characters, so the framer would look for "kg" after a reload while the
        // live text still matches all of "kgX".
        QTest::newRow("typed text cut to two") << "kgX"
                                               << "kg" << QByteArray("kg") << QByteArray("kgX");
        // A Latin-1 character becomes the single byte E9, not its two-byte UTF-8 form.
        QTest::newRow("Latin-1 character")
            << QString(QChar(0xE9)) << QString(QChar(0xE9)) << QByteArray("\xE9") << QByteArray("\xE9");
        QTest::newRow("not quite a name") << "<STX"
                                          << "<S" << QByteArray("<S") << QByteArray("<STX");
        QTest::newRow("empty") << ""
                               << "" << QByteArray() << QByteArray();
    }
    void markers()
    {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        QFETCH(QByteArray, frame);
        QFETCH(QByteArray, live);
        QCOMPARE(ControlCharNames::storedMarker(text), stored);
        // The framer gets the expected stored text and not the typed one, since that is what it
        // has to work from once the settings are read back.
        QCOMPARE(ScaleFrame::marker(stored), frame);
        QCOMPARE(PortSetup::liveMarker(text), live);
    }

    void portList_keepsStoredPortSelectable()
    {
        const QStringList available{QStringLiteral("ttyUSB0"), QStringLiteral("ttyS0")};
        // The stored name matches ttyS0 without regard to case, so it adds no third entry. The
        // result is sorted, which puts ttyS0 first although it was given last.
        QCOMPARE(PortSetup::portList(available, QStringLiteral("TTYS0")),
                 (QStringList{QStringLiteral("ttyS0"), QStringLiteral("ttyUSB0")}));
        QCOMPARE(PortSetup::portIndex(PortSetup::portList(available, QStringLiteral("TTYS0")),
                                      QStringLiteral("TTYS0")),
                 0);
        // A stored port that is not available is appended after the sorted ones, so it lands at
        // index 2 and stays selected.
        const QStringList withPty = PortSetup::portList(available, QStringLiteral("/dev/pts/7"));
        QCOMPARE(withPty.last(), QStringLiteral("/dev/pts/7"));
        QCOMPARE(PortSetup::portIndex(withPty, QStringLiteral("/dev/pts/7")), 2);
        // A blank stored name adds no entry.
        QCOMPARE(PortSetup::portList(available, QStringLiteral("  ")).size(), 2);
        QCOMPARE(PortSetup::portIndex(available, QStringLiteral("COM9")), -1);
    }

    void monitorFileName_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("expected"); // null: refused
        QTest::newRow("plain name") << "/t/log"
                                    << "/t/log.txt";
        QTest::newRow("already .txt") << "/t/log.txt"
                                      << "/t/log.txt";
        // The letters "txt" anywhere in the name are enough to keep the extension from being
        // added.
        QTest::newRow("txt anywhere") << "/t/mytxtfile"
                                      << "/t/mytxtfile";
        QTest::newRow("other extension") << "/t/log.csv"
                                         << "/t/log.csv.txt";
        // A null QString marks a refusal, and the test body tells it apart from a text with
        // isNull().
        QTest::newRow("blank") << "   " << QString();
        QTest::newRow("empty") << "" << QString();
    }
    void monitorFileName()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, expected);
        const std::optional<QString> got = PortSetup::monitorFileName(chosen);
        QCOMPARE(got.has_value(), !expected.isNull());
        // An empty optional that gets this far was an expected refusal, because the comparison
        // above leaves the test on a mismatch; it must not be dereferenced.
        if (got)
            QCOMPARE(*got, expected);
    }

    void saveMonitor_writesLinesAsUtf8()
    {
        TestHome home;
        const QString path = home.file(QStringLiteral("monitor.txt"));
        QVERIFY(PortSetup::saveMonitor(path, {QStringLiteral("0012340"), QStringLiteral("ağırlık")}));
        // Each line ends in CR LF, the last one too, and the Turkish letters are compared as UTF-8
        // bytes.
        QCOMPARE(home.read(QStringLiteral("monitor.txt")), QByteArray("0012340\r\nağırlık\r\n"));
        // A missing folder is not created on the way: the save reports failure, even with no lines
        // to write.
        QVERIFY(!PortSetup::saveMonitor(home.file(QStringLiteral("no/such/folder/x.txt")), {}));
    }

    // A full disk is a failure with its reason, whether the lines fit the write buffer or not,
    // and leaves no cut-off file behind.
    void saveMonitor_fullDiskIsAFailure_data()
    {
        QTest::addColumn<int>("lines");
        // Each line is seven digits plus CR LF, 9 bytes, so this row writes 27 bytes and the next
        // one 180000. A small amount may meet the full disk only when the buffer is flushed.
        QTest::newRow("a few lines") << 3;
        QTest::newRow("a long monitor") << 20000;
    }

    void saveMonitor_fullDiskIsAFailure()
    {
        QFETCH(int, lines);
        TmpfsFolder disk;
        if (!disk.isValid())
            QSKIP(qPrintable(disk.whyNot()));
        // The disk has to be full before the save starts, so that the save itself runs out of
        // room.
        disk.fill();
        const QString path = disk.file(QStringLiteral("log.txt"));
        QString error;
        QVERIFY(!PortSetup::saveMonitor(path, QStringList(lines, QStringLiteral("0012340")), &error));
        // The message must give the reason, Turkish for no space left on the disk, and also the
        // path that could not be written.
        QVERIFY2(error.contains(QStringLiteral("Diskte yer kalmadı")) && error.contains(path),
                 qPrintable(error));
        QVERIFY(!QFile::exists(path));
    }
};

TOVRELT_TEST_MAIN_CORE(TestPortSetup)
#include "test_portsetup.moc"
