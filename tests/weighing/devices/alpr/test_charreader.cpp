#include "charfeatures.h"
#include "charreader.h"

#include <QTemporaryDir>
#include <QtTest>
#include <opencv2/imgproc.hpp>
#include <opencv2/ml.hpp>

namespace {

// A model file of one network taking `inputs` values and giving `outputs`, trained a little on
// random rows (enough to count as trained): to tell them apart, or to answer `always` whatever it
// is shown.
bool writeModel(const QString &file, int inputs, int outputs, int always = -1)
{
    cv::Ptr<cv::ml::ANN_MLP> network = cv::ml::ANN_MLP::create();
    network->setLayerSizes(cv::Mat(std::vector<int>{inputs, 8, outputs}));
    network->setActivationFunction(cv::ml::ANN_MLP::SIGMOID_SYM);
    network->setTermCriteria(cv::TermCriteria(cv::TermCriteria::COUNT, always >= 0 ? 20 : 2, 0));
    cv::Mat rows(40, inputs, CV_32F);
    cv::randu(rows, 0, 1);
    cv::Mat targets(40, outputs, CV_32F, cv::Scalar(-1));
    for (int i = 0; i < rows.rows; ++i)
        targets.at<float>(i, always >= 0 ? always : i % outputs) = 1;
    if (!network->train(cv::ml::TrainData::create(rows, cv::ml::ROW_SAMPLE, targets)))
        return false;
    cv::FileStorage out(file.toStdString(), cv::FileStorage::WRITE);
    if (!out.isOpened())
        return false;
    out << "network0"
        << "{";
    network->write(out);
    out << "}";
    out.release();
    return true;
}

// How many marks the row of `field` is cut into, read by a classifier that tells nothing apart;
// -1 when no such reader can be made.
int markCount(const cv::Mat &field)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("platechars.yml.gz");
    CharReader reader;
    if (!dir.isValid() || !writeModel(file, GlyphFeatures(cv::Mat()).cols, CharClassCount) ||
        !reader.open(file.toStdString()))
        return -1;
    int count = -1;
    reader.read(field, 1, &count, false);
    return count;
}

} // namespace

class TestCharReader : public QObject
{
    Q_OBJECT

private slots:
    // A model left from a build whose features were other is refused when loaded, not fed rows of
    // the wrong length at the first plate.
    void opensOnlyAClassifierOfItsFeatures_data()
    {
        const int features = GlyphFeatures(cv::Mat()).cols;
        QTest::addColumn<int>("inputs");
        QTest::addColumn<int>("outputs");
        QTest::addColumn<bool>("opens");
        QTest::newRow("its features, its classes") << features << CharClassCount << true;
        QTest::newRow("fewer features") << features - 54 << CharClassCount << false;
        QTest::newRow("more features") << features + 1 << CharClassCount << false;
        QTest::newRow("other classes") << features << CharClassCount - 1 << false;
    }
    void opensOnlyAClassifierOfItsFeatures()
    {
        QFETCH(int, inputs);
        QFETCH(int, outputs);
        QFETCH(bool, opens);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath("platechars.yml.gz");
        QVERIFY(writeModel(file, inputs, outputs));
        CharReader reader;
        QCOMPARE(reader.open(file.toStdString()), opens);
        QCOMPARE(reader.isOpen(), opens);
        if (opens) {
            // It reads a field without throwing: the rows fit the network.
            cv::Mat drawn(80, 352, CV_8U, cv::Scalar(220));
            cv::rectangle(drawn, cv::Rect(40, 15, 20, 50), cv::Scalar(30), cv::FILLED);
            reader.read(drawn, 1);
        }
    }

    // The row's marks, whatever the classifier makes of them: a mark is one of the row by its
    // height beside the others, so a row of small characters near the size floor keeps the ones a
    // pixel shorter (flat tops beside round ones) and loses none to the floor.
    void rowKeepsMarksOfItsHeight_data()
    {
        QTest::addColumn<QList<int>>("heights");
        QTest::addColumn<int>("marks");
        QTest::newRow("small row, some a pixel short") << QList<int>{24, 24, 23, 24, 23, 24, 24, 24, 23} << 9;
        QTest::newRow("small row, dots beside it") << QList<int>{24, 24, 24, 12, 24, 24, 14, 24} << 6;
        QTest::newRow("tall row, short blots beside it") << QList<int>{44, 44, 23, 44, 44, 44, 23, 44} << 6;
        QTest::newRow("row under the floor") << QList<int>{20, 20, 20, 20, 20, 20} << 0;
    }
    void rowKeepsMarksOfItsHeight()
    {
        QFETCH(QList<int>, heights);
        QFETCH(int, marks);
        // Marks on one foot line, as printed characters stand.
        cv::Mat field(80, 352, CV_8U, cv::Scalar(220));
        int x = 24;
        for (const int height : heights) {
            cv::rectangle(field, cv::Rect(x, 54 - height, 18, height), cv::Scalar(30), cv::FILLED);
            x += 32;
        }
        QCOMPARE(markCount(field), marks);
    }

