/*
 * Checks the XML that carries recognised plates, from both ends: the writer's text against literal
 * XML, and the parser's plates against short descriptions. Small helpers build plates and pass
 * them through the writer, and most of the parser's good input is that output, so the two sides
 * are held to the same format. Hand-written documents cover what the writer does not produce, such
 * as a decimal comma, bad numbers, entities and oversized input. The parser's answer has two
 * levels: no value for a document it refuses, and a list, perhaps empty, for one it accepts.
 */
#include "alprresult.h"
#include "resultxml.h"
#include "testhome.h"

#include <QCoreApplication>
#include <QtTest>

namespace {

// Corners are given in the order they are written to the XML, which is the order the parser tests
// expect back. Passing {} for either argument suits tests that do not look at that part.
RecognisedPlate plate(std::vector<RecognisedPlate::Candidate> candidates,
                      std::array<RecognisedPlate::Corner, 4> corners)
{
    RecognisedPlate p;
    p.candidates = std::move(candidates);
    p.corners = corners;
    return p;
}

// topn is the number of readings kept for each plate, not the number of plates.
QByteArray written(const std::vector<RecognisedPlate> &plates, int topn)
{
    return QByteArray::fromStdString(WriteLicensePlateResult(plates, topn));
}

// One plate with `candidates` readings "34ABC1<i>", as the library writes it.
QByteArray plateWithCandidates(int candidates)
{
    RecognisedPlate p = plate({}, {{{0, 0}, {10, 0}, {10, 5}, {0, 5}}});
    for (int i = 0; i < candidates; ++i)
        p.candidates.push_back({"34ABC1" + std::to_string(i), 90.0 - i});
    // The limit equals the number of readings, so the writer drops none and any cut seen in a test
    // is the parser's.
    return written({p}, candidates);
}

// The first element of that name, with its tags.
QByteArray element(const QByteArray &xml, const QByteArray &name)
{
    // Expects the element to be present. For x in "<r><x>10</x></r>" the start is 3 and the
    // closing tag is at 8, so 8 + 4 - 3 = 9 characters are taken: "<x>10</x>".
    const qsizetype start = xml.indexOf("<" + name + ">");
    const QByteArray end = "</" + name + ">";
    return xml.mid(start, xml.indexOf(end, start) + end.size() - start);
}

// Each plate has a text of its own (06B1000, 06B1001, ...) and lies one pixel further right than
// the one before, so no two are equal.
QByteArray manyPlates(int count)
{
    std::vector<RecognisedPlate> plates;
    for (int i = 0; i < count; ++i)
        plates.push_back(
            plate({{"06B" + std::to_string(1000 + i), 80}}, {{{i, 0}, {i + 10, 0}, {i + 10, 5}, {i, 5}}}));
    return written(plates, 1);
}

} // namespace

Q_DECLARE_METATYPE(QList<TPlate>)

