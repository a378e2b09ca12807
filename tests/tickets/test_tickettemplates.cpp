/*
 * Tests how template files come into being and how they are read. ensureDefaults fills the Label
 * folder: the exit template gets the built-in text unless the station has one, and the entry
 * template starts as a copy of the exit file. readAll reports a file it can't read, while load
 * hides the failure and returns a list of fixed length. The tests write and compare raw bytes, so
 * byte marks, line ends and encodings are checked as well as text.
 */
#include "testhome.h"
#include "tickettemplates.h"

#include <QtTest>

class TestTicketTemplates : public QObject
{
    Q_OBJECT

private slots:
    void ensureDefaults_writesExitTemplateAndEntryCopy();
    void ensureDefaults_keepsExistingFiles();
    void ensureDefaults_replacesEmptyFiles();
    void ensureDefaults_unwritableFolder_reportsError();
    void load_data();
    void load();
    void readAll_missingFile_fails();
};

void TestTicketTemplates::ensureDefaults_writesExitTemplateAndEntryCopy()
{
    TestHome home;
    QVERIFY(TicketTemplates::ensureDefaults(home.path(), QStringLiteral("TR")));

    const QByteArray exitBytes = home.read(QStringLiteral("Label/Tovrelt_E_TR.klp"));
    QVERIFY(exitBytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(exitBytes.endsWith("\r\n"));
    // Equal counts of CR LF pairs and of line feeds mean that no line ends in a bare line feed.
    QCOMPARE(exitBytes.count("\r\n"), 20);
    QCOMPARE(exitBytes.count('\n'), 20);
    QCOMPARE(home.read(QStringLiteral("Label/Tovrelt_G_TR.klp")), exitBytes);

    const QStringList lines = TicketTemplates::decodeLines(exitBytes);
    // The file ends with a line end, and that must not decode to a 21st, empty line.
    QCOMPARE(lines.size(), 20);
    QCOMPARE(lines.at(0), QString(41, QLatin1Char('/')));
    QVERIFY(lines.at(1).startsWith(QStringLiteral("[#27][#14]")) &&
            lines.at(1).endsWith(QStringLiteral("[#18]")));
    QVERIFY(lines.at(2).startsWith(QStringLiteral("[#27][#14]Tel:")));
    QVERIFY(lines.at(3).startsWith(QStringLiteral("[#27][#14]    ")) &&
            lines.at(3).endsWith(QStringLiteral(" [#18]")));
    // Labels are padded to 15 characters so that the colons line up: PLAKA gets ten blanks, ÇIKIS
    // TARIHI three and NET twelve.
    QCOMPARE(lines.at(4), QStringLiteral("PLAKA          : [#27][#14][PLAKANO][#18]"));
    QCOMPARE(lines.at(5), QString(41, QLatin1Char('-')));
    QCOMPARE(lines.at(8), QStringLiteral("ÇIKIS TARIHI   : [CTARIHI]"));
    QCOMPARE(lines.at(10), QStringLiteral("MÜSTERI ADI    : [MUSTERIADI]"));
    QCOMPARE(lines.at(14), QStringLiteral("SOFÖR ADI      : [SOFORADI]"));
    QCOMPARE(lines.at(15), QString(41, QLatin1Char('-')));
    QCOMPARE(lines.at(18), QStringLiteral("NET            : [#27][#14][NET][#18]"));
    QCOMPARE(lines.at(19), QString(41, QLatin1Char('/')));
}

void TestTicketTemplates::ensureDefaults_keepsExistingFiles()
{
    TestHome home;
    // The content has no UTF-8 mark, unlike the default template, so rewriting the file even with
    // the same text would show.
    home.write(QStringLiteral("Label/Tovrelt_E_EN.klp"), "MINE [FISNO]\r\n");
    QVERIFY(TicketTemplates::ensureDefaults(home.path(), QStringLiteral("EN")));
    QCOMPARE(home.read(QStringLiteral("Label/Tovrelt_E_EN.klp")), QByteArray("MINE [FISNO]\r\n"));
    // The entry template starts as the station's own exit template, byte for byte.
    QCOMPARE(home.read(QStringLiteral("Label/Tovrelt_G_EN.klp")), QByteArray("MINE [FISNO]\r\n"));

    // Now both files exist and differ, so the second call must neither copy the exit template
    // again nor write defaults.
    home.write(QStringLiteral("Label/Tovrelt_G_EN.klp"), "ENTRY\r\n");
    QVERIFY(TicketTemplates::ensureDefaults(home.path(), QStringLiteral("EN")));
    QCOMPARE(home.read(QStringLiteral("Label/Tovrelt_G_EN.klp")), QByteArray("ENTRY\r\n"));
}

// A file of no bytes counts as missing. If its mere presence were enough, such a station would go
// on with blank tickets.
void TestTicketTemplates::ensureDefaults_replacesEmptyFiles()
{
    // What a first start on a full disk left: both files there, nothing in them.
    TestHome home;
    home.write(QStringLiteral("Label/Tovrelt_E_TR.klp"), {});
    home.write(QStringLiteral("Label/Tovrelt_G_TR.klp"), {});
    QVERIFY(TicketTemplates::ensureDefaults(home.path(), QStringLiteral("TR")));
    const QByteArray exitBytes = home.read(QStringLiteral("Label/Tovrelt_E_TR.klp"));
    // An item of the built-in template shows that the exit file was filled, not merely touched.
    QVERIFY(exitBytes.contains("[TARTIM1]"));
    QCOMPARE(home.read(QStringLiteral("Label/Tovrelt_G_TR.klp")), exitBytes);
}

void TestTicketTemplates::ensureDefaults_unwritableFolder_reportsError()
{
    TestHome home;
    // A plain file that holds the folder's name stops the write whatever rights the user running
    // the test has.
    home.write(QStringLiteral("Label"), "a file where the folder should be");
    QString error;
    QVERIFY(!TicketTemplates::ensureDefaults(home.path(), QStringLiteral("TR"), &error));
    QVERIFY(error.contains(QStringLiteral("Tovrelt_E_TR.klp")));
}

void TestTicketTemplates::load_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("firstLines");

    QByteArray many;
    for (int i = 1; i <= 45; ++i)
        many += "line " + QByteArray::number(i) + "\r\n";
    QStringList first41;
    for (int i = 1; i <= 41; ++i)
        first41 << QStringLiteral("line %1").arg(i);

    // The mark must not become part of the first line, and the two blanks before x must survive.
    QTest::newRow("bom belongs to no line")
        << QByteArray("\xEF\xBB\xBFPLAKA : [PLAKANO]\r\n  x\r\n") << QStringList{"PLAKA : [PLAKANO]", "  x"};
    // Covers bare line feeds and a last line without a line end as well.
    QTest::newRow("utf-8 without bom") << QByteArray("ŞOFÖR\nb") << QStringList{"ŞOFÖR", "b"};
    // These bytes can't be UTF-8: DE opens a two-byte sequence, but 4F can't continue one. So they
    // have to be read as cp1254, where DE is Ş and D6 is Ö.
    QTest::newRow("cp1254 of the old program") << QByteArray("\xDE\x4F\x46\xD6R\r\n") << QStringList{"ŞOFÖR"};
    QTest::newRow("more than 41 lines") << many << first41;
    QTest::newRow("empty file") << QByteArray() << QStringList();
}

