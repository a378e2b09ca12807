/*
 * Follows a camera picture from an RTSP stream to its use: frames reach RtspFrameSource, one is
 * saved as the snapshot, and the plate is read from it or the file is handed to a weighing window.
 * RtspCamera runs the server as a separate process and has to report ready before a source
 * connects. The window tests swap the surroundings for fakes through CameraContext, so they see
 * what would have been opened, shown or recognised. Frames and log texts arrive through the event
 * loop, hence the long timeouts.
 */
#include "alprconf.h"
#include "alprlibrary.h"
#include "camerafiles.h"
#include "camerapreview.h"
#include "camerasnapshot.h"
#include "platechoice.h"
#include "programtexts.h"
#include "rtspcamera.h"
#include "rtspframesource.h"
#include "secretbox.h"
#include "session.h"
#include "shellopener.h"
#include "snapshothandover.h"
#include "stationsettings.h"
#include "systeminfo.h"
#include "tform_ipkamera.h"
#include "ui_tform_ipkamera.h"

#include "inifile.h"
#include "recordingopener.h"

#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QtTest>

// Uses the program's own address builder, so the encoding of login and password is tried against a
// real server. Only the port is changed.
QUrl RtspCamera::url(const QString &login, const QString &password) const
{
    QUrl address = IpCameraStreamUrl(login, password, QStringLiteral("127.0.0.1"));
    address.setPort(port); // the camera's port 554 is not ours to take here
    return address;
}

namespace {

// Answers with fixed values, so the window's texts do not depend on the machine. `online` can be
// changed by a test and is the switch for the case without a network.
class FixedSystem final : public SystemInfo
{
public:
    QStringList localIpList() const override { return {QStringLiteral("10.0.0.7")}; }
    QString computerName() const override { return QStringLiteral("station"); }
    QString osVersionText() const override { return {}; }
    bool is64BitEmulation() const override { return false; }
    QString systemLanguageName() const override { return {}; }
    bool isInternetConnected() const override { return online; }
    bool online = true;
};

// Stands in for a weighing window and records what it is given. The returned true tells the caller
// that the picture was shown.
struct FakeWindow final : SnapshotReceiver
{
    bool showVehiclePicture(const QString &picturePath) override
    {
        shown << picturePath;
        return true;
    }
    void Button1Click() override { ++recognitions; }
    QStringList shown;
    int recognitions = 0;
};

// A login whose characters must be encoded in the address.
const QString Login = QStringLiteral("op@gate");
// Colon, slash and @ separate the parts of an address and % starts an escape, so each of them
// would break the login if it were put in as it is.
const QString Password = QStringLiteral("s3cr:t/p@ss %");

} // namespace

// The IP camera over a real RTSP stream served on the loopback.
class TestIpCamera : public QObject
{
    Q_OBJECT

    AlprLibrary m_library{
        QDir(qEnvironmentVariable("TOVRELT_BIN_DIR")).absoluteFilePath(AlprLibrary::FileName)};

private Q_SLOTS:
    void streamSnapshotIsReadAsThePlate()
    {
        TestHome home;
        RtspCamera camera(home, QStringLiteral("34 KZ 4071"), Login, Password);
        QVERIFY2(camera.ready, "the RTSP server did not start");
        RtspFrameSource source(camera.url(Login, Password));
        QSignalSpy frames(&source, &FrameSource::frameArrived);
        QStringList log;
        // Connected before start(), so the first lines are caught as well.
        connect(&source, &FrameSource::logText, this, [&log](const QString &text) { log << text; });
        source.start();
        // The second frame shows that the stream runs on and did not stop after one picture.
        QTRY_VERIFY_WITH_TIMEOUT(frames.count() >= 2, 20000);
        QCOMPARE(source.lastFrame().size(), QSize(1280, 720));
        QVERIFY(log.contains(QStringLiteral("preview started")));
        // Neither the login nor the password may reach the log. "s3cr" has no character that needs
        // encoding, so it is found in both the plain and the encoded form of the password.
        for (const QString &line : std::as_const(log))
            QVERIFY2(!line.contains(QLatin1String("s3cr")) && !line.contains(QLatin1String("op@")),
                     qPrintable(line));

        // Saves the frame under the home folder, where SnapshotFile() names it for the recognition
        // below. The frame is taken before stop(), while the source is still running.
        QVERIFY(TakeIpSnapshot(source.lastFrame(), home.path()));
        source.stop();
        QVERIFY(!source.isRunning());
        const PlateReadingOutcome outcome =
            RecognizeSnapshotPlates(SnapshotFile(home.path()), AlprConfFile(home.path()), &m_library);
        // `toast` is set when there is something to tell the user, so it is empty here on success
        // and is tested before its message is read.
        QVERIFY2(!outcome.toast, qPrintable(outcome.toast ? outcome.toast->message : QString()));
        // Exactly one reading also means that nothing in the test pattern around the plate was
        // taken for a second one.
        QCOMPARE(outcome.readings.size(), 1);
        QCOMPARE(outcome.readings.first().plateText, QStringLiteral("34 KZ 4071"));
        // The outline lies where the plate was laid over the pattern.
        const QRect box = outcome.readings.first().corners->corners().boundingRect();
        // The overlay holds the plate with a margin around it, so the outline has to start to the
        // right of and below the overlay's own corner.
        QVERIFY(box.left() > RtspCamera::OverlayX && box.top() > RtspCamera::OverlayY);
    }

