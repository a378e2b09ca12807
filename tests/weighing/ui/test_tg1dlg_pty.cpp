#include "entrystation.h"
#include "serialportchannel.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>

// The indicator simulator on a pseudo-terminal pair, through the real serial port and the scale
// link, to the entry window's weight and on into a saved row.
class TestTG1DlgPty : public QObject
{
    Q_OBJECT

    // Starts the indicator simulator on a pseudo-terminal, sending `weights`: `device` is then the
    // port to open. Returns why it could not start (the test is skipped), or nothing.
    static QString startSimulator(QProcess &simulator, const QString &weights, QString &device)
    {
        const QString sim = qEnvironmentVariable("TOVRELT_BIN_DIR") + QStringLiteral("/tovrelt-scalesim");
        if (!QFile::exists(sim))
            return QStringLiteral("tovrelt-scalesim is not built");
        simulator.start(sim, {QStringLiteral("--pty"), QStringLiteral("--start"), QStringLiteral("\\x02"),
                              QStringLiteral("--stop"), QStringLiteral("\\r\\n"), QStringLiteral("--length"),
                              QStringLiteral("7"), QStringLiteral("--weights"), weights,
                              QStringLiteral("--interval"), QStringLiteral("50")});
        if (!simulator.waitForStarted())
            return QStringLiteral("the simulator did not start");
        QDeadlineTimer deadline(5000);
        while (!simulator.canReadLine() && !deadline.hasExpired())
            simulator.waitForReadyRead(100);
        device = QString::fromLocal8Bit(simulator.readLine()).trimmed();
        if (!device.startsWith(QLatin1String("/dev/")))
            return QStringLiteral("no pseudo-terminal: ") + device;
        return {};
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<ScaleReading>();
        qRegisterMetaType<ScaleLinkError>();
    }

    void simulatorWeight_reachesWindowAndSave_pulledDeviceShowsError()
    {
        QProcess simulator;
        QString device;
        if (const QString missing = startSimulator(simulator, QStringLiteral("-40"), device);
            !missing.isEmpty())
            QSKIP(qPrintable(missing));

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

        // The last reading is not the truck now on the bridge: greyed, and a save refused.
        QCOMPARE(control<QLabel>(w, "ilkTart")->text(), LiveWeight::NotCurrentText);
        QTRY_VERIFY(control<QPushButton>(w, "AdvGlowButton1")->isEnabled());
        QCOMPARE(st.saveAnswered(QStringLiteral("34 PTY 2")), LiveWeight::StaleMessage);
        QCOMPARE(st.db.count(QStringLiteral("G1IndexData")), 1);
    }

    // While the port setup window has the readings, the entry window's weight is not the scale's:
    // greyed, and a save refused; when it is closed the readings come back.
    void portSetupHasTheReadings_entryWeightStale()
    {
        QProcess simulator;
        QString device;
        if (const QString missing = startSimulator(simulator, QStringLiteral("30000"), device);
            !missing.isEmpty())
            QSKIP(qPrintable(missing));
        EntryStation st(QStringLiteral("TR"), std::make_unique<SerialPortChannel>());
        st.usePort(device);
        TG1Dlg *w = st.open();
        auto *weight = control<QLabel>(w, "ilkTart");
        QTRY_COMPARE(weight->text(), QStringLiteral("30000"));

        st.portSetupOpen = true;
        QTRY_COMPARE(weight->text(), LiveWeight::NotCurrentText);
        QCOMPARE(weight->palette().color(QPalette::WindowText), QColor(Qt::gray));
        QCOMPARE(st.saveAnswered(QStringLiteral("34 PRT 1")), LiveWeight::StaleMessage);
        QCOMPARE(st.db.count(QStringLiteral("G1IndexData")), 0);

        st.portSetupOpen = false;
        QTRY_COMPARE(weight->text(), QStringLiteral("30000"));
        QTest::mouseClick(control<QPushButton>(w, "AdvGlowButton1"), Qt::LeftButton);
        QCOMPARE(st.db.scalar(QStringLiteral("SELECT Kg FROM G1IndexData")).toDouble(), 30000.0);
        simulator.terminate();
        QVERIFY(simulator.waitForFinished());
    }
};

TOVRELT_TEST_MAIN(TestTG1DlgPty)
#include "test_tg1dlg_pty.moc"
