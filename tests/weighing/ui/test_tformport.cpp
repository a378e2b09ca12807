/*
 * Drives the port window through its own widgets and checks what comes out at the other side: the
 * scale link, the settings file, the monitor text and the hooks. A test builds a PortStation,
 * calls its open(), which stores the port settings and only then creates the window, and
 * afterwards reads the values the hooks recorded. The first test sends real bytes through a
 * pseudo-terminal; the others leave the channel argument empty and steer the station's own channel
 * instead. The ui may be touched only after open(), because there is no window before it.
 */
#include "fulldisk.h"
#include "inifile.h"
#include "ptypair.h"
#include "recordingopener.h"
#include "serialportchannel.h"
#include "shellopener.h"
#include "stationsettings.h"
#include "textisolation.h"
#include "tformport.h"
#include "ui_tformport.h"
#include "weighingstation.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The port window on a scale link over one end of a socat pair; the test plays the indicator on
// the other end. The entry window counts as open too, to show that it gets nothing.
struct PortStation
{
    explicit PortStation(const QString &dil, std::unique_ptr<IByteChannel> channel = {})
        : st(dil, std::move(channel), [](bool portWindow) {
              ScaleWindows w;
              w.FormPort = portWindow;
              w.G1Dlg = true;
              w.EntryDialogOpen = true;
              return w;
          })
    {}

    // Stores the settings first and creates the window second, so that the window starts from
    // them. The hooks capture `this`, so a PortStation must not be copied or moved while its
    // window lives.
    TFormPort *open(const QString &port)
    {
        StationSettings &s = st.db.settings;
        s.scalePort.Commport = port;
        s.scalePort.Seri_Bas = QStringLiteral("<STX>");
        s.scalePort.Seri_Son = QStringLiteral("<CR>");
        // Seven characters make a packet: "0012340" passes and "12345" does not.
        s.scalePort.GeriSayim = 7;
        s.scalePort.Seri_E1 = true;
        PortWindowHooks hooks;
        // Keyed by panel, so a later image for the same panel replaces the earlier one.
        hooks.setPanelImage = [this](int panel, int image) { images.insert(panel, image); };
        hooks.setPortMenuCaption = [this](const QString &text) { menuCaption = text; };
        hooks.PortBak = [this] { ++portBakRuns; };
        // Offers ttyS0 alone, so a stored port such as /dev/pts/99 is missing from the list and
        // must be kept all the same.
        hooks.availablePorts = [] { return QStringList{QStringLiteral("ttyS0")}; };
        // Reads chosenFile at the moment of the call, so a test sets the answer before it clicks.
        hooks.chooseSaveFile = [this](const QString &folder, const QString &filter) {
            dialogFolder = folder;
            dialogFilter = filter;
            return chosenFile;
        };
        hooks.opener = &opener;
        hooks.showMessage = [this](const QString &text) { messages << text; };
        hooks.weighingWindowOpen = [] { return false; };
        st.window = new TFormPort(*st.ctx, std::move(hooks));
        st.window->show();
        return st.window;
    }

    WeighingStation<TFormPort> st;
    QHash<int, int> images;
    QString menuCaption;
    int portBakRuns = 0;
    // Null until a test sets it, which stands for a cancelled dialog.
    QString chosenFile;
    QString dialogFolder;
    QString dialogFilter;
    QStringList messages;
    RecordingOpener opener;
};

} // namespace

