/*
 * Checks how language files become a table of numbered texts. LanguageFile::parse fills slots from
 * raw bytes, load does so from a path, locate finds the file for a code in the data or program
 * folder, and loadLanguage puts these together with Turkish as the fallback. Parsing writes into
 * the table it is given, so texts from an earlier file can remain. The last tests turn from
 * made-up input to the shipped files and compare them with a list of required slots.
 */
#include "languagecodes.h"
#include "languagefile.h"
#include "testhome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// slot:text pairs of the non-empty slots, e.g. "1:Dosya|2:Program".
QString describe(const LanguageTable &table)
{
    QStringList parts;
    // The loop starts at 0 although entries are numbered from 1, so a text that landed in slot 0
    // by mistake would show up in the result.
    for (int slot = 0; slot <= LanguageTable::LastSlot; ++slot) {
        if (!table[slot].isEmpty())
            parts << QString::number(slot) + QLatin1Char(':') + table[slot];
    }
    return parts.join(QLatin1Char('|'));
}

// Reads the slot numbers, parted by blanks or line ends, that each shipped language must fill. It
// returns an empty list when the file can't be opened, so the caller has to check the size.
QList<int> requiredSlots()
{
    QFile file(sourceDir() + "/tests/core/language/required-slots.txt");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<int> slotNumbers;
    for (const QByteArray &line : file.readAll().split('\n')) {
        // A comment line must have # as its very first character; with a blank before it, its
        // words would be read as numbers.
        if (line.startsWith('#'))
            continue;
        // simplified() turns tabs, carriage returns and runs of blanks into single blanks. An
        // empty line still gives one empty word, which the test below drops.
        for (const QByteArray &word : line.simplified().split(' ')) {
            if (!word.isEmpty())
                slotNumbers << word.toInt();
        }
    }
    return slotNumbers;
}

} // namespace