    void wrongLoginGivesNoPictureAndSaysItFailed()
    {
        TestHome home;
        RtspCamera camera(home, QStringLiteral("06 B 1234"), Login, Password);
        QVERIFY(camera.ready);
        RtspFrameSource source(camera.url(Login, QStringLiteral("wrong")));
        QSignalSpy frames(&source, &FrameSource::frameArrived);
        QSignalSpy log(&source, &FrameSource::logText);
        source.start();
        // The source gives up by itself when the server refuses the login, without a call to
        // stop().
        QTRY_VERIFY_WITH_TIMEOUT(!source.isRunning(), 20000);
        QCOMPARE(frames.count(), 0);
        // The text may arrive after the source has stopped, so this waits too. The list is tested
        // first because last() must not be called on an empty one.
        QTRY_VERIFY(!log.isEmpty() && log.last().first().toString().contains(QLatin1String("failed")));
    }

    void windowShowsTheStreamAndHandsTheSnapshotOver()
    {
        TestHome home;
        RtspCamera camera(home, QStringLiteral("35 OSB 80"));
        QVERIFY(camera.ready);
        StationSettings settings;
        settings.devices.Ip_Kamera = true;
        settings.devices.Kamera_Ip4 = 64;
        IniFile ini(home.file(QStringLiteral("st.ini")));
        SecretBox secrets(home.file(QStringLiteral("key")));
        Session session;
        FixedSystem system;
        RecordingOpener opener;
        FakeWindow exit;
        // The two callbacks are asked for the windows that could take the snapshot. The first
        // returns the fake and the second none, so the picture must end in `exit`.
        SnapshotHandOver handOver([&] { return &exit; }, [] { return nullptr; }, opener,
                                  SnapshotFile(home.path()));
        CameraContext ctx(home.path(), settings, ini, secrets, session, handOver, opener, system);
        // The stream comes from the loopback server although the window still shows the address
        // from its settings.
        ctx.ipSource = [&camera](QObject *) { return new RtspFrameSource(camera.url(QString(), QString())); };

        TForm_IpKamera window(ctx);
        QCOMPARE(window.windowTitle(), QStringLiteral("Kamera IP: 192.168.0.64"));
        QCOMPARE(window.ui().ListBox1->item(0)->text(), QStringLiteral("10.0.0.7"));
        window.show();
        // Called directly, so the test does not wait for the window's timer to start the preview.
        window.Timer1Timer();
        QTRY_VERIFY_WITH_TIMEOUT(!window.preview().currentFrame().isNull(), 20000);
        // The status line speaks the interface language.
        QTRY_COMPARE(window.ui().StatusBar1->currentMessage(),
                     ProgramTextFor(ProgramText::CameraPreviewStarted, settings.language.DilName));
        QVERIFY(!window.ui().VideoGrabber1->pixmap().isNull());

        window.ui().CheckBox2->setChecked(true); // "Yatay": mirrored left to right
        window.AdvGlowButton1Click();
        QCOMPARE(exit.shown, QStringList{SnapshotFile(home.path())});
        // One press both shows the picture and starts one recognition.
        QCOMPARE(exit.recognitions, 1);
        const QImage snapshot(SnapshotFile(home.path()));
        // Mirroring leaves the size as it was, and the saved file is the full frame rather than
        // the scaled preview.
        QCOMPARE(snapshot.size(), QSize(1280, 720));

        window.AdvGlowButton3Click();
        // The list holds this one address alone, which also shows that the snapshot went to the
        // window and not to the picture viewer.
        QCOMPARE(opener.opened, QList<QUrl>{QUrl(QStringLiteral("http://192.168.0.64"))});
        window.AdvGlowButton2Click();
        // The button ends the preview and leaves no source behind.
        QVERIFY(!window.preview().source());
    }

    void windowWithoutNetworkSaysSo()
    {
        TestHome home;
        StationSettings settings;
        IniFile ini(home.file(QStringLiteral("st.ini")));
        SecretBox secrets(home.file(QStringLiteral("key")));
        Session session;
        FixedSystem system;
        system.online = false;
        RecordingOpener opener;
        // Neither callback finds a window, which sends the snapshot to the opener instead.
        SnapshotHandOver handOver([] { return nullptr; }, [] { return nullptr; }, opener,
                                  SnapshotFile(home.path()));
        CameraContext ctx(home.path(), settings, ini, secrets, session, handOver, opener, system);
        int panels = 0;
        ctx.openNetworkConnections = [&panels] { ++panels; };
        bool streamAsked = false;
        // Returns no source and only notes that it was asked. The check further down shows that an
        // offline window does not even try to connect.
        ctx.ipSource = [&streamAsked](QObject *) -> FrameSource * {
            streamAsked = true;
            return nullptr;
        };
        TForm_IpKamera window(ctx);
        window.Timer1Timer();
        QCOMPARE(window.windowTitle(), QStringLiteral("Kamera IP: 192.168.0.50        BAĞLANTI YOK"));
        // The network settings are opened once for the one timer call.
        QCOMPARE(panels, 1);
        QVERIFY(!streamAsked);
        // Neither window open: the snapshot goes to the picture viewer.
        window.AdvGlowButton1Click();
        QCOMPARE(opener.opened, QList<QUrl>{QUrl::fromLocalFile(SnapshotFile(home.path()))});
    }
};

// Q_OBJECT is used inside this .cpp, so the moc code is included after the class, where its full
// definition is known.
TOVRELT_TEST_MAIN(TestIpCamera)
#include "test_ipcamera.moc"