// Each test that needs a window builds its own PortStation, so no settings or recorded values pass
// from one test to the next.
class TestTFormPort : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The signal spy keeps arguments as QVariant, which needs these types known to the
        // meta-object system.
        qRegisterMetaType<ScalePacketRoute>();
        qRegisterMetaType<ScaleLinkError>();
    }

    // Over the real serial port: the stored port opens (not the list's choice), the monitor shows
    // packets of the right length framed by the stored "<STX>" and "<CR>", the terminal the raw
    // bytes, a new length counts at once, and no packet is routed to the open entry window.
    void pty_monitorShowsPackets_weighingWindowsGetNothing()
    {
        // Declared before the station, so it is destroyed after it: the port is let go before the
        // pair ends.
        PtyPair pty;
        if (!pty.start())
            QSKIP(qPrintable(pty.errorString()));
        PortStation ps(QStringLiteral("TR"), std::make_unique<SerialPortChannel>());
        TFormPort *w = ps.open(pty.first());
        Ui::TFormPort &ui = w->ui();
        // Attached before the port opens, so that the routing of the first packet is recorded too.
        QSignalSpy routes(ps.st.scale.get(), &ScaleLink::packetRouted);

        QCOMPARE(ui.ComComboBox1->currentText(), pty.first());
        // Picks another port without saving; panel 12 then shows which one was really opened.
        ui.ComComboBox1->setCurrentIndex(ui.ComComboBox1->findText(QStringLiteral("ttyS0")));
        QTest::mouseClick(ui.AdvGlowButton6, Qt::LeftButton);
        QVERIFY(ps.st.scale->isOpen());
        QCOMPARE(ps.st.panels.value(12), IsolateLeftToRight(pty.first())); // the path in its own order
        QCOMPARE(ps.images.value(13), 33);
        QCOMPARE(ui.AdvGlowButton6->text(), ps.st.session.dil(132));

        QFile indicator(pty.second());
        // Unbuffered, so each write reaches the pseudo-terminal without a flush.
        QVERIFY(indicator.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        // The literals are split after "\x02" because a hex escape swallows the hex digits that
        // follow it. The packets hold 7, 5 and 7 characters, so the middle one is left out of the
        // monitor.
        indicator.write("\x02"
                        "0012340\r\n"
                        "\x02"
                        "12345\r\n"
                        "\x02"
                        "0056780\r\n");
        QTRY_COMPARE(ui.Memo1->toPlainText(), QStringLiteral("0012340\n0056780"));
        // The short packet in the terminal proves that it arrived and was dropped for its length,
        // not lost on the way.
        QTRY_VERIFY(ui.ComTerminal1->toPlainText().contains(QStringLiteral("12345")));

        ui.SpinEdit1->setValue(5); // before any save
        QCOMPARE(ps.st.db.settings.scalePort.GeriSayim, 5);
        indicator.write("\x02"
                        "12345\r\n"
                        "\x02"
                        "0012340\r\n");
        // With length 5 the roles are swapped: "12345" is added, and the lines shown earlier stay.
        QTRY_COMPARE(ui.Memo1->toPlainText(), QStringLiteral("0012340\n0056780\n12345"));

        // Without this check the loop would pass even if no packet had been routed.
        QVERIFY(!routes.isEmpty());
        for (const QList<QVariant> &args : std::as_const(routes))
            QCOMPARE(args.at(0).value<ScalePacketRoute>().target, ScaleTarget::PortWindow);

        QTest::mouseClick(ui.AdvGlowButton6, Qt::LeftButton);
        QVERIFY(!ps.st.scale->isOpen());
        QCOMPARE(ui.AdvGlowButton6->text(), ps.st.session.dil(113));
        QTest::mouseClick(ui.AdvGlowButton8, Qt::LeftButton);
        QVERIFY(ui.Memo1->toPlainText().isEmpty());
    }

    // Changes the widgets, saves, and loads the settings again from the file, so the values
    // compared are those written and not those in memory.
    void save_writesSettingsKeys()
    {
        PortStation ps(QStringLiteral("TR"));
        TFormPort *w = ps.open(QStringLiteral("/dev/pts/99"));
        Ui::TFormPort &ui = w->ui();
        // Calls the timer's handler directly instead of waiting for it.
        w->Timer1Timer();
        QCOMPARE(ui.AdvOfficeComboBox1->currentText(), QStringLiteral("9600"));
        ui.AdvOfficeComboBox1->setCurrentText(QStringLiteral("19200"));
        ui.AdvOfficeComboBox2->setCurrentText(QStringLiteral("EVEN"));
        ui.AdvOfficeComboBox3->setCurrentText(QStringLiteral("7 Bit"));
        ui.ComboBox_Bas->setCurrentIndex(2);                 // <STX>
        ui.ComboBox_Son->setEditText(QStringLiteral("kgX")); // typed
        // 300 must end as 255, not as 44, which is what a byte would hold after wrapping round
        // (300 - 256).
        ui.SpinEdit1->setValue(300);                         // kept within a byte
        ui.RadioButton7->setChecked(true);
        // Opens the channel so that the save has something to close; otherwise the check for a
        // closed port would prove nothing.
        ps.st.channel->open({});
        QTest::mouseClick(ui.AdvGlowButton2, Qt::LeftButton);

        QVERIFY(!ps.st.scale->isOpen());
        QCOMPARE(ps.menuCaption, QStringLiteral("/dev/pts/99"));
        const StationSettings saved = loadStationSettings(ps.st.db.ini, ps.st.secrets);
        QCOMPARE(saved.scalePort.Commport, QStringLiteral("/dev/pts/99"));
        QCOMPARE(saved.scalePort.CommportBand, QStringLiteral("19200"));
        QCOMPARE(saved.scalePort.CommportParity, QStringLiteral("EVEN"));
        QCOMPARE(saved.scalePort.CommportBit, QStringLiteral("7 Bit"));
        QCOMPARE(saved.scalePort.Seri_Bas, QStringLiteral("<STX>"));
        // Two characters are kept of the three typed: "kgX" becomes "kg".
        QCOMPARE(saved.scalePort.Seri_Son, QStringLiteral("kg"));
        QCOMPARE(int(saved.scalePort.GeriSayim), 255);
        QVERIFY(saved.scalePort.Seri_E1);
        const QByteArray file = ps.st.db.home.read(QStringLiteral("Tovrelt3.ini"));
        QVERIFY(file.contains("V1=<STX>"));
        // The file holds the readable "<STX>", while the framer gets the byte it stands for.
        QCOMPARE(ps.st.scale->frame().Seri_Bas, QByteArray("\x02"));
        QCOMPARE(ps.st.scale->frame().Seri_Son, QByteArray("kg"));

        // "HAYIR" empties both strings, in the lists and in the framer.
        QTest::mouseClick(ui.RadioButton8, Qt::LeftButton, {}, QPoint(6, ui.RadioButton8->height() / 2));
        // The click is aimed near the left edge, at the round indicator, since the middle of a
        // wide radio button need not react. A real click also emits clicked(), which setChecked()
        // does not.
        QVERIFY(ui.RadioButton8->isChecked());
        QVERIFY(ui.ComboBox_Bas->currentText().isEmpty());
        QVERIFY(ui.ComboBox_Son->currentText().isEmpty());
        // Nothing is saved in between, so the framer follows the radio button at once.
        QVERIFY(ps.st.scale->frame().Seri_Bas.isEmpty());
        QVERIFY(ps.st.scale->frame().Seri_Son.isEmpty());

        // Closing reconfigures the port through PortBak.
        w->close();
        // The count starts at 0, so a total of 1 also shows that the save itself did not run
        // PortBak.
        QCOMPARE(ps.portBakRuns, 1);
    }

    void save_failedWriteIsReported()
    {
        PortStation ps(QStringLiteral("TR"));
        TFormPort *w = ps.open(QStringLiteral("ttyS0"));
        // A folder where the settings file should be: no write can succeed, whoever runs the test.
        const QString ini = ps.st.db.home.file(QStringLiteral("Tovrelt3.ini"));
        // The file has to go first, because mkpath() cannot make a folder where a file stands.
        QFile::remove(ini);
        QVERIFY(QDir().mkpath(ini));
        QTest::mouseClick(w->ui().AdvGlowButton2, Qt::LeftButton);
        // Checked before last(), which must not be called on an empty list.
        QVERIFY(!ps.st.notifier.notices.isEmpty());
        QCOMPARE(ps.st.notifier.notices.last().kind, NoticeKind::Error);
        QCOMPARE(ps.st.notifier.notices.last().message, QStringLiteral("Ayar dosyası yazılamadı"));
    }

    // Takes the save dialog through its answers in turn: a name, a blank name, a cancel, and a
    // name on a full disk.
    void monitorSave_namesFileAndOpensIt()
    {
        PortStation ps(QStringLiteral("TR"));
        TFormPort *w = ps.open(QStringLiteral("ttyS0"));
        Ui::TFormPort &ui = w->ui();
        ui.Memo1->setPlainText(QStringLiteral("0012340\n0056780"));

        ps.chosenFile = ps.st.db.home.file(QStringLiteral("log"));
        QTest::mouseClick(ui.AdvGlowButton7, Qt::LeftButton);
        QCOMPARE(ps.dialogFolder, ps.st.db.home.file(QStringLiteral("Temp")));
        QCOMPARE(ps.dialogFilter, QStringLiteral("Not Defteri ( TEXT Format )|*.txt"));
        // "log" gains the ending .txt, and each line ends in CR LF, the last one included.
        QCOMPARE(ps.st.db.home.read(QStringLiteral("log.txt")), QByteArray("0012340\r\n0056780\r\n"));
        QCOMPARE(ps.opener.openedFiles(), QStringList{ps.st.db.home.file(QStringLiteral("log.txt"))});

        // Spaces are not a cancel: they bring a message, while the null string further down brings
        // none.
        ps.chosenFile = QStringLiteral("  ");
        QTest::mouseClick(ui.AdvGlowButton7, Qt::LeftButton);
        QCOMPARE(ps.messages, QStringList{QStringLiteral("Dosya Ismini Verilmedi\r\nKayit Edemiyor")});

        ps.chosenFile = QString(); // cancelled
        QTest::mouseClick(ui.AdvGlowButton7, Qt::LeftButton);
        QCOMPARE(ps.messages.size(), 1);
        QCOMPARE(ps.opener.opened.size(), 1);

        // A full disk is told as a failure with its reason, and nothing is opened.
        TmpfsFolder disk;
        if (!disk.isValid())
            QSKIP(qPrintable(disk.whyNot()));
        disk.fill();
        ps.chosenFile = disk.file(QStringLiteral("log"));
        QTest::mouseClick(ui.AdvGlowButton7, Qt::LeftButton);
        // Still the one file opened by the first save.
        QCOMPARE(ps.opener.opened.size(), 1);
        QVERIFY(!ps.st.notifier.notices.isEmpty());
        QCOMPARE(ps.st.notifier.notices.last().kind, NoticeKind::Error);
        QVERIFY2(ps.st.notifier.notices.last().message.contains(QStringLiteral("Diskte yer kalmadı")),
                 qPrintable(ps.st.notifier.notices.last().message));
    }

    void portError_showsTextThenCaption()
    {
        PortStation ps(QStringLiteral("TR"));
        TFormPort *w = ps.open(QStringLiteral("ttyS0"));
        Ui::TFormPort &ui = w->ui();
        // Shortened before the error starts the timer, so the test soon sees the caption return.
        w->TimerHata->setInterval(30);
        ps.st.channel->failOpenWith = QSerialPort::DeviceNotFoundError;
        QTest::mouseClick(ui.AdvGlowButton6, Qt::LeftButton);
        QVERIFY(!ui.Label_Hata->isHidden());
        QVERIFY(ui.Label_Hata->text().startsWith(QStringLiteral("ttyS0")));
        QVERIFY(ui.Panel5->title().isEmpty());
        QTRY_VERIFY(ui.Label_Hata->isHidden());
        QCOMPARE(ui.Panel5->title(), ps.st.session.dil(112));
    }

    // Looks: a picture of the window in a left-to-right and a right-to-left language.
    void screenshots_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::newRow("TR") << QStringLiteral("TR");
        QTest::newRow("AR") << QStringLiteral("AR");
    }
    void screenshots()
    {
        QFETCH(QString, dil);
        PortStation ps(dil);
        TFormPort *w = ps.open(QStringLiteral("ttyS0"));
        w->Timer1Timer();
        w->ui().Memo1->setPlainText(QStringLiteral("0012340\n0056780"));
        // Checked on each run, even when no folder for pictures is given.
        QCOMPARE(w->layoutDirection(), dil == QLatin1String("AR") ? Qt::RightToLeft : Qt::LeftToRight);
        const QString out = qEnvironmentVariable("TOVRELT_SCREENSHOTS");
        if (!out.isEmpty())
            QVERIFY(w->grab().save(out + QStringLiteral("/tformport_") + dil + QStringLiteral(".png")));
    }
};

// The .moc file is included below because a class with Q_OBJECT is defined in this .cpp file.
TOVRELT_TEST_MAIN(TestTFormPort)
#include "test_tformport.moc"
