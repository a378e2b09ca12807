/*
 * Checks raw ticket printing, where a template filled from a record is encoded as printer bytes,
 * saved under Dat and copied to a port device. Each print test makes a TestHome, puts a template
 * there unless it tests the lack of one, and names a plain file in the same folder as the device,
 * so the bytes sent can be read back. The last test goes through TicketOutput to check that the
 * settings send a ticket this way and not to the system printer.
 */
#include "errorlog.h"
#include "rawticket.h"
#include "referencefile.h"
#include "testhome.h"
#include "ticketoutput.h"
#include "ticketrecords.h"

#include <QPrinter>
#include <QtTest>

class TestRawTicket : public QObject
{
    Q_OBJECT

private slots:
    void encode_cp857LettersCrLfNoBom();
    void entryTicket_turkish_matchesReference();
    void entryTicket_rightToLeftLanguage_matchesReference();
    void print_copiesToPortDevice();
    void print_portMissing_reportedAndLogged();
    void print_templateMissing_printsNothing();
    void output_rawSwitch_leavesSystemPrinterAlone();
};

namespace {

const QString Arabic = QStringLiteral("AR");

// Writes nine lines, which the test later counts as nine CR LF pairs. It must run before print(),
// which looks the template up by kind and language: G for entry, then AR.
void writeArabicTemplate(const TestHome &home)
{
    const QStringList lines = {
        QStringLiteral("[#27][#14]محطة الوزن[#18]"),
        QStringLiteral("رقم اللوحة : [#27][#14][PLAKANO][#18]"),
        QStringLiteral("التاريخ : [GTARIHI] [GSAATI]"),
        QStringLiteral("الزبون : [MUSTERIADI]"),
        QStringLiteral("المادة : [MALCINSI]"),
        QStringLiteral("السائق : [SOFORADI]"),
        QStringLiteral("الوزن الأول : [TARTIM1]"),
        QStringLiteral("الصافي : [NET]"),
        QStringLiteral("رقم الإيصال : [FISNO]"),
    };
    home.write(QStringLiteral("Label/Tovrelt_G_AR.klp"), TicketTemplates::encodeLines(lines));
}

} // namespace

// Letters become one CP857 byte each, as Ş to 9E and Ğ to A6. The control codes 27, 14, 18 and 15
// pass through unchanged, and the last line ends in CR LF like the others.
void TestRawTicket::encode_cp857LettersCrLfNoBom()
{
    const QByteArray bytes = RawTicket::encode({QStringLiteral("ŞIĞIR"), QStringLiteral("çöüİıÇÖÜğş£"),
                                                QString(QChar(27)) + QChar(14) + QChar(18) + QChar(15)});
    QCOMPARE(bytes, QByteArray("\x9E\x49\xA6\x49\x52\r\n"
                               "\x87\x94\x81\x98\x8D\x80\x99\x9A\xA7\x9F\x9C\r\n"
                               "\x1B\x0E\x12\x0F\r\n"));
    // A character the printer's code page lacks is one "?".
    QCOMPARE(RawTicket::encode({QStringLiteral("€ب")}), QByteArray("??\r\n"));
}

void TestRawTicket::entryTicket_turkish_matchesReference()
{
    TestHome home;
    QVERIFY(TicketTemplates::ensureDefaults(home.path(), QStringLiteral("TR")));
    const RawTicket raw(home.path(), home.file(QStringLiteral("lp0")));
    const TicketResult result =
        raw.print(TicketKind::Entry, QStringLiteral("TR"), TicketFillProfile::entryRaw(), turkishRecord());
    QVERIFY2(result.ok, qPrintable(result.error));

    const QByteArray bytes = home.read(QStringLiteral("Dat/DOKUM_G.TXT"));
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    // The literal is split because a hex escape takes in the hex digits that follow it: joined,
    // \x0E34 would be read as one escape.
    QVERIFY(bytes.contains("PLAKA          : \x1B\x0E"
                           "34 \x9E\xA6 1234\x12\r\n"));
    QVERIFY(bytes.contains("TARTIM 1       : \x1B\x0E     12340Kg.\x12\r\n"));
    // An entry ticket has no second weighing yet, so that weight prints as a dash and the exit
    // date as blanks.
    QVERIFY(bytes.contains("TARTIM 2       : \x1B\x0E-\x12\r\n"));
    QVERIFY(bytes.contains("\x80IKIS TARIHI   :           \r\n"));
    QCOMPARE(bytes, referenceBytes(QStringLiteral("tickets/data/entry_raw_tr.bin"), bytes));
    QCOMPARE(home.read(QStringLiteral("lp0")), bytes);
}