    // A character smeared thin across its waist falls apart into pieces shorter than the row: the
    // hole it leaves between the row's marks is still one of the row's characters. A blank as wide
    // (the break between the groups) or a low blot in it is none.
    void rowKeepsACharacterBrokenAcross_data()
    {
        QTest::addColumn<QList<QRect>>("hole");
        QTest::addColumn<int>("marks");
        QTest::newRow("broken across its waist") << QList<QRect>{{184, 10, 18, 20}, {184, 34, 18, 20}} << 7;
        QTest::newRow("blank") << QList<QRect>{} << 6;
        QTest::newRow("low blot") << QList<QRect>{{184, 40, 18, 14}} << 6;
    }
    void rowKeepsACharacterBrokenAcross()
    {
        QFETCH(QList<QRect>, hole);
        QFETCH(int, marks);
        cv::Mat field(80, 352, CV_8U, cv::Scalar(220));
        for (int i = 0; i < 7; ++i) {
            if (i != 5)
                cv::rectangle(field, cv::Rect(24 + 32 * i, 10, 18, 44), cv::Scalar(30), cv::FILLED);
        }
        for (const QRect &piece : hole)
            cv::rectangle(field, cv::Rect(piece.x(), piece.y(), piece.width(), piece.height()),
                          cv::Scalar(30), cv::FILLED);
        QCOMPARE(markCount(field), marks);
    }

    // Faint characters (haze, dusk) on a field with a dark rim round it: ink and paper are told
    // apart where the characters stand, so the row is still cut into its marks rather than the rim
    // taken for the only ink.
    void faintRowBesideDarkEdges_data()
    {
        QTest::addColumn<QString>("edges");
        QTest::newRow("clean paper") << "none";
        QTest::newRow("dark rim round the field") << "rim";
    }
    void faintRowBesideDarkEdges()
    {
        QFETCH(QString, edges);
        cv::Mat field(80, 352, CV_8U, cv::Scalar(200));
        if (edges == u"rim")
            cv::rectangle(field, cv::Rect(0, 0, field.cols, field.rows), cv::Scalar(40), 7);
        for (int i = 0; i < 7; ++i)
            cv::rectangle(field, cv::Rect(40 + 40 * i, 20, 18, 36), cv::Scalar(165), cv::FILLED);
        QCOMPARE(markCount(field), 7);
    }

    // A J whose tail descends below the other characters' feet stands on the row's top line: its
    // mark is the whole J, tail and all, not its top cut off at the row's feet (an I). A mark as
    // tall that starts below the top line (mud run down from a character), or hangs lower than any
    // tail, is taken only as far as the row reaches.
    void rowKeepsATailBelowItsFeet_data()
    {
        QTest::addColumn<QRect>("mark");
        QTest::addColumn<bool>("whole");
        QTest::newRow("tail a third below the feet") << QRect(120, 14, 18, 40) << true;
        QTest::newRow("tail under a half below the feet") << QRect(120, 15, 18, 43) << true;
        QTest::newRow("as tall, below the top line") << QRect(120, 24, 18, 40) << false;
        QTest::newRow("hanging too low") << QRect(120, 14, 18, 52) << false;
    }
    void rowKeepsATailBelowItsFeet()
    {
        QFETCH(QRect, mark);
        QFETCH(bool, whole);
        cv::Mat field(80, 352, CV_8U, cv::Scalar(220));
        for (int i = 0; i < 7; ++i) {
            if (i != 3)
                cv::rectangle(field, cv::Rect(24 + 32 * i, 14, 18, 30), cv::Scalar(30), cv::FILLED);
        }
        cv::rectangle(field, cv::Rect(mark.x(), mark.y(), mark.width(), mark.height()), cv::Scalar(30),
                      cv::FILLED);
        const RowMarks row = CutRowMarks(field);
        QCOMPARE(row.boxes.size(), std::size_t(7));
        const cv::Rect &cut = row.boxes[3];
        QVERIFY(std::abs(cut.x - mark.x()) <= 2);
        if (whole)
            QVERIFY2(std::abs(cut.y + cut.height - (mark.y() + mark.height())) <= 2, "the tail is cut off");
        else
            QVERIFY2(cut.y + cut.height <= 14 + 30 + 2, "the mark reaches below the row");
    }

    // Windows laid on blank paper read as whatever the classifier answers there: a row of five
    // strokes with paper before it is no plate even to a classifier that sees a 1 everywhere.
    void noWindowOnThePaper()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath("platechars.yml.gz");
        QVERIFY(writeModel(file, GlyphFeatures(cv::Mat()).cols, CharClassCount, 1));
        CharReader reader;
        QVERIFY(reader.open(file.toStdString()));
        cv::Mat field(80, 352, CV_8U, cv::Scalar(220));
        for (int x = 200; x < 340; x += 28)
            cv::rectangle(field, cv::Rect(x, 16, 8, 48), cv::Scalar(30), cv::FILLED);
        const std::vector<PlateReading> readings = reader.read(field, 1, nullptr, true);
        QVERIFY2(readings.empty(), readings.empty() ? "" : readings.front().text.c_str());
    }
};

QTEST_APPLESS_MAIN(TestCharReader)
#include "test_charreader.moc"
