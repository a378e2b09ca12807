#include "alprlibrary.h"
#include "platechoice.h"
#include "resultxml.h"
#include "talpr.h"
#include "testhome.h"

#include <QCoreApplication>
#include <QtTest>

namespace {

struct StubCalls
{
    int initialise;
    int start;
    int freeResult;
    int release;
    int topn;
    char country[16];
};

const QString StubPath = QStringLiteral(ALPR_STUB_DIR "/libalpr_stub.so");

// The stub's call counts (the same loaded library as the binding's).
const StubCalls &stubCalls()
{
    using Fun = const StubCalls *(*)();
    static const Fun fun = reinterpret_cast<Fun>(QLibrary::resolve(StubPath, "StubCalls"));
    return *fun();
}

// The stub hands back what it is given: the "picture" is the result document.
QByteArray resultOf(std::vector<RecognisedPlate> plates)
{
    return QByteArray::fromStdString(WriteLicensePlateResult(plates, 5));
}

RecognisedPlate plate(const std::string &text, double confidence, int x = 10)
{
    RecognisedPlate p;
    p.candidates = {{text, confidence}, {text + "9", confidence / 2}};
    p.corners = {{{x, 20}, {x + 100, 20}, {x + 100, 45}, {x, 45}}};
    return p;
}

} // namespace

class TestTAlpr : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recognitionThroughTheLibrary()
    {
        AlprLibrary library(StubPath);
        const StubCalls before = stubCalls();
        QStringList announced;
        {
            TAlpr alpr(&library);
            alpr.PlateStyle = QStringLiteral("eu");
            alpr.TopPlateNumbers = 5;
            alpr.OnPlate = [&announced](const TPlate &p) { announced << p.BestPlate; };
            QVERIFY(alpr.InitializeALPR());
            QCOMPARE(stubCalls().topn, 5);
            QCOMPARE(QByteArray(stubCalls().country), QByteArray("eu"));

            alpr.AlprRecognition(resultOf({plate("34ABC123", 91), plate("06B1234", 70, 300)}));
            QCOMPARE(alpr.PlateResultsCount(), 2);
            QCOMPARE(alpr.PlateResults(1).BestPlate, QStringLiteral("06B1234"));
            QCOMPARE(alpr.PlateResults(1).GetConfidencePlate(1).PlateString, QStringLiteral("06B12349"));
            QCOMPARE(alpr.PlateResults(1).PlatePointsPos->PlatePointA(), QPoint(300, 20));
            QCOMPARE(announced, QStringList({"34ABC123", "06B1234"}));

            // Every read starts empty: a bad result leaves no plate of the one before.
            alpr.AlprRecognition(QByteArray("<LicensePlateResult><Plates>"));
            QCOMPARE(alpr.PlateResultsCount(), 0);
            alpr.AlprRecognition(resultOf({plate("34ABC123", 91)}));
            alpr.AlprRecognition(QByteArray()); // nothing to hand over
            QCOMPARE(alpr.PlateResultsCount(), 0);
            QCOMPARE(stubCalls().release, before.release);
        }
        QCOMPARE(stubCalls().initialise, before.initialise + 1);
        QCOMPARE(stubCalls().start, before.start + 3);
        QCOMPARE(stubCalls().freeResult, before.freeResult + 3);
        QCOMPARE(stubCalls().release, before.release + 1);
    }

    void pictureFile()
    {
        TestHome home;
        AlprLibrary library(StubPath);
        TAlpr alpr(&library);
        QVERIFY(alpr.InitializeALPR());
        home.write(QStringLiteral("Temp/Tmp.jpg"), resultOf({plate("34ABC123", 91)}));
        alpr.AlprRecognition(home.file(QStringLiteral("Temp/Tmp.jpg")));
        QCOMPARE(alpr.PlateResultsCount(), 1);

        // Too large to hand over: not read at all.
        const int started = stubCalls().start;
        QFile big(home.file(QStringLiteral("Temp/big.jpg")));
        QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(AlprMaxPictureBytes + 1));
        big.close();
        alpr.AlprRecognition(big.fileName());
        QCOMPARE(alpr.PlateResultsCount(), 0);
        QCOMPARE(stubCalls().start, started);
        QVERIFY(!alpr.LastErrorMsg().isEmpty());

        alpr.AlprRecognition(home.file(QStringLiteral("Temp/none.jpg")));
        QCOMPARE(alpr.PlateResultsCount(), 0);
    }

    void libraryNotAvailable_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing file") << QStringLiteral(ALPR_STUB_DIR "/libalpr_missing.so");
        QTest::newRow("export missing") << QStringLiteral(ALPR_STUB_DIR "/libalpr_stub_nofree.so");
        QTest::newRow("relative name never searched") << QStringLiteral("libalpr_stub.so");
        QTest::newRow("not a library") << QStringLiteral(ALPR_STUB_DIR "/test_talpr");
    }
    void libraryNotAvailable()
    {
        QFETCH(QString, path);
        AlprLibrary library(path);
        TAlpr alpr(&library);
        const QString error = alpr.LastErrorMsg();
        QVERIFY(!error.isEmpty());
        QVERIFY(alpr.LastErrorMsg().isEmpty()); // read once
        QVERIFY(!alpr.InitializeALPR());
        alpr.AlprRecognition(resultOf({plate("34ABC123", 91)}));
        QCOMPARE(alpr.PlateResultsCount(), 0);
    }

    void notInitialisedReadsNothing()
    {
        AlprLibrary library(StubPath);
        const int started = stubCalls().start;
        TAlpr alpr(&library);
        alpr.AlprRecognition(resultOf({plate("34ABC123", 91)}));
        QCOMPARE(alpr.PlateResultsCount(), 0);
        QCOMPARE(stubCalls().start, started);
    }

    void snapshotRecognition()
    {
        TestHome home;
        AlprLibrary library(StubPath);
        const QString snapshot = home.file(QStringLiteral("Temp/Tmp.jpg"));
        QCOMPARE(RecognizeSnapshotPlates(snapshot, QString(), &library).toast, NoPictureToast());

        home.write(QStringLiteral("Temp/Tmp.jpg"), resultOf({}));
        QCOMPARE(RecognizeSnapshotPlates(snapshot, QString(), &library).toast, NoPlateToast());

        home.write(QStringLiteral("Temp/Tmp.jpg"), resultOf({plate("34ABC123", 91)}));
        const PlateReadingOutcome read = RecognizeSnapshotPlates(snapshot, QString(), &library);
        QVERIFY(!read.toast);
        QCOMPARE(read.readings.size(), 1);
        QCOMPARE(read.readings.first().plateText, QStringLiteral("34 ABC 123"));

        // Without a library it reads as a picture without a plate.
        AlprLibrary missing(home.file(QStringLiteral("libalpr_processor.so")));
        QCOMPARE(RecognizeSnapshotPlates(snapshot, QString(), &missing).toast, NoPlateToast());
    }
};

int main(int argc, char **argv)
{
    fixTestEnvironment();
    QCoreApplication app(argc, argv);
    TestTAlpr tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "test_talpr.moc"
