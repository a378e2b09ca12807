/*
 * Stores list files in a test home, reads them through PickLists and checks the string models
 * filled from them. A file name joins the language code with a number for the list, so a change of
 * language reads another file into the same model. A model pointer taken early therefore stays in
 * use through language changes, reloads and saves, and what it shows must follow each of them.
 */
#include "codepage.h"
#include "picklists.h"
#include "testhome.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QStringListModel>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestPickLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readFile_acceptsEveryStoredForm_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("entries");
        const QStringList names{"Ahmet Şahin", "Gülay Öz"};
        QTest::newRow("utf-8 with mark, CRLF")
            << QByteArray("\xEF\xBB\xBF") + "Ahmet Şahin\r\nGülay Öz\r\n"_ba << names;
        QTest::newRow("utf-8 without mark, LF") << "Ahmet Şahin\nGülay Öz"_ba << names;
        QTest::newRow("cp1254 of the older program")
            << CodePage::encode("Ahmet Şahin\r\nGülay Öz\r\n", "CP1254") << names;
        QTest::newRow("blank lines are no entries")
            << "\r\nAhmet Şahin\r\n   \r\n\r\nGülay Öz\r\n\r\n"_ba << names;
        // Just the text counts: the font table's "Arial;" yields no entry, \par ends one, and
        // \'de, \'fc and \'d6 are the CP1254 bytes of Ş, ü and Ö.
        QTest::newRow("rich text of the right-to-left editor")
            << "{\\rtf1\\ansi\\ansicpg1254{\\fonttbl{\\f0 Arial;}}\\f0 Ahmet \\'de"
               "ahin\\par G\\'fclay \\'d6z\\par}"_ba
            << names;
        // A blank at the start belongs to the entry, although a line of blanks alone is dropped.
        QTest::newRow("arabic, leading blank kept")
            << QString(" أحمد\nعلي").toUtf8() << QStringList{" أحمد", "علي"};
    }
    void readFile_acceptsEveryStoredForm()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, entries);
        TestHome home;
        home.write("Dat/TR_002.Tovrelt", bytes);
        // Starts as the opposite of the expected answer, so the test fails if readFile leaves it
        // unset.
        bool found = false;
        QCOMPARE(PickLists::readFile(home.file("Dat/TR_002.Tovrelt"), &found), entries);
        QVERIFY(found);
    }

    void eachLanguageHasItsOwnFile_missingFileIsEmpty()
    {
        TestHome home;
        home.write("Dat/TR_002.Tovrelt", "Memur TR\n");
        home.write("Dat/EN_002.Tovrelt", "Officer EN\n");
        QCOMPARE(PickLists::filePath(home.path(), "TR", PickList::Officers), home.file("Dat/TR_002.Tovrelt"));
        QCOMPARE(PickLists::filePath(home.path(), "EN", PickList::ShipmentBranches),
                 home.file("Dat/EN_008.Tovrelt"));

        PickLists lists(home.path(), "TR");
        QStringListModel *officers = lists.model(PickList::Officers);
        QCOMPARE(officers->stringList(), QStringList{"Memur TR"});
        lists.setLanguage("EN");
        // The pointer taken under TR now shows the EN list: the model is refilled, not replaced.
        QCOMPARE(officers->stringList(), QStringList{"Officer EN"});

        // For an absent file the flag must turn from true to false.
        bool found = true;
        QVERIFY(PickLists::readFile(home.file("Dat/EN_003.Tovrelt"), &found).isEmpty());
        QVERIFY(!found);
        QVERIFY(lists.model(PickList::Drivers)->stringList().isEmpty());
    }

    void sharedModel_followsTheFile()
    {
        TestHome home;
        home.write("Dat/TR_003.Tovrelt", "Ali\nVeli\n");
        PickLists lists(home.path(), "TR");
        QStringListModel *drivers = lists.model(PickList::Drivers);
        QCOMPARE(lists.model(PickList::Drivers), drivers); // one model for every combo box
        QSignalSpy changed(&lists, &PickLists::listChanged);
        QSignalSpy reset(drivers, &QAbstractItemModel::modelReset);

        // An unchanged file does not disturb the combo boxes showing it.
        lists.reload(PickList::Drivers);
        QCOMPARE(reset.count(), 0);
        // listChanged reports the reload itself, while a model reset needs different contents.
        QCOMPARE(changed.count(), 1);

        home.write("Dat/TR_003.Tovrelt", "Ali\nVeli\nAyşe\n");
        lists.reloadAll();
        QCOMPARE(drivers->stringList(), (QStringList{"Ali", "Veli", "Ayşe"}));
        QCOMPARE(reset.count(), 1);
        QCOMPARE(changed.last().first().value<PickList>(), PickList::Drivers);
    }

    void save_writesTheFileAndRefreshesItsModel()
    {
        TestHome home;
        PickLists lists(home.path(), "AR");
        QStringListModel *origins = lists.model(PickList::Origins);
        QString error;
        // Four entries go in and two come back, as the empty one and the one of blanks are
        // dropped.
        QVERIFY(lists.save(PickList::Origins, {"بغداد", "", "  ", "Konya"}, &error));
        QVERIFY(error.isEmpty());
        QVERIFY(home.read("Dat/AR_005.Tovrelt").startsWith("\xEF\xBB\xBF"));
        QCOMPARE(origins->stringList(), (QStringList{"بغداد", "Konya"}));

        // A folder in place of the file: the save fails with the message the editor shows.
        PickLists blocked(home.path(), "TR");
        // A directory under the file's name makes the write fail whatever rights the user has.
        QDir(home.path()).mkpath("Dat/TR_005.Tovrelt");
        QVERIFY(!blocked.save(PickList::Origins, {"Konya"}, &error));
        QVERIFY2(error.startsWith("Kayıt hatası: "), qPrintable(error));
    }
};

TOVRELT_TEST_MAIN_CORE(TestPickLists)
#include "test_picklists.moc"
