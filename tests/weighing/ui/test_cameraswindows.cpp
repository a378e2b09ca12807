/*
 * Runs the camera windows together with the entry and exit weighing windows, from a picture to the
 * plate box, the notice or the photo file. LocalCamera ties them together: a picture file plays
 * the capture device, snapshots go through the hand-over to whichever weighing window is open, and
 * a stub library returns the XML found in an environment variable. A test opens the weighing
 * window, calls attach() on its camera part and then calls the click handlers directly, so it must
 * stop or drive timers itself. Results are read from the controls, the recorded notices and the
 * files in the test's home.
 */
#include "alprlibrary.h"
#include "cameracontext.h"
#include "camerafiles.h"
#include "camerapreview.h"
#include "camerawindows.h"
#include "entrystation.h"
#include "framesource.h"
#include "recordingnotifier.h"
#include "recordingopener.h"
#include "shellopener.h"
#include "snapshothandover.h"
#include "systeminfo.h"
#include "tc1dlg.h"
#include "texthelpers.h"
#include "tform_kamera1.h"
#include "ui_tform_kamera1.h"
#include "weighingcamera.h"
#include "weighingstation.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest>

namespace {

// One reading of a plate. The tests use 40 as the lowest confidence that is accepted.
struct Candidate
{
    QString text;
    double confidence;
};

// A result document of one plate with its candidates and corners (the stub library returns it).
QByteArray plateXml(const QList<Candidate> &candidates, const QPolygon &corners)
{
    // The first candidate becomes the best plate whatever its confidence, so a test can put a
    // weaker one in front. For an empty list value(0) gives an empty text and does not fail.
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LicensePlateResult>\n<Plates>"
                     "<PlateObjectCounter>0</PlateObjectCounter><BestPlateString>" +
                     candidates.value(0).text.toUtf8() + "</BestPlateString>";
    for (const Candidate &c : candidates) {
        // The text goes in unescaped, so it must not contain XML characters such as & or <. The
        // confidence has six decimals: 39.9 becomes 39.900000.
        xml += "<PlateConfidence><LPString>" + c.text.toUtf8() + "</LPString><Confidence>" +
               QByteArray::number(c.confidence, 'f', 6) + "</Confidence></PlateConfidence>";
    }
    xml += "<PlatePositions>";
    for (const QPoint &p : corners)
        xml += "<PlatePoints><x>" + QByteArray::number(p.x()) + "</x><y>" + QByteArray::number(p.y()) +
               "</y></PlatePoints>";
    return xml + "</PlatePositions></Plates></LicensePlateResult>";
}

// A control of a window by its name.
template <class T> T *control(QObject *window, const char *name)
{
    // Does not return null, since qFatal() ends the run, so callers use the result at once. The
    // shared helper from formcontrol.h takes a const QObject *; for a window that is not const
    // this overload is the better match.
    T *found = window->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// A plate 240 wide and 60 high that lies inside the 640 x 480 camera picture. The pixel checks on
// the outline depend on these numbers.
const QPolygon PlateCorners{QList<QPoint>{{200, 300}, {440, 300}, {440, 360}, {200, 360}}};

// Fixed answers in place of the real machine, so that the results do not depend on where the tests
// run.
class NoSystem final : public SystemInfo
{
public:
    QStringList localIpList() const override { return {}; }
    QString computerName() const override { return {}; }
    QString osVersionText() const override { return {}; }
    bool is64BitEmulation() const override { return false; }
    QString systemLanguageName() const override { return {}; }
    bool isInternetConnected() const override { return true; }
};

// The camera windows of a station whose local camera is a picture file, handing pictures to the
// weighing window of `station`.
template <class Station> struct LocalCamera
{
    // The hand-over gets functions and not windows, so the receiver is looked up when a picture
    // arrives. The weighing window can thus be opened after this object is made.
    explicit LocalCamera(Station &station)
        : st(station), handOver([this] { return receiver("TC1Dlg"); }, [this] { return receiver("TG1Dlg"); },
                                opener, SnapshotFile(station.paths.FileRegD)),
          ctx(station.paths.FileRegD, station.db.settings, station.db.ini, station.secrets, station.session,
              handOver, opener, system)
    {
        // The plain grey is what the first test later expects inside the plate outline, so both
        // places must use the same colour.
        frame = QImage(640, 480, QImage::Format_RGB32);
        frame.fill(QColor(90, 90, 90));
        framePath = station.db.home.file(QStringLiteral("frame.png"));
        frame.save(framePath);
        ctx.deviceNames = [] { return QStringList{QStringLiteral("Cam A"), QStringLiteral("Cam B")}; };
        // Records each device index that is started, which lets a test see both the chosen device
        // and whether it was started again.
        ctx.deviceSource = [this](int index, QObject *) {
            devicesStarted << index;
            return new FileFrameSource(framePath, 50);
        };
        windows = std::make_unique<CameraWindows>(ctx);
    }
    SnapshotReceiver *receiver(const char *name)
    {
        // Gives a receiver only when the open window has the asked name. A closed window or one of
        // the other kind yields null, so a picture reaches at most one of the two.
        QWidget *w = st.window.data();
        return w && w->objectName() == QLatin1String(name) ? w->template findChild<WeighingCamera *>()
                                                           : nullptr;
    }
    // Wires the open window to the camera windows, the stub library and the recorded notices.
    void attach(WeighingCamera &camera)
    {
        camera.setCameras(windows.get());
        camera.setNotifier(&notices);
        camera.plateReading().setLibrary(&library);
        // A missing snapshot is reported at once. A test that needs the wait has to set it after
        // attach(), or this line would reset it.
        camera.plateReading().setSnapshotWaitMs(0);
    }

    // Members are built in this order: handOver is constructed with opener, and ctx with handOver,
    // opener and system, so those must stay ahead of it. The camera windows come after ctx and are
    // therefore destroyed before it.
    Station &st;
    RecordingOpener opener;
    NoSystem system;
    SnapshotHandOver handOver;
    CameraContext ctx;
    std::unique_ptr<CameraWindows> windows;
    AlprLibrary library{QStringLiteral(ALPR_STUB_DIR "/libalpr_stub_canned.so")};
    RecordingNotifier notices;
    QImage frame;
    QString framePath;
    QList<int> devicesStarted;
};

// The exit counterpart of EntryStation. It has no open(), so a test creates the TC1Dlg itself,
// after changing the settings it needs.
struct ExitStation : WeighingStation<TC1Dlg>
{
    ExitStation()
        : WeighingStation(QStringLiteral("TR"), nullptr, [](bool open) {
              ScaleWindows w;
              w.C1Dlg = w.C1Bool = open;
              return w;
          })
    {
        scale->PortBak(PortBakSettings{});
    }
};

} // namespace

// The camera windows with the weighing windows: snapshots, loaded pictures, plate reading over a
// stub library with canned results, and vehicle photos. The local camera is a picture file here
// (no capture device exists on a test machine).
class TestCamerasWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Follows one snapshot from the local camera window to the vehicle found in the exit window,
    // then reuses both open windows for the camera button, the automatic snapshot and the storing
    // of a device.
    void localSnapshotIsReadIntoTheExitWindow()
    {
        ExitStation st;
        st.db.settings.devices.KameraVar = true;
        st.db.settings.devices.KameraOto = true;
        st.db.settings.devices.KameraNo = 1;
        st.addInside(QStringLiteral("34 ABC 123"), 14500); // stored as the entry saves it
        LocalCamera<ExitStation> camera(st);
        st.window = new TC1Dlg(*st.ctx);
        TC1Dlg *w = st.window;
        camera.attach(w->camera());
        // The variable belongs to the whole process, so each test that sets it removes it at its
        // end.
        qputenv("ALPR_STUB_XML",
                plateXml({{QStringLiteral("34ABC123"), 85}, {QStringLiteral("3ABC123"), 90}}, PlateCorners));
        w->show();
        // The timer is stopped and its handler called by hand, so the loading step runs once and
        // at a known moment. The cameras have to be attached by then, because this step opens the
        // camera window.
        control<QTimer>(w, "Timer1")->stop();
        w->Timer1Timer();

        // The loader opened the local camera window on the stored device and wrote alpr.conf.
        TForm_kamera1 *local = camera.windows->localCamera();
        QVERIFY(local);
        QVERIFY(local->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(camera.devicesStarted, QList<int>{1});
        QCOMPARE(local->ui().ComboBox1->count(), 2);
        QVERIFY(QFile::exists(st.db.home.file(QStringLiteral("alpr.conf"))));
        // Frames arrive through the event loop, so the test waits for the first one before it
        // takes a snapshot.
        QTRY_VERIFY(!local->preview().currentFrame().isNull());

        local->AdvGlowButton4Click();
        QVERIFY(QFile::exists(SnapshotFile(st.paths.FileRegD)));
        // The capture file is only a step on the way and must be gone once the snapshot file
        // exists.
        QVERIFY(!QFile::exists(LocalCaptureFile(st.paths.FileRegD)));
        QVERIFY(control<QWidget>(w, "Panel53")->isVisible());
        // 3ABC123 is more confident but not plate-shaped: 34ABC123 is read, and the vehicle found.
        QCOMPARE(control<QComboBox>(w, "ComboBox_Plaka")->currentText(), QStringLiteral("34 ABC 123"));
        QCOMPARE(control<QLabel>(w, "GelYer")->text(), QStringLiteral("OCAK 1"));
        // The memo lists both candidates, one to a line, including the one that was not chosen.
        QCOMPARE(control<QPlainTextEdit>(w, "Memo_Temp")->toPlainText().split(u'\n').size(), 2);
        QVERIFY(control<QPlainTextEdit>(w, "Memo_Temp")
                    ->toPlainText()
                    .startsWith(QLatin1String("0 ==> 34ABC123     85")));
        const QImage outlined = w->camera().plateReading().vehiclePicture();
        QCOMPARE(outlined.size(), QSize(640, 480));
        // The point (300, 300) lies on the top edge of the plate and is drawn over. The point
        // (300, 330) is halfway down inside it and keeps the grey, so the plate is outlined and
        // not filled.
        QCOMPARE(QColor(outlined.pixel(300, 300)), QColor(Qt::yellow));
        QCOMPARE(QColor(outlined.pixel(300, 330)), QColor(90, 90, 90));
        QVERIFY(!control<QLabel>(w, "Image_Plaka")->pixmap().isNull());
        QVERIFY(camera.notices.notices.isEmpty());

        // The camera button again shows the same window, and empties the plate cut-out.
        QCOMPARE(w->camera().cameraButtonClick(), CameraKind::Local);
        QCOMPARE(camera.windows->localCamera(), local);
        QVERIFY(control<QLabel>(w, "Image_Plaka")->pixmap().isNull());
        // Still a single start: showing the window again does not restart the device.
        QCOMPARE(camera.devicesStarted, QList<int>{1});

        // The automatic snapshot after a printed ticket runs while the window exists.
        QVERIFY(w->camera().autoSnapshot());
        st.db.settings.devices.KameraOto = false;
        QVERIFY(!w->camera().autoSnapshot());

        // A stored device is written to the settings file and shown.
        local->ui().ComboBox1->setCurrentIndex(0);
        local->AdvGlowButton5Click();
        QCOMPARE(st.db.settings.devices.KameraNo, quint8(0));
        QCOMPARE(st.db.settings.devices.KameraPort, QStringLiteral("Cam A"));
        QCOMPARE(camera.devicesStarted, (QList<int>{1, 0}));
        QVERIFY(st.db.ini.read().contains(QStringLiteral("Ayar"), QStringLiteral("KameraNo")));
        local->close();
        QTRY_VERIFY(!camera.windows->localCamera());
        qunsetenv("ALPR_STUB_XML");
    }

    void readingFailuresTellTheOperator_data()
    {
        QTest::addColumn<bool>("snapshot");
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("showTitle");
        QTest::newRow("no snapshot") << false << QByteArray() << ""
                                     << "RESIM BULUNMADI" << false;
        QTest::newRow("no plate") << true << QByteArray() << "Plaka Okunamadı"
                                  << "LÜTFEN EL ILE GIRINIZ" << true;
        // Each candidate fails for its own reason: 39.9 is just under the accepted 40, and X has
        // 95 but is not shaped like a plate.
        QTest::newRow("no reading good enough")
            << true << plateXml({{QStringLiteral("34ABC123"), 39.9}, {QStringLiteral("X"), 95}}, PlateCorners)
            << ""
            << "PELAKA BULUNMADI" << false;
    }
    void readingFailuresTellTheOperator()
    {
        QFETCH(bool, snapshot);
        QFETCH(QByteArray, xml);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(bool, showTitle);
        EntryStation st;
        LocalCamera<EntryStation> camera(st);
        TG1Dlg *w = st.open();
        camera.attach(w->camera());
        qputenv("ALPR_STUB_XML", xml);
        // Saving a picture does not create its folder.
        QDir().mkpath(st.db.home.file(QStringLiteral("Temp")));
        if (snapshot)
            QVERIFY(camera.frame.save(SnapshotFile(st.paths.FileRegD), "JPEG"));
        // The plate box and the cut-out are filled beforehand, so that the checks can tell a
        // control left alone from one that was emptied.
        control<QComboBox>(w, "ComboBox_Plaka")->setEditText(QStringLiteral("06 B 1234"));
        control<QLabel>(w, "Image_Plaka")->setPixmap(QPixmap(10, 10));
        w->Button1Click();
        QCOMPARE(camera.notices.notices.size(), 1);
        const Notice &n = camera.notices.notices.first();
        QCOMPARE(n.kind, NoticeKind::Error);
        QCOMPARE(n.title, title);
        QCOMPARE(n.message, message);
        QCOMPARE(n.showTitle, showTitle);
        QCOMPARE(n.tenths, 10);
        // The plate box keeps what it had; only an unreadable plate empties the cut-out.
        QCOMPARE(control<QComboBox>(w, "ComboBox_Plaka")->currentText(), QStringLiteral("06 B 1234"));
        QCOMPARE(control<QLabel>(w, "Image_Plaka")->pixmap().isNull(),
                 message == QLatin1String("PELAKA BULUNMADI"));
        qunsetenv("ALPR_STUB_XML");
    }

    // The reading waits for a snapshot still being written; a window closed meanwhile ends the
    // reading, with nothing read into it.
    void windowClosedWhileReadingWaits_readingEnds()
    {
        EntryStation st;
        LocalCamera<EntryStation> camera(st);
        TG1Dlg *w = st.open();
        // Closing must also destroy the window, since the test is about a reading whose window
        // disappears under it.
        w->setAttribute(Qt::WA_DeleteOnClose);
        camera.attach(w->camera());
        w->camera().plateReading().setSnapshotWaitMs(300); // no snapshot: the whole wait
        // Fires at 50 ms, inside the 300 ms wait of the click below, which keeps handling events.
        // After that click `w` may point to a deleted window, so only st.window is asked.
        QTimer::singleShot(50, w, &QWidget::close);
        w->Button1Click();
        QTRY_VERIFY(st.window.isNull());
        QVERIFY(camera.notices.notices.isEmpty());
    }

    void loadedPictureGoesToTheEntryWindow()
    {
        EntryStation st;
        st.db.settings.devices.KameraVar = true;
        LocalCamera<EntryStation> camera(st);
        TG1Dlg *w = st.open();
        camera.attach(w->camera());
        qputenv("ALPR_STUB_XML", plateXml({{QStringLiteral("06B1234"), 40}}, PlateCorners));
        // The size differs from the 640 x 480 of the camera, so the size check below proves which
        // picture is shown.
        QImage chosen(800, 600, QImage::Format_RGB32);
        chosen.fill(Qt::darkGreen);
        const QString chosenPath = st.db.home.file(QStringLiteral("chosen.jpg"));
        QVERIFY(chosen.save(chosenPath));
        // Answers the request for a picture with a path, so that the click does not wait for an
        // operator.
        camera.ctx.choosePicture = [chosenPath] { return chosenPath; };
        QCOMPARE(w->camera().cameraButtonClick(), CameraKind::Local);
        camera.windows->localCamera()->AdvGlowButton6Click();
        // The chosen picture is shown, its copy in the snapshot file is read (40 is accepted).
        QCOMPARE(w->camera().plateReading().vehiclePicture().size(), QSize(800, 600));
        // The bytes are equal, so the chosen file is copied and not compressed a second time.
        QCOMPARE(st.db.home.read(QStringLiteral("Temp/Tmp.jpg")),
                 st.db.home.read(QStringLiteral("chosen.jpg")));
        QCOMPARE(control<QComboBox>(w, "ComboBox_Plaka")->currentText(), QStringLiteral("06 B 1234"));
        qunsetenv("ALPR_STUB_XML");
    }

    void photosCarryTheNumberTheSaveWillIssue()
    {
        EntryStation entry;
        // The counter holds the last number issued, so the photo is filed under 41 + 1 = G_42, the
        // ticket the coming save will take.
        entry.db.settings.counters.GFisNo = 41;
        TG1Dlg *g = entry.open();
        QImage picture(640, 480, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QDir().mkpath(entry.db.home.file(QStringLiteral("Temp")));
        QVERIFY(picture.save(SnapshotFile(entry.paths.FileRegD), "JPEG"));
        const QString entryPhoto = g->camera().photoButtonClick();
        QVERIFY(
            entryPhoto.contains(QStringLiteral("/Data/") + MonthYearStamp() + QStringLiteral("/G_42/G_42_")));
        // 640 x 480 is reduced by 0.625 to 400 x 300, which keeps its proportions.
        QCOMPARE(QImage(entryPhoto).size(), QSize(400, 300));

        // This station has its own home folder, so the snapshot saved for the entry window does
        // not count here.
        ExitStation exit;
        exit.db.settings.counters.CFisNo = 9;
        exit.window = new TC1Dlg(*exit.ctx);
        RecordingNotifier notices;
        exit.window->camera().setNotifier(&notices);
        // No snapshot yet: no photo, a red notice.
        QVERIFY(exit.window->camera().photoButtonClick().isEmpty());
        QCOMPARE(notices.notices.size(), 1);
        QDir().mkpath(exit.db.home.file(QStringLiteral("Temp")));
        QVERIFY(picture.save(SnapshotFile(exit.paths.FileRegD), "JPEG"));
        // The counter of 9 leads to C_10. The click without a snapshot did not use up a number.
        QVERIFY(exit.window->camera().photoButtonClick().contains(QStringLiteral("/C_10/C_10_")));
    }
};

TOVRELT_TEST_MAIN(TestCamerasWindows)
#include "test_cameraswindows.moc"
