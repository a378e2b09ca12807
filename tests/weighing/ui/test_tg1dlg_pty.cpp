#include "entrystation.h"
#include "serialportchannel.h"

#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>

// The indicator simulator on a pseudo-terminal pair, through the real serial port and the scale
// link, to the entry window's weight and on into a saved row.
class TestTG1DlgPty : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qRegisterMetaType<ScaleReading>();
        qRegisterMetaType<ScaleLinkError>();
    }

    void simulatorWeight_reachesWindowAndSave_pulledDeviceShowsError()
    {
        const QString sim = qEnvironmentVariable("TOVRELT_BIN_DIR") + QStringLiteral("/tovrelt-scalesim");
        if (!QFile::exists(sim))
            QSKIP("tovrelt-scalesim is not built");
        QProcess simulator;
        simulator.start(sim, {QStringLiteral("--pty"), QStringLiteral("--start"), QStringLiteral("\\x02"),
                              QStringLiteral("--stop"), QStringLiteral("\\r\\n"), QStringLiteral("--length"),
                              QStringLiteral("7"), QStringLiteral("--weights"), QStringLiteral("-40"),
                              QStringLiteral("--interval"), QStringLiteral("50")});
        QVERIFY(simulator.waitForStarted());
        QTRY_VERIFY(simulator.canReadLine());
        const QString device = QString::fromLocal8Bit(simulator.readLine()).trimmed();
        if (!device.startsWith(QLatin1String("/dev/")))
            QSKIP(qPrintable(QStringLiteral("no pseudo-terminal: ") + device));

        EntryStation st(QStringLiteral("TR"), std::make_unique<SerialPortChannel>());
        st.usePort(device);
        TG1Dlg *w = st.open();
        QVERIFY(st.scale->isOpen());
        QTRY_COMPARE(control<QLabel>(w, "ilkTart")->text(), QStringLiteral("40"));
        QCOMPARE(control<QLabel>(w, "ilkTart")->palette().color(QPalette::WindowText), QColor(Qt::darkRed));
        QCOMPARE(w->weight().value, std::optional<double>(-40));

        st.typePlate(QStringLiteral("34 PTY 1"));
        QTest::mouseClick(control<QPushButton>(w, "AdvGlowButton1"), Qt::LeftButton);
        QCOMPARE(st.db
                     .scalar(QStringLiteral("SELECT Kg FROM G1IndexData WHERE Plaka = ?"),
                             {QStringLiteral("34 PTY 1")})
                     .toDouble(),
                 -40.0);

        // Pulling the device away: the error panel, a log line, the port closed, the window alive.
        simulator.terminate();
        QVERIFY(simulator.waitForFinished());
        QTRY_VERIFY(!control<QLabel>(w, "Panel19")->text().isEmpty());
        QVERIFY(control<QTimer>(w, "TimerHata")->isActive());
        QVERIFY(!st.scale->isOpen());
        QVERIFY(!st.db.logText().isEmpty());
        QVERIFY(w->isEnabled());
    }
};

TOVRELT_TEST_MAIN(TestTG1DlgPty)
#include "test_tg1dlg_pty.moc"
