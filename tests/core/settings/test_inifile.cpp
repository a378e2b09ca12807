/*
 * Checks INI text in both directions: the values read from it and the exact bytes left after an
 * edit. IniDocument parses bytes, answers typed reads with a default to fall back on, and turns
 * itself back into bytes; IniFile ties this to a path, where each write changes one key on disk.
 * Look-ups ignore letter case and take the first match. An edit must leave the other lines, their
 * line ends and a byte order mark as they were, which is why whole files are compared.
 */
#include "inifile.h"
#include "testhome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtTest>
#include <unistd.h>

class TestIniFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One key read with each type's rules: (file text, type, section, key, default, expected).
    void readRules_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("def");
        QTest::addColumn<QVariant>("expected");
        // Wraps one value in a section with CRLF line ends. Rows that concern the section, the key
        // or the encoding spell out their whole text further down.
        const auto row = [](const char *name, const QByteArray &value, const char *type, QVariant def,
                            QVariant expected) {
            QTest::newRow(name) << QByteArray("[S]\r\nK=" + value + "\r\n") << QString::fromLatin1(type)
                                << QStringLiteral("K") << def << expected;
        };
        // A bool is read as a number: 0 is false and 2 or -1 is true. Text and an empty value are
        // no numbers, so they give the default.
        row("bool 0 is false", "0", "bool", true, false);
        row("bool 1 is true", "1", "bool", false, true);
        row("bool 2 is true", "2", "bool", false, true);
        row("bool -1 is true", "-1", "bool", false, true);
        row("bool text gives default true", "abc", "bool", true, true);
        row("bool text gives default false", "abc", "bool", false, false);
        row("bool empty gives default", "", "bool", true, true);
        row("int decimal", "1234", "int", 1, 1234);
        row("int negative", "-5", "int", 1, -5);
        row("int spaces trimmed", "  42  ", "int", 1, 42);
        // The whole value has to be a decimal number: "12abc" is not cut to 12, and "0x10" is not
        // read as 16.
        row("int trailing text gives default", "12abc", "int", 1, 1);
        row("int hex is not decimal", "0x10", "int", 1, 1);
        // A number that does not fit is refused, where a byte below wraps around.
        row("int over 32 bits gives default", "99999999999", "int", 1, 1);
        row("byte -1 is 255", "-1", "byte", 1, 255);
        row("byte 256 wraps to 0", "256", "byte", 1, 0);
        // The low eight bits remain: 300 - 256 = 44, and in the next row -64 + 256 = 192.
        row("byte 300 keeps low bits", "300", "byte", 1, 44);
        row("byte -64 is 192", "-64", "byte", 1, 192);
        row("byte text gives default", "x", "byte", 7, 7);
        row("float dot", "2.5", "float", 1.1, 2.5);
        row("float exponent", "1e3", "float", 1.1, 1000.0);
        // The decimal mark is a period; "2,5" is neither cut to 2 nor read as 2.5.
        row("float comma gives default", "2,5", "float", 1.1, 1.1);
        row("float text gives default", "abc", "float", 1.1, 1.1);
        row("string trimmed", "  Com 2  ", "string", "x", "Com 2");
        // Blanks outside the quotes are trimmed, then the quotes go, so the blank inside them
        // survives.
        row("string quotes removed", "\"a b \"", "string", "x", "a b ");
        // An empty string counts as a value, while an empty bool gives its default.
        row("string empty value is empty", "", "string", "x", "");
        row("string keeps inner equals", "a=b", "string", "x", "a=b");

        QTest::newRow("missing key gives default") << QByteArray("[S]\nOther=1\n") << "int"
                                                   << "K" << QVariant(9) << QVariant(9);
        // The default is cut to eight bits just like a stored value, so -1 comes back as 255.
        QTest::newRow("missing byte default -1 is 255") << QByteArray("[S]\n") << "byte"
                                                        << "K" << QVariant(-1) << QVariant(255);
        QTest::newRow("section and key ignore case") << QByteArray("[s]\nk=v\n") << "string"
                                                     << "K" << QVariant("x") << QVariant("v");
        QTest::newRow("first of duplicated keys") << QByteArray("[S]\nK=1\nK=2\n") << "int"
                                                  << "K" << QVariant(0) << QVariant(1);
        // K stands in the second [S], but the search ends with the first one, so the result is the
        // default 0 and not 2.
        QTest::newRow("first of duplicated sections") << QByteArray("[S]\nA=1\n[S]\nK=2\n") << "int"
                                                      << "K" << QVariant(0) << QVariant(0);
        QTest::newRow("comment is not a key") << QByteArray("[S]\n;K=1\n") << "int"
                                              << "K" << QVariant(0) << QVariant(0);
        QTest::newRow("key of another section") << QByteArray("[T]\nK=1\n[S]\n") << "int"
                                                << "K" << QVariant(0) << QVariant(0);
        QTest::newRow("spaces around key and section") << QByteArray("[ S ]\n  K = 5\n") << "int"
                                                       << "K" << QVariant(0) << QVariant(5);
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF[S]\nK=7\n") << "int"
                                         << "K" << QVariant(0) << QVariant(7);
        // These bytes do not form valid UTF-8, so the text is read as CP1254 instead.
        QTest::newRow("CP1254 letters") << QByteArray("[S]\r\nK=TA\xDE \xFD\xF0\xDD\xFE\xD0\r\n") << "string"
                                        << "K" << QVariant("x") << QVariant(QStringLiteral("TAŞ ığİşĞ"));
        QTest::newRow("UTF-8 letters") << QByteArray("[S]\nK=TA\xC5\x9E\n") << "string"
                                       << "K" << QVariant("x") << QVariant(QStringLiteral("TAŞ"));
    }
    void readRules()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, type);
        QFETCH(QString, key);
        QFETCH(QVariant, def);
        QFETCH(QVariant, expected);
        const IniDocument doc = IniDocument::fromBytes(content);
        const QString s = QStringLiteral("S");
        if (type == QLatin1String("bool"))
            QCOMPARE(doc.readBool(s, key, def.toBool()), expected.toBool());
        else if (type == QLatin1String("int"))
            QCOMPARE(doc.readInteger(s, key, def.toInt()), expected.toInt());
        else if (type == QLatin1String("byte"))
            QCOMPARE(int(doc.readByte(s, key, def.toInt())), expected.toInt());
        else if (type == QLatin1String("float"))
            QCOMPARE(doc.readFloat(s, key, def.toDouble()), expected.toDouble());
        else
            QCOMPARE(doc.readString(s, key, def.toString()), expected.toString());
    }

    // Writes go to the file on disk and change only the line of the key (or add one line).
    void writeInPlace_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");

        // The comment line, the blank line, the unknown section and the note after A=b have to
        // survive each edit that starts from this text.
        const QByteArray crlf =
            "; station file\r\n[Ayar]\r\nPort=Com1\r\nX=1\r\n\r\n[Bilinmeyen]\r\nA=b ; note\r\n";
        // The section and key are asked for in another letter case; the file's own spelling stays.
        QTest::newRow("CRLF key rewritten in place")
            << crlf << "ayar"
            << "PORT"
            << "Com5"
            << QByteArray(
                   "; station file\r\n[Ayar]\r\nPort=Com5\r\nX=1\r\n\r\n[Bilinmeyen]\r\nA=b ; note\r\n");
        // The key goes after X=1, the last line with text, so the blank line still separates the
        // two sections.
        QTest::newRow("new key ends its section before the blank line")
            << crlf << "Ayar"
            << "Yeni"
            << "7"
            << QByteArray("; station file\r\n[Ayar]\r\nPort=Com1\r\nX=1\r\nYeni=7\r\n\r\n[Bilinmeyen]\r\nA=b "
                          "; note\r\n");
        QTest::newRow("new section at the end") << crlf << "Tarti"
                                                << "GFisNo"
                                                << "5" << crlf + "[Tarti]\r\nGFisNo=5\r\n";
        QTest::newRow("LF kept") << QByteArray("[Prog]\nDil=TR\n[X]\ny=1\n") << "Prog"
                                 << "Dil"
                                 << "EN" << QByteArray("[Prog]\nDil=EN\n[X]\ny=1\n");
        QTest::newRow("byte order mark kept") << QByteArray("\xEF\xBB\xBF[Prog]\r\nDil=TR\r\n") << "Prog"
                                              << "Dil"
                                              << "AZ" << QByteArray("\xEF\xBB\xBF[Prog]\r\nDil=AZ\r\n");
        QTest::newRow("spacing and spelling of the key kept")
            << QByteArray("[Ayar]\nport = Com1\n") << "Ayar"
            << "Port"
            << "Com2" << QByteArray("[Ayar]\nport = Com2\n");
        // The open last line is ended first; otherwise the new key would run on as "k=1j=2".
        QTest::newRow("last line without line end") << QByteArray("[A]\nk=1") << "A"
                                                    << "j"
                                                    << "2" << QByteArray("[A]\nk=1\nj=2\n");
        // Added line ends follow those already in the file, here CRLF.
        QTest::newRow("section added after last line without end")
            << QByteArray("[A]\r\nk=1") << "B"
            << "j"
            << "2" << QByteArray("[A]\r\nk=1\r\n[B]\r\nj=2\r\n");
        QTest::newRow("empty section gets its key") << QByteArray("[A]\n[B]\nx=1\n") << "A"
                                                    << "k"
                                                    << "v" << QByteArray("[A]\nk=v\n[B]\nx=1\n");
        // Line breaks become spaces, so the value cannot open a section: "a\r\n[B]\nb" is stored
        // as "a [B] b".
        QTest::newRow("line break in value cannot add a line")
            << QByteArray("[A]\nk=1\n") << "A"
            << "k"
            << "a\r\n[B]\nb" << QByteArray("[A]\nk=a [B] b\n");
        // Empty bytes mean that the test writes no file beforehand; the new one gets LF line ends.
        QTest::newRow("missing file is created") << QByteArray() << "Tarti"
                                                 << "CFisNo"
                                                 << "9" << QByteArray("[Tarti]\nCFisNo=9\n");
        // The write touches FisAra, yet the byte DE in FirmaAdi becomes C5 9E: the whole file
        // changes its encoding, as one file cannot hold both. No byte order mark is added.
        QTest::newRow("CP1254 file rewritten as UTF-8")
            << QByteArray("[Fis]\r\nFirmaAdi=TA\xDE\r\n") << "Fis"
            << "FisAra"
            << "13" << QByteArray("[Fis]\r\nFirmaAdi=TA\xC5\x9E\r\nFisAra=13\r\n");
    }
    void writeInPlace()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        TestHome home;
        if (!before.isEmpty())
            home.write(QStringLiteral("Tovrelt3.ini"), before);
        const IniFile ini(home.file(QStringLiteral("Tovrelt3.ini")));
        QVERIFY(ini.writeString(section, key, value));
        QCOMPARE(home.read(QStringLiteral("Tovrelt3.ini")), after);
        // simplified() turns the value with line breaks into the form that is stored; the other
        // values hold no white space and stay as they are.
        QCOMPARE(ini.readString(section, key, QString()), value.simplified());
    }

    // Every line end (CR LF, LF, a lone CR, LF CR) and a last line without one come back byte
    // for byte, and each cuts a line of its own.
    void lineEnds_keptByteForByte_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("keys"); // of section S
        QTest::newRow("empty") << QByteArray() << QStringList();
        // The breaks in turn are \r, \r\n, \n\r and \r\r\n. Splitting at \n alone would join [S]
        // and a=1 into one line and lose the key.
        QTest::newRow("mixed ends") << QByteArray("[S]\ra=1\r\nb=2\n\rc=3\r\r\nd=4")
                                    << QStringList{"a", "b", "c", "d"};
        QTest::newRow("breaks only") << QByteArray("\r\r\n\n\n\r") << QStringList();
        QTest::newRow("lone CR at the end") << QByteArray("[S]\r\nk=v\r") << QStringList{"k"};
        QTest::newRow("byte order mark and no line end") << QByteArray("\xEF\xBB\xBF[S]") << QStringList();
        // The CR separates "x" from "=1", which leaves one line without an equals sign and one
        // without a name, so y is the only key.
        QTest::newRow("CR in the middle of a key line")
            << QByteArray("[S]\nx\r=1\ny=2\n") << QStringList{"y"};
    }
    void lineEnds_keptByteForByte()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, keys);
        const IniDocument doc = IniDocument::fromBytes(content);
        QCOMPARE(doc.toBytes(), content);
        QCOMPARE(doc.keyNames(QStringLiteral("S")), keys);
    }

    // Several changes to one document: lines added before a section move it, and every later
    // look-up still finds its section, its keys and the first of duplicates.
    void severalChangesToOneDocument()
    {
        // The sections [B] and [b] differ in letter case alone, and the last line has no end, so
        // the edits meet both duplicates and an open line.
        IniDocument doc = IniDocument::fromBytes("[A]\na=1\n\n[B]\nb=2\n[b]\nb=3\n[C]\nc=4");
        doc.setValue(QStringLiteral("A"), QStringLiteral("a2"), QStringLiteral("x"));
        doc.setValue(QStringLiteral("B"), QStringLiteral("b"), QStringLiteral("20"));
        // "b" finds [B], the first match, so b2 is added there and the later [b] keeps its b=3.
        doc.setValue(QStringLiteral("b"), QStringLiteral("b2"), QStringLiteral("y"));
        // c=4 had no line end and must get one before c2 follows it.
        doc.setValue(QStringLiteral("C"), QStringLiteral("c2"), QStringLiteral("z"));
        doc.setValue(QStringLiteral("D"), QStringLiteral("d"), QStringLiteral("5"));
        // A key added earlier in the same document is found and rewritten, not added a second
        // time.
        doc.setValue(QStringLiteral("A"), QStringLiteral("a2"), QStringLiteral("xx"));
        QCOMPARE(doc.toBytes(),
                 QByteArray("[A]\na=1\na2=xx\n\n[B]\nb=20\nb2=y\n[b]\nb=3\n[C]\nc=4\nc2=z\n[D]\nd=5\n"));
        // Listing shows both B and b, although look-ups stop at the first of them.
        QCOMPARE(doc.sectionNames(), (QStringList{"A", "B", "b", "C", "D"}));
        QCOMPARE(doc.keyNames(QStringLiteral("b")), (QStringList{"b", "b2"}));
        QCOMPARE(doc.keyNames(QStringLiteral("c")), (QStringList{"c", "c2"}));
        QCOMPARE(doc.readInteger(QStringLiteral("B"), QStringLiteral("B"), 0), 20);
        QCOMPARE(doc.readInteger(QStringLiteral("D"), QStringLiteral("d"), 0), 5);
        // b exists further down, but a look-up in [A] must not run on into the next section.
        QVERIFY(!doc.contains(QStringLiteral("A"), QStringLiteral("b")));
        // A copy taken before a change keeps its own text.
        const IniDocument before = doc;
        doc.setValue(QStringLiteral("C"), QStringLiteral("c"), QStringLiteral("40"));
        QCOMPARE(before.readInteger(QStringLiteral("C"), QStringLiteral("c"), 0), 4);
        QCOMPARE(doc.readInteger(QStringLiteral("C"), QStringLiteral("c"), 0), 40);
    }

    void typedWrites_readBackTheSameValues()
    {
        TestHome home;
        const IniFile ini(home.file(QStringLiteral("t.ini")));
        QVERIFY(ini.writeBool(QStringLiteral("A"), QStringLiteral("b"), true));
        QVERIFY(ini.writeInteger(QStringLiteral("A"), QStringLiteral("i"), -42));
        QVERIFY(ini.writeFloat(QStringLiteral("A"), QStringLiteral("f"), 12230.0));
        QVERIFY(ini.writeFloat(QStringLiteral("A"), QStringLiteral("h"), 1.1));
        // True is written as 1, a whole float without decimals and 1.1 in its short form. The four
        // separate writes all land under one [A].
        QCOMPARE(home.read(QStringLiteral("t.ini")), QByteArray("[A]\nb=1\ni=-42\nf=12230\nh=1.1\n"));
        const IniDocument doc = ini.read();
        // Read back with the letter case of section and key swapped.
        QCOMPARE(doc.readBool(QStringLiteral("a"), QStringLiteral("B"), false), true);
        QCOMPARE(doc.readFloat(QStringLiteral("A"), QStringLiteral("h"), 0), 1.1);
        QCOMPARE(doc.sectionNames(), QStringList{QStringLiteral("A")});
        QCOMPARE(doc.keyNames(QStringLiteral("A")).size(), 4);
    }

    // A file that exists but cannot be read must not be replaced by the written keys alone.
    void unreadableFile_isNotReplaced()
    {
        // The superuser can read the file whatever its permissions say, so the failure expected
        // below would not occur.
        if (::geteuid() == 0)
            QSKIP("file permissions do not bind the superuser");
        TestHome home;
        home.write(QStringLiteral("t.ini"), "[A]\nk=1\n");
        const QString path = home.file(QStringLiteral("t.ini"));
        // Writing stays allowed and reading does not, so the old text cannot be loaded before the
        // edit. Taking it for an empty file would leave just j=2 and lose k=1.
        QFile::setPermissions(path, QFileDevice::WriteOwner);
        const IniFile ini(path);
        QVERIFY(!ini.writeString(QStringLiteral("A"), QStringLiteral("j"), QStringLiteral("2")));
        // Reading is allowed again so that the test itself can compare the bytes.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(home.read(QStringLiteral("t.ini")), QByteArray("[A]\nk=1\n"));
    }

    void unwritableFolder_reportsFailure()
    {
        // No folder can be created under /proc, not even by the superuser, so this case needs no
        // skip.
        const IniFile ini(QStringLiteral("/proc/tovrelt-no-such/t.ini"));
        QVERIFY(!ini.writeString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("1")));
    }
};

TOVRELT_TEST_MAIN_CORE(TestIniFile)
#include "test_inifile.moc"