class TestAlprResult : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writer_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QByteArray>("expected");
        // No plates give no text at all, not an empty root element. The parser's "empty" row takes
        // the same text back as a good result with no plates.
        QTest::newRow("no plate: empty text") << written({}, 5) << QByteArray();
        // With a limit of 2 the reading at 40 is left out. The first reading is repeated as
        // BestPlateString, and confidences are written with six decimals.
        QTest::newRow("one plate, top-n cuts the third candidate")
            << written({plate({{"34ABC123", 91.25}, {"34ABC128", 62.5}, {"34A8C123", 40}},
                              {{{10, 20}, {110, 22}, {108, 45}, {9, 43}}})},
                       2)
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LicensePlateResult>\n"
                          "<Plates><PlateObjectCounter>0</PlateObjectCounter><BestPlateString>34ABC123</"
                          "BestPlateString>"
                          "<PlateConfidence><LPString>34ABC123</LPString><Confidence>91.250000</Confidence></"
                          "PlateConfidence>"
                          "<PlateConfidence><LPString>34ABC128</LPString><Confidence>62.500000</Confidence></"
                          "PlateConfidence>"
                          "<PlatePositions><PlatePoints><x>10</x><y>20</y></PlatePoints><PlatePoints><x>110</"
                          "x><y>22</y>"
                          "</PlatePoints><PlatePoints><x>108</x><y>45</y></PlatePoints><PlatePoints><x>9</"
                          "x><y>43</y>"
                          "</PlatePoints></PlatePositions></Plates></LicensePlateResult>");
        QTest::newRow("markup in a reading is escaped")
            << element(written({plate({{"<&>", 50}}, {})}, 1), "BestPlateString")
            << QByteArray("<BestPlateString>&lt;&amp;&gt;</BestPlateString>");
    }
    void writer()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QByteArray, expected);
        QCOMPARE(xml, expected);
    }

    void plateStringListsBestReadings()
    {
        // Each plate's text ends in a semicolon, the last one's too.
        QCOMPARE(WritePlateString({plate({{"34ABC123", 90}}, {}), plate({{"06B1234", 80}}, {})}),
                 "34ABC123;06B1234;");
    }

    // Plates as (best; candidate:confidence, ...; corners) lines, to compare whole results at once.
    void parser_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<bool>("wellFormed");
        QTest::addColumn<QStringList>("plates");
        const QByteArray twoPlates = written(
            {plate({{"34ABC123", 91.5}, {"34ABC128", 60}}, {{{10, 20}, {110, 22}, {108, 45}, {9, 43}}}),
             plate({{"06B1234", 77}}, {{{500, 300}, {600, 300}, {600, 330}, {500, 330}}})},
            5);
        // Empty and blank input mean that nothing was recognised: the result has a value, an empty
        // list, unlike the refused documents further down.
        QTest::newRow("empty") << QByteArray() << true << QStringList();
        QTest::newRow("blank") << QByteArray(" \r\n") << true << QStringList();
        QTest::newRow("one plate") << written(
                                          {plate({{"34ABC123", 91.5}}, {{{1, 2}, {3, 4}, {5, 6}, {7, 8}}})},
                                          5)
                                   << true << QStringList{"34ABC123; 34ABC123:91.5; 1,2 3,4 5,6 7,8"};
        // The plates differ in number of readings and in corners, so anything carried over from
        // the first to the second would show in its line.
        QTest::newRow("two plates, each with its own candidates and corners")
            << twoPlates << true
            << QStringList{"34ABC123; 34ABC123:91.5 34ABC128:60; 10,20 110,22 108,45 9,43",
                           "06B1234; 06B1234:77; 500,300 600,300 600,330 500,330"};
        // Spaces round the number are dropped and the comma is read as a decimal point, giving
        // 55.25. The document has no BestPlateString and no corners, so both ends of the
        // description stay empty: the best plate is not filled in from the candidates.
        QTest::newRow("confidence with a comma")
            << QByteArray("<r><Plates><PlateObjectCounter>0</PlateObjectCounter><LPString>12AB34</LPString>"
                          "<Confidence> 55,25 </Confidence></Plates></r>")
            << true << QStringList{"; 12AB34:55.25; "};
        // Going over the limit cuts the list but does not refuse the document. Readings 0 to 15
        // remain, so the last one is 34ABC115 at 90 - 15 = 75.
        QTest::newRow("too many candidates: the first 16 kept")
            << plateWithCandidates(20) << true
            << QStringList{
                   "34ABC10; 34ABC10:90 34ABC11:89 34ABC12:88 34ABC13:87 34ABC14:86 34ABC15:85 34ABC16:84 "
                   "34ABC17:83 34ABC18:82 34ABC19:81 34ABC110:80 34ABC111:79 34ABC112:78 34ABC113:77 "
                   "34ABC114:76 34ABC115:75; 0,0 10,0 10,5 0,5"};
        // "cap" tells parser() to put the same word for each plate, so this row compares the
        // number of plates and not their content.
        QTest::newRow("too many plates: the first 16 kept")
            << manyPlates(40) << true << QStringList(16, "cap");
        QTest::newRow("not XML") << QByteArray("OpenCV error: bad picture") << false << QStringList();
        // The root element is left unclosed, and the whole document is refused rather than
        // returned in part.
        QTest::newRow("cut off") << twoPlates.left(twoPlates.size() / 2) << false << QStringList();
        QTest::newRow("confidence not a number")
            << QByteArray("<r><Plates><PlateObjectCounter>0</PlateObjectCounter><Confidence>high</"
                          "Confidence></Plates></r>")
            << false << QStringList();
        // Qt's own conversion accepts "inf" as a number, so a successful conversion is not enough
        // for a confidence.
        QTest::newRow("confidence not finite")
            << QByteArray("<r><Plates><PlateObjectCounter>0</PlateObjectCounter><Confidence>inf</"
                          "Confidence></Plates></r>")
            << false << QStringList();
        // 1e9 would pass as a floating-point number, but corners are whole pixels and the exponent
        // form is refused.
        QTest::newRow("corner not a number")
            << QByteArray("<r><Plates><PlateObjectCounter>0</"
                          "PlateObjectCounter><PlatePositions><PlatePoints><x>1e9</x>"
                          "<y>0</y></PlatePoints></PlatePositions></Plates></r>")
            << false << QStringList();
        // Well-formed XML in which b would expand to 4 x 10 = 40 characters. That is far shorter
        // than the 300 of the next row, so the entities are what this row tests, not the length.
        QTest::newRow("entity expansion refused")
            << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
                          "\"&a;&a;&a;&a;\">]>"
                          "<r><Plates><PlateObjectCounter>0</PlateObjectCounter><BestPlateString>&b;</"
                          "BestPlateString>"
                          "</Plates></r>")
            << false << QStringList();
        QTest::newRow("oversized value") << QByteArray("<r><Plates><BestPlateString>" + QByteArray(300, 'A') +
                                                       "</BestPlateString></Plates></r>")
                                         << false << QStringList();
        // 2 << 20 is 2 MiB of spaces: well-formed and without a single plate, so the size is what
        // gets it refused.
        QTest::newRow("oversized document")
            << QByteArray("<r>" + QByteArray(2 << 20, ' ') + "</r>") << false << QStringList();
    }
    void parser()
    {
        QFETCH(QByteArray, xml);
        QFETCH(bool, wellFormed);
        QFETCH(QStringList, plates);
        const std::optional<QList<TPlate>> result = ParseLicensePlateResult(xml);
        QCOMPARE(result.has_value(), wellFormed);
        // The comparison above has already settled whether a value was due. A refused document
        // ends here, before the empty optional is dereferenced.
        if (!result)
            return;
        QStringList described;
        for (const TPlate &p : *result) {
            // value(0) gives an empty string for an empty list, where at(0) would be out of range.
            if (plates.value(0) == u"cap") {
                described << QStringLiteral("cap");
                continue;
            }
            QStringList candidates, corners;
            for (int i = 0; i < p.GetConfidencePlateCount(); ++i)
                candidates << p.GetConfidencePlate(i).PlateString + u':' +
                                  QString::number(p.GetConfidencePlate(i).Confidence);
            // A plate without corners in the XML may have no points object, and its corner part
            // then stays empty.
            if (p.PlatePointsPos) {
                for (const QPoint &c : p.PlatePointsPos->corners())
                    corners << QStringLiteral("%1,%2").arg(c.x()).arg(c.y());
            }
            described << p.BestPlate + QStringLiteral("; ") + candidates.join(u' ') + QStringLiteral("; ") +
                             corners.join(u' ');
        }
        // Comparing the whole lists also checks the number and the order of the plates.
        QCOMPARE(described, plates);
    }

    // The rectangle the corner setters keep: left from A, top from B, right from C, bottom from D.
    void cornersSetTheRectangle()
    {
        const std::optional<QList<TPlate>> plates = ParseLicensePlateResult(
            written({plate({{"34ABC123", 90}}, {{{10, 20}, {110, 22}, {108, 45}, {9, 43}}})}, 1));
        // Stops the test here if the document was refused or the plate is lost, since the next
        // line reads the first plate.
        QVERIFY(plates && plates->size() == 1);
        const TPlateRectanglePos r = plates->first().PlatePointsPos->PlateRectanglePos();
        // This is not the bounding box of the corners, which would be 9, 20, 110, 45. Each side
        // comes from one corner: A is 10,20 and gives 10, B is 110,22 and gives 22, C is 108,45
        // and gives 108, D is 9,43 and gives 43.
        QCOMPARE(QList<int>({r.X1, r.Y1, r.X2, r.Y2}), QList<int>({10, 22, 108, 43}));
    }
};

int main(int argc, char **argv)
{
    // Called before the application object is built, so the environment is settled by the time Qt
    // starts.
    fixTestEnvironment();
    QCoreApplication app(argc, argv);
    TestAlprResult tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "test_alprresult.moc"
