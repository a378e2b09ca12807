/*
 * Checks that CsvReader finds the separator and the encoding by itself and splits the bytes into
 * rows of fields. Every data row goes through read and then, written to a temporary file, through
 * readFile, and both must give the same rows. A separate test covers a file that does not exist.
 */
#include "csvreader.h"
#include "testhome.h"

#include <QtTest>

using Rows = QList<QStringList>;

class TestCsvReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reads_data();
    void reads();
    void missingFileIsAnError();
};

void TestCsvReader::reads_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<Rows>("rows");

    QTest::newRow("comma") << QByteArray("Ad,Kod\r\nACME,12\r\n") << QChar(u',')
                           << Rows{{"Ad", "Kod"}, {"ACME", "12"}};
    // The second line holds two commas and one semicolon, but the header has only a semicolon, and
    // that decides.
    QTest::newRow("semicolon, commas inside") << QByteArray("Ad;Adres\nA,B;Cad. 1, No 2\n") << QChar(u';')
                                              << Rows{{"Ad", "Adres"}, {"A,B", "Cad. 1, No 2"}};
    // Inside quotes a doubled quote stands for one quote, and the line break is kept as \r\n.
    QTest::newRow("quoted separator, quote, line break")
        << QByteArray("a,b\n\"x,y\",\"say \"\"hi\"\"\"\n\"two\r\nlines\",z") << QChar(u',')
        << Rows{{"a", "b"}, {"x,y", "say \"hi\""}, {"two\r\nlines", "z"}};
    // Two semicolons inside the quotes lose against the one comma outside them.
    QTest::newRow("quotes in header do not decide the separator")
        << QByteArray("\"a;b;c\",d\n1,2\n") << QChar(u',') << Rows{{"a;b;c", "d"}, {"1", "2"}};
    // Rows are neither padded nor cut to the header's width. An empty line becomes a row with one
    // empty field, and the last row needs no line break.
    QTest::newRow("ragged rows and empty line") << QByteArray("a;b;c\n1\n\n1;2;3;4") << QChar(u';')
                                                << Rows{{"a", "b", "c"}, {"1"}, {""}, {"1", "2", "3", "4"}};
    QTest::newRow("empty fields") << QByteArray(",,\n") << QChar(u',') << Rows{{"", "", ""}};
    // The literal is split after \x9E because the e that follows is a hex digit.
    QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBF\xC5\x9E"
                                                   "ek\xC3\xBC"
                                                   "r;1\n")
                                     << QChar(u';') << Rows{{QString::fromUtf8("Şekür"), "1"}};
    QTest::newRow("UTF-8 without mark")
        << QByteArray("\xC4\xB0zmir,2") << QChar(u',') << Rows{{QString::fromUtf8("İzmir"), "2"}};
    // Bytes that are no UTF-8: the Turkish Windows code page (Ş = DE, ğ = F0, İ = DD).
    QTest::newRow("CP1254") << QByteArray("\xDE"
                                          "eker;\xDD"
                                          "\xF0"
                                          "ne\n")
                            << QChar(u';') << Rows{{QString::fromUtf8("Şeker"), QString::fromUtf8("İğne")}};
    QTest::newRow("unclosed quote keeps the rest")
        << QByteArray("a,\"b\nc") << QChar(u',') << Rows{{"a", "b\nc"}};
    QTest::newRow("text after a closing quote is kept")
        << QByteArray("\"ab\"c,d") << QChar(u',') << Rows{{"abc", "d"}};
    // With nothing to decide on, the separator is reported as a comma.
    QTest::newRow("empty file") << QByteArray() << QChar(u',') << Rows{};
}

void TestCsvReader::reads()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QChar, separator);
    QFETCH(Rows, rows);
    // Starts as a null character, so the comparison below fails if read does not set it.
    QChar found;
    QCOMPARE(CsvReader::read(bytes, &found), rows);
    QCOMPARE(found, separator);

    TestHome home;
    home.write(QStringLiteral("temp/in.csv"), bytes);
    Rows fromFile;
    QVERIFY(CsvReader::readFile(home.file(QStringLiteral("temp/in.csv")), &fromFile));
    QCOMPARE(fromFile, rows);
}

void TestCsvReader::missingFileIsAnError()
{
    TestHome home;
    // The old content shows that a failed read leaves the caller's rows untouched.
    Rows rows{{"kept"}};
    QString error;
    QVERIFY(!CsvReader::readFile(home.file(QStringLiteral("none.csv")), &rows, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(rows, Rows{{"kept"}});
}

TOVRELT_TEST_MAIN_CORE(TestCsvReader)
#include "test_csvreader.moc"