// Tables and folders are local to each test, so the tests can run alone or in another order.
class TestLanguageFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_slotRules_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("heading then entries")
            << QByteArray("[TR]\n1,Dosya\n2,Program\n") << "1:Dosya|2:Program";
        // The position counts, not the number in the file: the entries written as 5 and 9 land in
        // slots 1 and 2.
        QTest::newRow("written numbers are not used")
            << QByteArray("[TR]\n5,Dosya\n9,Program\n") << "1:Dosya|2:Program";
        QTest::newRow("no heading: first line is slot 1") << QByteArray("7,a\n7,b") << "1:a|2:b";
        // The second heading sets the count back to 1 without clearing the table, so x replaces a
        // while b and c stay.
        QTest::newRow("second heading restarts at 1")
            << QByteArray("[A]\n1,a\n2,b\n3,c\n[B]\n1,x\n") << "1:x|2:b|3:c";
        // A line that isn't an entry counts as a heading, so the next entry goes to slot 1 again
        // and b replaces a. The four rows that follow reach the same effect in other ways.
        QTest::newRow("empty line is a heading") << QByteArray("1,a\n\n1,b\n") << "1:b";
        QTest::newRow("line without comma is a heading") << QByteArray("1,a\nabc\n1,b\n") << "1:b";
        QTest::newRow("key with a non-digit is a heading") << QByteArray("1,a\n1a,b\n1,c\n") << "1:c";
        QTest::newRow("empty key is a heading") << QByteArray("1,a\n,b\n1,c\n") << "1:c";
        // The mark sits before the first digit, so "1,a" is no longer an entry and b takes slot 1.
        // The literal is split because the digit 1 would otherwise be read as part of the \xBF
        // escape.
        QTest::newRow("byte order mark makes a heading") << QByteArray("\xEF\xBB\xBF"
                                                                       "1,a\n1,b\n")
                                                         << "1:b";
        // The entry holding a pair of double quotes is not stored, but the count moves on, so c
        // goes to slot 3 and not to slot 2.
        QTest::newRow("double quotes skip the entry but take its slot")
            << QByteArray("[T]\n1,a\n2,say \"\"x\"\"\n3,c\n") << "1:a|3:c";
        // The line is cut at its first comma; later commas belong to the text.
        QTest::newRow("comma inside the text kept whole") << QByteArray("[T]\n12,a,b\n") << "1:a,b";
        QTest::newRow("text is not trimmed") << QByteArray("[T]\n1, Kapat \n") << "1: Kapat ";
        // describe() leaves out empty slots, so slot 1 is missing from the expected string.
        QTest::newRow("empty text stored empty") << QByteArray("[T]\n1,\n2,b\n") << "2:b";
        QTest::newRow("windows line ends")
            << QByteArray("[T]\r\n1,Dosya\r\n2,Yardım\r\n") << QString::fromUtf8("1:Dosya|2:Yardım");
        QTest::newRow("utf-8 text") << QString::fromUtf8("[T]\n1,İçeride\n").toUtf8()
                                    << QString::fromUtf8("1:İçeride");
    }
    void parse_slotRules()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        LanguageTable table;
        LanguageFile::parse(bytes, table);
        QCOMPARE(describe(table), expected);
    }

    void parse_entriesBeyond200AreIgnored()
    {
        QByteArray bytes("[T]\n");
        // Each line carries the number 1, yet the texts t1 to t200 fill slots 1 to 200. The last
        // five entries are dropped and the returned count stays at 200.
        for (int i = 1; i <= 205; ++i)
            bytes += "1,t" + QByteArray::number(i) + "\n";
        LanguageTable table;
        QCOMPARE(LanguageFile::parse(bytes, table), 200);
        QCOMPARE(table[200], QString("t200"));
        QCOMPARE(table[201], QString());
        QCOMPARE(table[0], QString());
    }

    void parse_keepsSlotsTheNewFileLacks()
    {
        LanguageTable table;
        // The quoted second entry is skipped, which leaves slot 2 free for the text set by hand
        // below.
        LanguageFile::parse("[TR]\n1,Dosya\n2,\"\"\n3,Kapat\n", table);
        table.set(2, "Program");
        // This file skips slot 2 and has no third entry, so Program and Kapat must survive while
        // Dosya becomes File.
        LanguageFile::parse("[EN]\n1,File\n2,\"\"\n", table);
        QCOMPARE(table[1], QString("File"));
        QCOMPARE(table[2], QString("Program"));
        QCOMPARE(table[3], QString("Kapat"));
        // menu() joins the slots with a blank and puts the & of the shortcut key before the first.
        QCOMPARE(table.menu({1, 3}), QString("&File Kapat"));
    }

    void locate_ignoresCaseAndPrefersTheDataFolder()
    {
        TestHome home;
        // Folder names, file names and extensions differ in case, which matters on file systems
        // that tell case apart.
        home.write("program/Lng/Ru.lng2", "[RU]\n1,P\n");
        home.write("program/Lng/Tr.lng2", "[TR]\n1,P\n");
        home.write("data/lng/TR.LNG2", "[TR]\n1,D\n");
        const QString data = home.file("data");
        const QString program = home.file("program");
        // Turkish is in both folders and the data folder wins. Russian is found in the program
        // folder because the data folder lacks it.
        QCOMPARE(LanguageFile::locate(data, program, "tr"), home.file("data/lng/TR.LNG2"));
        QCOMPARE(LanguageFile::locate(data, program, "RU"), home.file("program/Lng/Ru.lng2"));
        QCOMPARE(LanguageFile::locate(data, program, "FA"), QString());
        QCOMPARE(LanguageFile::locate(data, program, ""), QString());
    }

    void loadLanguage_fallsBackToTurkishWithoutWaiting()
    {
        TestHome home;
        home.write("Lng/Tr.lng2", "[TR]\n1,Dosya\n");
        LanguageTable table;
        // There is no FA file, so Turkish is loaded and dilName reports the language in use, not
        // the one asked for.
        const auto result = LanguageFile::loadLanguage(home.path(), home.file("none"), "FA", table);
        QCOMPARE(result.dilName, QString("TR"));
        QVERIFY(result.loaded);
        QCOMPARE(table[1], QString("Dosya"));
    }

    void loadLanguage_noFileAtAllKeepsTheTable()
    {
        TestHome home;
        LanguageTable table;
        table.set(1, "Dosya");
        const auto result = LanguageFile::loadLanguage(home.path(), home.file("none"), "EN", table);
        // The name is TR even though nothing was read, so a caller must look at loaded to tell the
        // two cases apart.
        QCOMPARE(result.dilName, QString("TR"));
        QVERIFY(!result.loaded);
        QVERIFY(result.path.isEmpty());
        QCOMPARE(table[1], QString("Dosya"));
        QVERIFY(!LanguageFile::load(home.file("Lng/missing.lng2"), table));
    }

    void shippedFiles_fillEveryUsedSlot_data()
    {
        QTest::addColumn<QString>("code");
        for (const QString &code : LanguageCodes())
            QTest::newRow(qPrintable(code)) << code;
    }
    void shippedFiles_fillEveryUsedSlot()
    {
        QFETCH(QString, code);
        const QList<int> required = requiredSlots();
        // Without this check an unreadable list would leave the loop at the end with nothing to
        // test, and the test would pass.
        QVERIFY(required.size() > 150);
        // The build copies the files beside the program; the loader finds them there.
        const QString binDir = qEnvironmentVariable("TOVRELT_BIN_DIR");
        // The variable must be set by whatever starts the tests; without it the test stops here.
        QVERIFY(!binDir.isEmpty());
        // This folder stays empty, so the file found must come from binDir.
        TestHome home;
        LanguageTable table;
        const auto result = LanguageFile::loadLanguage(home.path(), binDir, code, table);
        QVERIFY2(result.loaded, qPrintable(code));
        // A fallback to Turkish would also report loaded as true, so the name has to be compared
        // as well.
        QCOMPARE(result.dilName, code);
        QCOMPARE(QFileInfo(result.path).fileName(), LanguageFileName(code));

        QFile source(sourceDir() + "/lng/" + LanguageFileName(code));
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QByteArray bytes = source.readAll();
        QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
        // Bytes that aren't valid UTF-8 decode to the replacement character, so finding one means
        // the file was saved in another encoding.
        QVERIFY(!QString::fromUtf8(bytes).contains(QChar::ReplacementCharacter));
        QFile copy(result.path);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        // Comparing the bytes catches an outdated copy beside the program.
        QCOMPARE(copy.readAll(), bytes);

        for (int slot : required)
            QVERIFY2(!table[slot].trimmed().isEmpty(), qPrintable(code + " slot " + QString::number(slot)));
    }

    void shippedFiles_keepTheGivenTurkishTexts()
    {
        LanguageTable tr;
        QVERIFY(LanguageFile::load(sourceDir() + "/lng/Tr.lng2", tr));
        // Texts are joined in the order of the list, not by slot number. Slot 53 supplies Giriş
        // here and again in the four-part text below, so changing it affects both.
        QCOMPARE(tr.menu({79, 53}) + " [F2]", QString::fromUtf8("&Araç Giriş [F2]"));
        QCOMPARE(tr.join({54, 138, 18}), QString::fromUtf8("Çıkış Fiş No"));
        QCOMPARE(tr.join({58, 167, 53, 20}), QString::fromUtf8("Manuel Ürün Giriş Kayıt"));
        QCOMPARE(tr[80], QString::fromUtf8("Lütfen Bekleyin ...."));
        // The exit window recognises a fixed-tare vehicle by this text in its waybill box.
        QCOMPARE(tr[14], QString("SABIT DARA"));
    }

    void rightToLeft()
    {
        QVERIFY(IsRightToLeftLanguage("AR"));
        QVERIFY(IsRightToLeftLanguage("fa"));
        QVERIFY(!IsRightToLeftLanguage("TR"));
        QVERIFY(!IsRightToLeftLanguage(""));
        // The file name has a capital first letter and a small second one, whatever the code's own
        // spelling: RU gives Ru.lng2.
        QCOMPARE(LanguageFileName("RU"), QString("Ru.lng2"));
    }
};

TOVRELT_TEST_MAIN_CORE(TestLanguageFile)
#include "test_languagefile.moc"
