/*
 * Tests that saving ticket setup keeps the template file, the copy of its lines in memory, the
 * settings object and the ini file in agreement. Each test makes its own SetupFixture, so it
 * starts from a new station folder and default settings. Templates travel from an editor text
 * through saveTemplate to disk, and are read back with TicketTemplates::readAll. The round trip is
 * judged twice, by its lines and by the bytes a filled ticket encodes to.
 */
#include "inifile.h"
#include "rawticket.h"
#include "secretbox.h"
#include "stationsettings.h"
#include "templateediting.h"
#include "testhome.h"
#include "ticketfiller.h"
#include "ticketrecords.h"
#include "ticketsetup.h"

#include <QtTest>

namespace {

// A station folder with its settings file, and the setup working on it.
struct SetupFixture
{
    // Must stay the first member: the ini file, the key file and the setup all take their paths
    // from it, and members are built in the order they are declared.
    TestHome home;
    StationSettings settings;
    IniFile ini{home.file("Tovrelt3.ini")};
    TicketSetup setup{settings, SettingsWriter(ini, SecretBox(SecretBox::keyFileIn(home.path()))),
                      home.path(), "TR"};
};

// Fills the lines with one fixed record, so two results can differ only through their template
// lines.
QByteArray rawTicket(const QStringList &templateLines)
{
    return RawTicket::encode(
        TicketFiller::fillRaw(templateLines, TicketFillProfile::exitRaw(), turkishRecord()));
}

} // namespace

class TestTicketSetup : public QObject
{
    Q_OBJECT

private slots:
    // Opening a template in the editor (shown, indented by the margin it was saved with) and
    // saving it again prints the same ticket, in both reading directions.
    void savedAndReloaded_printsTheSameRawTicket_data()
    {
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<int>("margin");
        QTest::newRow("left to right, no margin") << false << 0;
        QTest::newRow("left to right, margin 8") << false << 8;
        QTest::newRow("right to left, margin 8") << true << 8;
    }
    void savedAndReloaded_printsTheSameRawTicket()
    {
        QFETCH(bool, rightToLeft);
        QFETCH(int, margin);
        SetupFixture f;
        // The lines mix what a round trip could disturb: control items at the start and in the
        // middle, an empty line, blanks of their own, plain text after an item and a full line of
        // 41 dashes.
        QStringList original =
            TemplateEditing::indent({"[#27][#14]FIRMA[#18]", "PLAKA : [#27][#14][PLAKANO][#18]", "",
                                     "      SAAT : [CSAATI] 10:42", "NET : [NET]", QString(41, '-')},
                                    margin);
        QStringList memory(41);
        QVERIFY(f.setup.saveTemplate(TicketKind::Exit, original, memory, nullptr));
        const QByteArray before =
            rawTicket(*TicketTemplates::readAll(f.setup.templatePath(TicketKind::Exit)));

        const QStringList reloaded = *TicketTemplates::readAll(f.setup.templatePath(TicketKind::Exit));
        const QString shown = TemplateEditing::toEditor(reloaded, rightToLeft);
        // The reloaded lines already carry the margin from the first save, so indenting them again
        // must not add to it. With margin 8, a second helping of blanks would make the saved file
        // differ from the original.
        const QStringList shownIndented = TemplateEditing::indent(shown.split('\n'), margin);
        QVERIFY(f.setup.saveTemplate(TicketKind::Exit,
                                     TemplateEditing::fromEditor(shownIndented.join('\n'), rightToLeft),
                                     memory, nullptr));
        const QStringList again = *TicketTemplates::readAll(f.setup.templatePath(TicketKind::Exit));
        QCOMPARE(again, original);
        QCOMPARE(rawTicket(again), before);
        // The memory has 41 entries and the template six, so only the first six are compared.
        QCOMPARE(memory.mid(0, original.size()), original);
    }

    void saveTemplate_memoryTakesFirst41_emptyStaysEmpty()
    {
        SetupFixture f;
        QStringList lines;
        for (int i = 1; i <= 50; ++i)
            lines << QString("Satır %1").arg(i);
        QStringList memory(41);
        QVERIFY(f.setup.saveTemplate(TicketKind::Exit, lines, memory, nullptr));
        QCOMPARE(TicketTemplates::readAll(f.setup.templatePath(TicketKind::Exit))->size(), 50);
        QCOMPARE(memory.size(), 41);
        QCOMPARE(memory.last(), "Satır 41");

        // Saving no lines still writes the three bytes of the UTF-8 mark, and blanks all 41
        // entries that the exit template has just filled.
        QVERIFY(f.setup.saveTemplate(TicketKind::Entry, {}, memory, nullptr));
        QCOMPARE(f.home.read("Label/Tovrelt_G_TR.klp"), QByteArray("\xEF\xBB\xBF"));
        QCOMPARE(memory, QStringList(41));
    }

    void saveTemplate_failedWrite_leavesMemory()
    {
        SetupFixture f;
        // A folder where the file should be: the write fails.
        QVERIFY(QDir().mkpath(f.setup.templatePath(TicketKind::Exit)));
        // A single old line instead of 41 entries, so that even padding the list during a failed
        // save would show.
        QStringList memory{"eski"};
        QString error;
        QVERIFY(!f.setup.saveTemplate(TicketKind::Exit, {"yeni"}, memory, &error));
        QVERIFY(error.startsWith("Kayıt hatası: "));
        QCOMPARE(memory, QStringList{"eski"});
    }

    void saveShared_andPage_storeKeysAndFields()
    {
        SetupFixture f;
        TicketSetupShared shared;
        shared.raw = true;
        shared.FisAra = 21;
        shared.printer = "Etiket";
        QVERIFY(f.setup.saveShared(shared));
        // The next ticket goes raw at once.
        QVERIFY(f.settings.ticketPrint.PRaporLpt);
        QCOMPARE(f.settings.ticketPrint.SeciliYazici, "Etiket");
        // The same values must be in the ini file too, where the raw flag is stored as the text 1.
        QCOMPARE(f.ini.readString("Fisformat", "Lpt1", ""), "1");
        QCOMPARE(f.ini.readInteger("Fis", "FisAra", 0), 21);
        QCOMPARE(f.ini.readString("Kontrol", "SeciliYazici", ""), "Etiket");

        TicketSetupPage page;
        page.left = 30;
        page.logoFile = "/tmp/logo.png";
        page.logo = true;
        page.rtlWidth = 640;
        // The page has no field for its ticket kind; the kind passed here sends its values to the
        // entry ticket's settings.
        QVERIFY(f.setup.savePage(TicketKind::Entry, page));
        QCOMPARE(f.settings.ticketPrint.FisSol_G1, 30);
        QCOMPARE(f.settings.ticketPrint.FisGMax, 640);
        QVERIFY(f.settings.ticketPrint.Fis_G_Resim);
        QCOMPARE(f.ini.readString("Fis", "Fis_GR_Resim", ""), "/tmp/logo.png");
        // Saving the entry page must leave the exit margin at its default, which a newly made
        // StationSettings supplies.
        QCOMPARE(f.settings.ticketPrint.FisSol_C1, StationSettings().ticketPrint.FisSol_C1);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc file has to be included after it.
TOVRELT_TEST_MAIN_CORE(TestTicketSetup)
#include "test_ticketsetup.moc"
