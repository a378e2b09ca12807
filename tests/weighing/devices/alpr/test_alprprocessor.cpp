#include "alprconf.h"
#include "alprlibrary.h"
#include "platescene.h"
#include "talpr.h"
#include "testhome.h"

#include <QDir>
#include <QGuiApplication>
#include <QtTest>

// The recognition library itself, through the program's binding, on drawn pictures.
// The face the scenes are drawn in: DejaVu Sans Condensed Bold, from a package every station of
// the tests has.
constexpr int DejaVuFace = 0;

class TestAlprProcessor : public QObject
{
    Q_OBJECT

    AlprLibrary m_library{
        QDir(qEnvironmentVariable("TOVRELT_BIN_DIR")).absoluteFilePath(AlprLibrary::FileName)};

private Q_SLOTS:
    void readsDrawnPlates_data()
    {
        QTest::addColumn<int>("difficulty");
        QTest::addColumn<QString>("plate");
        QTest::newRow("three letters") << int(SceneDifficulty::Clean) << "34 ABC 123";
        QTest::newRow("one letter, four digits") << int(SceneDifficulty::Clean) << "06 B 1234";
        QTest::newRow("tilted, blurred") << int(SceneDifficulty::Moderate) << "81 ZY 704";
        QTest::newRow("letters that look like digits") << int(SceneDifficulty::Clean) << "35 OSB 80";
        QTest::newRow("J among the letters") << int(SceneDifficulty::Clean) << "27 JIJ 101";
        QTest::newRow("1 and 0 after I and O") << int(SceneDifficulty::Moderate) << "10 IO 1010";
    }
    void readsDrawnPlates()
    {
        QFETCH(int, difficulty);
        QFETCH(QString, plate);
        const PlateScene scene = DrawPlateScene(SceneDifficulty(difficulty), 7, plate, DejaVuFace);
        TAlpr alpr(&m_library);
        alpr.PlateStyle = QStringLiteral("eu");
        alpr.TopPlateNumbers = 5;
        QVERIFY2(alpr.InitializeALPR(), qPrintable(alpr.LastErrorMsg()));
        alpr.AlprRecognition(scene.jpeg);
        QVERIFY2(alpr.PlateResultsCount() >= 1, alpr.lastXml().constData());
        const TPlate &found = alpr.PlateResults(0);
        QCOMPARE(found.BestPlate, scene.plate);
        QVERIFY(found.GetConfidencePlateCount() >= 1 && found.GetConfidencePlateCount() <= 5);
        QCOMPARE(found.GetConfidencePlate(0).PlateString, scene.plate);
        QVERIFY(found.GetConfidencePlate(0).Confidence >= 40);
        // The corners the window outlines lie on the plate's own corners.
        QVERIFY(found.PlatePointsPos && found.PlatePointsPos->pointCount() == 4);
        const QPolygon corners = found.PlatePointsPos->corners();
        for (int i = 0; i < 4; ++i) {
            const QPointF drawn = scene.corners.at(i);
            QVERIFY2(QLineF(drawn, corners.at(i)).length() < 12,
                     qPrintable(QStringLiteral("corner %1 at %2,%3, drawn at %4,%5")
                                    .arg(i)
                                    .arg(corners.at(i).x())
                                    .arg(corners.at(i).y())
                                    .arg(drawn.x())
                                    .arg(drawn.y())));
        }
    }

    // The finder brings this plate twice: first a field cut short at a shadow, read unsure as
    // 69RSR11 (the rim for the last figure), then the whole field, read surely. The sure reading
    // of the whole plate is the one reported.
    void wholePlateOutranksItsPart()
    {
        const PlateScene scene = DrawPlateScene(SceneDifficulty::Hard, 1054);
        TAlpr alpr(&m_library);
        alpr.PlateStyle = QStringLiteral("eu");
        alpr.TopPlateNumbers = 5;
        QVERIFY2(alpr.InitializeALPR(), qPrintable(alpr.LastErrorMsg()));
        alpr.AlprRecognition(scene.jpeg);
        QCOMPARE(alpr.PlateResultsCount(), 1);
        QCOMPARE(alpr.PlateResults(0).BestPlate, scene.plate);
    }

    // The recogniser is built with the station's alpr.conf (in its FileRegD), not a file beside the
    // program: a file there that allows no plate angle at all leaves the plate unread.
    void readsTheStationsConfiguration()
    {
        TestHome home;
        const QString config = AlprConfFile(home.path());
        QVERIFY(WriteAlprConfIfMissing(home.path()));
        const PlateScene scene =
            DrawPlateScene(SceneDifficulty::Clean, 7, QStringLiteral("34 ABC 123"), DejaVuFace);
        const auto plates = [&] {
            TAlpr alpr(&m_library);
            alpr.PlateStyle = QStringLiteral("eu");
            alpr.TopPlateNumbers = 5;
            alpr.ConfigFile = config;
            alpr.InitializeALPR();
            alpr.AlprRecognition(scene.jpeg);
            return alpr.PlateResultsCount();
        };
        QCOMPARE(plates(), 1);
        QByteArray edited = home.read(QLatin1String(AlprConfFileName));
        edited.replace("max_plate_angle_degrees = 15", "max_plate_angle_degrees = -10");
        home.write(QLatin1String(AlprConfFileName), edited);
        QCOMPARE(plates(), 0);
    }

    void nothingReadWhereNoPlateIs_data()
    {
        QTest::addColumn<QByteArray>("jpeg");
        QTest::newRow("cluttered scene") << DrawPlateScene(SceneDifficulty::NoPlate, 3).jpeg;
        // Telephone numbers on white cards with blue beside them, read as plates once: one by the
        // character classifier ("0409 282" as 04 O 9282), one by the line recogniser.
        QTest::newRow("telephone number, classifier") << DrawPlateScene(SceneDifficulty::NoPlate, 20009).jpeg;
        QTest::newRow("telephone number, line recogniser")
            << DrawPlateScene(SceneDifficulty::NoPlate, 40022).jpeg;
        // A card whose row of small figures lost its flat-topped ones to the size floor: the rest
        // of "0528 150 73 67" read as the plate 05B50736.
        QTest::newRow("telephone number, row with holes")
            << DrawPlateScene(SceneDifficulty::NoPlate, 20011).jpeg;
        QTest::newRow("not a picture") << QByteArray("GIF89a not a jpeg at all");
        QTest::newRow("cut-off picture") << DrawPlateScene(SceneDifficulty::Clean, 4).jpeg.left(600);
        // The frame header claims 20000 x 20000 pixels: refused before anything is allocated.
        QByteArray huge = DrawPlateScene(SceneDifficulty::Clean, 4).jpeg;
        const qsizetype frame = huge.indexOf("\xFF\xC0");
        huge[frame + 5] = huge[frame + 7] = char(20000 >> 8);
        huge[frame + 6] = huge[frame + 8] = char(20000 & 0xFF);
        QTest::newRow("picture claiming a huge size") << huge;
    }
    void nothingReadWhereNoPlateIs()
    {
        QFETCH(QByteArray, jpeg);
        TAlpr alpr(&m_library);
        alpr.PlateStyle = QStringLiteral("eu");
        alpr.TopPlateNumbers = 5;
        QVERIFY(alpr.InitializeALPR());
        alpr.AlprRecognition(jpeg);
        QCOMPARE(alpr.PlateResultsCount(), 0);
        QCOMPARE(alpr.lastXml(), QByteArray());
    }
};

int main(int argc, char **argv)
{
    fixTestEnvironment();
    QGuiApplication app(argc, argv);
    TestAlprProcessor tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "test_alprprocessor.moc"