void TestRawTicket::entryTicket_rightToLeftLanguage_matchesReference()
{
    TestHome home;
    writeArabicTemplate(home);
    const RawTicket raw(home.path(), home.file(QStringLiteral("lp0")));
    const TicketResult result =
        raw.print(TicketKind::Entry, Arabic, TicketFillProfile::entryRaw(), arabicRecord());
    QVERIFY2(result.ok, qPrintable(result.error));

    const QByteArray bytes = home.read(QStringLiteral("Dat/DOKUM_G.TXT"));
    // The dot-matrix page has no Arabic letters: each is one "?", and lines keep their order.
    QVERIFY(bytes.contains(" : \x1B\x0E"
                           "12345 ?   \x12\r\n"));
    QCOMPARE(bytes.count("\r\n"), 9);
    QCOMPARE(bytes, referenceBytes(QStringLiteral("tickets/data/entry_raw_ar.bin"), bytes));
}

// A byte order mark at the start of the template is not printed, and [#13][#10] inside a line
// breaks it, so one template line gives "125" and "X". Exit tickets go to DOKUM.TXT, entry tickets
// to DOKUM_G.TXT.
void TestRawTicket::print_copiesToPortDevice()
{
    TestHome home;
    home.write(QStringLiteral("Label/Tovrelt_E_TR.klp"), "\xEF\xBB\xBF[FISNO][#13][#10]X\r\n");
    // Longer than the eight bytes printed, so leftovers at the end would show that the device file
    // was not truncated.
    home.write(QStringLiteral("lp0"), "old contents that are longer");
    const RawTicket raw(home.path(), home.file(QStringLiteral("lp0")));
    QVERIFY(
        raw.print(TicketKind::Exit, QStringLiteral("TR"), TicketFillProfile::exitRaw(), turkishRecord()).ok);
    QCOMPARE(home.read(QStringLiteral("Dat/DOKUM.TXT")), QByteArray("125\r\nX\r\n"));
    QCOMPARE(home.read(QStringLiteral("lp0")), QByteArray("125\r\nX\r\n"));
}

void TestRawTicket::print_portMissing_reportedAndLogged()
{
    TestHome home;
    QVERIFY(TicketTemplates::ensureDefaults(home.path(), QStringLiteral("TR")));
    const ErrorLog log(home.path(), QStringLiteral("Tovrelt3"));
    // The folder is missing too, because a missing file alone would be created, as in the tests
    // above.
    const QString device = home.file(QStringLiteral("no-such-folder/lp0"));
    const RawTicket raw(home.path(), device, &log);
    const TicketResult result =
        raw.print(TicketKind::Entry, QStringLiteral("TR"), TicketFillProfile::entryRaw(), turkishRecord());
    QVERIFY(!result.ok);
    QVERIFY(result.error.contains(device));
    // The ticket file stays in Dat for printing by hand.
    QVERIFY(!home.read(QStringLiteral("Dat/DOKUM_G.TXT")).isEmpty());
    QFile logFile(log.currentFilePath());
    QVERIFY(logFile.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(logFile.readAll()).contains(device));
}

// No template is installed, so print() has to fail before it creates either the Dat file or the
// device file; the error names the template it looked for.
void TestRawTicket::print_templateMissing_printsNothing()
{
    TestHome home;
    const RawTicket raw(home.path(), home.file(QStringLiteral("lp0")));
    const TicketResult result =
        raw.print(TicketKind::Exit, QStringLiteral("EN"), TicketFillProfile::exitRaw(), turkishRecord());
    QVERIFY(!result.ok);
    QVERIFY(result.error.contains(QStringLiteral("Tovrelt_E_EN.klp")));
    QVERIFY(!QFile::exists(home.file(QStringLiteral("Dat/DOKUM.TXT"))));
    QVERIFY(!QFile::exists(home.file(QStringLiteral("lp0"))));
}

void TestRawTicket::output_rawSwitch_leavesSystemPrinterAlone()
{
    TestHome home;
    QVERIFY(TicketTemplates::ensureDefaults(home.path(), QStringLiteral("TR")));
    TicketSettings settings;
    settings.PRaporLpt = true;
    settings.LptDevice = home.file(QStringLiteral("lp0"));
    // Differs from 1 so that copyCount() still being 1 at the end shows that the value did not
    // reach the printer.
    settings.Yazici_C = 3;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(home.file(QStringLiteral("printer.pdf")));
    TicketPrinter ticketPrinter(printer);
    TicketOutput output(settings, home.path(), QStringLiteral("TR"), false, ticketPrinter);

    // The lines passed here hold just [FISNO]; finding TARTIM 2 in the output shows that the raw
    // path fills the installed template instead.
    const TicketResult result = output.printExit(QStringList(41, QStringLiteral("[FISNO]")), turkishRecord());
    QVERIFY2(result.ok, qPrintable(result.error));
    QVERIFY(home.read(QStringLiteral("lp0")).contains("TARTIM 2       : \x1B\x0E      4210Kg."));
    QCOMPARE(home.read(QStringLiteral("Dat/DOKUM.TXT")), home.read(QStringLiteral("lp0")));
    QVERIFY(!QFile::exists(home.file(QStringLiteral("printer.pdf"))));
    QCOMPARE(printer.copyCount(), 1);
}

int main(int argc, char **argv)
{
    fixTestEnvironment();
    QGuiApplication app(argc, argv);
    TestRawTicket tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "test_rawticket.moc"
