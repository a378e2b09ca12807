#include "camerafiles.h"
#include "camerasnapshot.h"
#include "camerastation.h"
#include "inifile.h"
#include "recordingopener.h"
#include "secretbox.h"
#include "shellopener.h"
#include "snapshothandover.h"
#include "stationsettings.h"
#include "testhome.h"

#include <QDir>
#include <QGuiApplication>
#include <QImageReader>
#include <QtTest>

namespace {

QImage colourPicture(QSize size = {320, 240})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image;
}

struct FakeWindow final : SnapshotReceiver
{
    bool showVehiclePicture(const QString &picturePath) override
    {
        shown << picturePath;
        return !QImage(picturePath).isNull();
    }
    void Button1Click() override { ++recognitions; }
    QStringList shown;
    int recognitions = 0;
};

} // namespace

// Snapshot and photo files, the stream address and the hand-over of a picture to the weighing windows.
class TestCameraFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void vehiclePhotoNames_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("lastNumber");
        QTest::addColumn<QString>("relative");
        QTest::newRow("entry: the number the next save issues")
            << int(PhotoKind::Entry) << 41 << "Data/03_2026/G_42/G_42_260307091502.jpg";
        QTest::newRow("exit") << int(PhotoKind::Exit) << 1 << "Data/03_2026/C_2/C_2_260307091502.jpg";
        QTest::newRow("largest counter does not wrap")
            << int(PhotoKind::Exit) << 2147483647
            << "Data/03_2026/C_2147483648/C_2147483648_260307091502.jpg";
    }
    void vehiclePhotoNames()
    {
        QFETCH(int, kind);
        QFETCH(int, lastNumber);
        QFETCH(QString, relative);
        const QDateTime now(QDate(2026, 3, 7), QTime(9, 15, 2));
        QCOMPARE(VehiclePhotoFile(QStringLiteral("/st"), PhotoKind(kind), lastNumber, now),
                 QStringLiteral("/st/") + relative);
    }

    void vehiclePhotoIsTheSnapshotFittedOnWhite()
    {
        TestHome home;
        QDir().mkpath(home.file(QStringLiteral("Temp")));
        QVERIFY(colourPicture({640, 240}).save(SnapshotFile(home.path()), "JPEG"));
        const QDateTime now(QDate(2026, 12, 31), QTime(23, 59, 59));
        QString error;
        const QString photo = SaveVehiclePhoto(home.path(), PhotoKind::Entry, 7, &error, now);
        QVERIFY2(!photo.isEmpty(), qPrintable(error));
        QCOMPARE(photo, home.file(QStringLiteral("Data/12_2026/G_8/G_8_261231235959.jpg")));
        const QImage saved(photo);
        QCOMPARE(saved.size(), QSize(400, 300));
        // 640 x 240 fits as 400 x 150: white bands above and below, the picture in the middle.
        QVERIFY(qGray(saved.pixel(200, 10)) > 245);
        QVERIFY(qGray(saved.pixel(200, 150)) < 200);

        // No snapshot: no photo, and the failure says so.
        QFile::remove(SnapshotFile(home.path()));
        QVERIFY(SaveVehiclePhoto(home.path(), PhotoKind::Exit, 7, &error, now).isEmpty());
        QVERIFY(!error.isEmpty());
    }

    void streamAddressHidesItsLogin_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("plain") << "admin"
                               << "12345"
                               << "rtsp://admin:12345@192.168.0.50:554/stream1";
        QTest::newRow("reserved characters")
            << "op@ga:te"
            << "p:w/d@1 %"
            << "rtsp://op%40ga%3Ate:p:w%2Fd%401%20%25@192.168.0.50:554/stream1";
        QTest::newRow("Turkish letters") << "kantar"
                                         << "şifre"
                                         << "rtsp://kantar:%C5%9Fifre@192.168.0.50:554/stream1";
    }
    void streamAddressHidesItsLogin()
    {
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(QString, encoded);
        DeviceSettings devices; // 192.168.0.50 by default
        const QUrl url = IpCameraStreamUrl(login, password, IpCameraAddress(devices));
        QCOMPARE(url.toString(QUrl::FullyEncoded), encoded);
        QCOMPARE(url.userName(), login);
        QCOMPARE(url.password(), password);
        const QString shown = RedactedStreamUrl(url);
        QCOMPARE(shown, QStringLiteral("rtsp://192.168.0.50:554/stream1"));
        QVERIFY(!shown.contains(password));
    }

    void snapshotsNeverKeepTheOldPicture_data()
    {
        QTest::addColumn<bool>("local");
        QTest::addColumn<bool>("frame");
        QTest::newRow("IP camera, frame") << false << true;
        QTest::newRow("IP camera, no frame") << false << false;
        QTest::newRow("local camera, frame") << true << true;
        QTest::newRow("local camera, no frame") << true << false;
    }
    void snapshotsNeverKeepTheOldPicture()
    {
        QFETCH(bool, local);
        QFETCH(bool, frame);
        TestHome home;
        const QString snapshot = SnapshotFile(home.path());
        home.write(QStringLiteral("Temp/Tmp.jpg"), "the previous vehicle");
        QImage picture = frame ? colourPicture() : QImage();
        picture = ApplyFlips(picture, {true, false});
        const bool taken =
            local ? TakeLocalSnapshot(picture, home.path()) : TakeIpSnapshot(picture, home.path());
        QCOMPARE(taken, frame);
        if (frame) {
            QCOMPARE(QImage(snapshot).size(), QSize(320, 240));
            QVERIFY(!QFile::exists(LocalCaptureFile(home.path())));
        } else {
            QVERIFY(!QFile::exists(snapshot));
        }
    }

    void loadCopiesTheChosenPicture()
    {
        TestHome home;
        home.write(QStringLiteral("Temp/Tmp.jpg"), "old");
        const QString chosen = home.file(QStringLiteral("chosen.png"));
        QVERIFY(colourPicture().save(chosen));
        QVERIFY(LoadIntoSnapshot(chosen, home.path()));
        QCOMPARE(home.read(QStringLiteral("Temp/Tmp.jpg")), home.read(QStringLiteral("chosen.png")));
        // The snapshot itself chosen: kept as it is.
        QVERIFY(LoadIntoSnapshot(SnapshotFile(home.path()), home.path()));
        QCOMPARE(home.read(QStringLiteral("Temp/Tmp.jpg")), home.read(QStringLiteral("chosen.png")));
        // A missing file changes nothing.
        QVERIFY(!LoadIntoSnapshot(home.file(QStringLiteral("gone.jpg")), home.path()));
        QVERIFY(QFile::exists(SnapshotFile(home.path())));
    }

    void pictureDecodingIsBounded()
    {
        TestHome home;
        // A small file whose picture would take 64 million pixels.
        QImage huge(8000, 8000, QImage::Format_Mono);
        huge.fill(0);
        const QString big = home.file(QStringLiteral("big.png"));
        QVERIFY(huge.save(big));
        QVERIFY(QFileInfo(big).size() < PictureMaxFileBytes);
        QString error;
        QVERIFY(LoadPictureLimited(big, &error).isNull());
        QVERIFY(error.contains(QLatin1String("too large")));

        home.write(QStringLiteral("junk.jpg"), "not a picture");
        QVERIFY(LoadPictureLimited(home.file(QStringLiteral("junk.jpg")), &error).isNull());
        const QString good = home.file(QStringLiteral("good.jpg"));
        QVERIFY(colourPicture().save(good));
        QCOMPARE(LoadPictureLimited(good).size(), QSize(320, 240));
    }

    void handOverGoesToTheOpenWeighingWindow_data()
    {
        QTest::addColumn<bool>("exitOpen");
        QTest::addColumn<bool>("entryOpen");
        QTest::addColumn<int>("target");
        QTest::newRow("exit window first") << true << true << int(SnapshotHandOver::Target::ExitWindow);
        QTest::newRow("entry window") << false << true << int(SnapshotHandOver::Target::EntryWindow);
        QTest::newRow("neither: the picture viewer")
            << false << false << int(SnapshotHandOver::Target::Viewer);
    }
    void handOverGoesToTheOpenWeighingWindow()
    {
        QFETCH(bool, exitOpen);
        QFETCH(bool, entryOpen);
        QFETCH(int, target);
        TestHome home;
        const QString snapshot = SnapshotFile(home.path());
        QDir().mkpath(home.file(QStringLiteral("Temp")));
        QVERIFY(colourPicture().save(snapshot, "JPEG"));
        const QString chosen = home.file(QStringLiteral("chosen.jpg"));
        QVERIFY(colourPicture().save(chosen, "JPEG"));
        FakeWindow exit;
        FakeWindow entry;
        RecordingOpener opener;
        SnapshotHandOver handOver([&]() -> SnapshotReceiver * { return exitOpen ? &exit : nullptr; },
                                  [&]() -> SnapshotReceiver * { return entryOpen ? &entry : nullptr; },
                                  opener, snapshot);
        QCOMPARE(int(handOver.handOver(chosen)), target);
        FakeWindow *window = exitOpen ? &exit : entryOpen ? &entry : nullptr;
        for (FakeWindow *w : {&exit, &entry}) {
            QCOMPARE(w->shown, w == window ? QStringList{chosen} : QStringList{});
            QCOMPARE(w->recognitions, w == window ? 1 : 0);
        }
        QCOMPARE(opener.opened, window ? QList<QUrl>{} : QList<QUrl>{QUrl::fromLocalFile(snapshot)});
    }

    void handOverOfAMissingOrBrokenPicture()
    {
        TestHome home;
        FakeWindow exit;
        RecordingOpener opener;
        QStringList failures;
        SnapshotHandOver handOver([&] { return &exit; }, [] { return nullptr; }, opener,
                                  SnapshotFile(home.path()));
        handOver.setFailureNotice([&](const QString &path) { failures << path; });
        // A capture that failed: nothing to show, recognition runs and reports the missing picture.
        handOver.handOver(SnapshotFile(home.path()));
        QCOMPARE(exit.recognitions, 1);
        QVERIFY(exit.shown.isEmpty());
        // A file that is no picture: reported, not read.
        home.write(QStringLiteral("broken.jpg"), "broken");
        handOver.handOver(home.file(QStringLiteral("broken.jpg")));
        QCOMPARE(exit.recognitions, 1);
        QCOMPARE(failures, QStringList{home.file(QStringLiteral("broken.jpg"))});
    }

    void cameraChoiceAndStoredDevice()
    {
        DeviceSettings d;
        QCOMPARE(ChooseCamera(d), CameraKind::None);
        d.KameraVar = true;
        QCOMPARE(ChooseCamera(d), CameraKind::Local);
        d.Ip_Kamera = true;
        QCOMPARE(ChooseCamera(d), CameraKind::Ip);

        TestHome home;
        home.write(QStringLiteral("st.ini"), "[Ayar]\r\nKameraNo=0\r\nOther=1\r\n");
        IniFile ini(home.file(QStringLiteral("st.ini")));
        SecretBox secrets(home.file(QStringLiteral("key")));
        StationSettings settings;
        QVERIFY(StoreCaptureDevice(ini, secrets, settings, QStringLiteral("USB Camera"), 2));
        QCOMPARE(settings.devices.KameraPort, QStringLiteral("USB Camera"));
        QCOMPARE(settings.devices.KameraNo, quint8(2));
        // Stored where start-up reads it back.
        const StationSettings read = loadStationSettings(ini, secrets);
        QCOMPARE(read.devices.KameraPort, QStringLiteral("USB Camera"));
        QCOMPARE(read.devices.KameraNo, quint8(2));
        QVERIFY(home.read(QStringLiteral("st.ini")).contains("Other=1"));
    }
};

int main(int argc, char **argv)
{
    fixTestEnvironment();
    QGuiApplication app(argc, argv);
    TestCameraFiles tc;
    return QTest::qExec(&tc, argc, argv);
}
#include "test_camerafiles.moc"