void TestTicketTemplates::load()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, firstLines);
    TestHome home;
    home.write(QStringLiteral("Label/Tovrelt_G_TR.klp"), bytes);
    const QStringList lines =
        TicketTemplates::load(TicketTemplates::path(home.path(), TicketKind::Entry, QStringLiteral("TR")));
    // The length is the same for each row, from the empty file to the one with 45 lines, so
    // callers can index the list without asking how long the template is.
    QCOMPARE(lines.size(), TicketTemplates::MemoryLines);
    QCOMPARE(lines.mid(0, firstLines.size()), firstLines);
    // Whatever the file didn't supply must be blank. For the 45-line row there is nothing left to
    // check here.
    for (qsizetype i = firstLines.size(); i < lines.size(); ++i)
        QVERIFY(lines.at(i).isEmpty());
}

// The same missing path gives two results: readAll returns no value and names the file in its
// error, while load returns blank lines.
void TestTicketTemplates::readAll_missingFile_fails()
{
    TestHome home;
    const QString path = TicketTemplates::path(home.path(), TicketKind::Exit, QStringLiteral("RU"));
    QString error;
    QVERIFY(!TicketTemplates::readAll(path, &error).has_value());
    QVERIFY(error.contains(QStringLiteral("Tovrelt_E_RU.klp")));
    // The memory copy of a missing file is an empty template (the start goes on).
    QCOMPARE(TicketTemplates::load(path), QStringList(TicketTemplates::MemoryLines, QString()));
}

TOVRELT_TEST_MAIN_CORE(TestTicketTemplates)
#include "test_tickettemplates.moc"
