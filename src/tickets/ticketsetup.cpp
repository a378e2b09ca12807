/*
 * Stores the ticket settings and templates and makes test prints. Both kinds of save go to storage
 * first and to memory only after that succeeded, so a failed save leaves the running program with
 * its former values. A test print takes lines, page and printer from its arguments, so they need
 * not be saved first, and afterwards it writes the printed lines to a text file.
 */
#include "ticketsetup.h"

#include "stationsettings.h"
#include "textfile.h"
#include "ticketfiller.h"
#include "ticketoutput.h"
#include "ticketprinter.h"

#include <QDir>
#include <QFileInfo>

TicketSetup::TicketSetup(StationSettings &settings, SettingsWriter writer, QString fileRegD, QString dilName)
    : m_settings(settings), m_writer(std::move(writer)), m_fileRegD(std::move(fileRegD)),
      m_dilName(std::move(dilName))
{}

// Each change pairs the address of a setting key with its new value. The same list drives the
// writing and the update in memory, so a field added here reaches both.
QList<SettingChange> TicketSetup::sharedChanges(const TicketSetupShared &v)
{
    return {
        {&SettingKeys::PRaporLpt, v.raw},     {&SettingKeys::FisAra, v.FisAra},
        {&SettingKeys::FisFont1, v.FisFont1}, {&SettingKeys::FisFont2, v.FisFont2},
        {&SettingKeys::FisUst, v.FisUst},     {&SettingKeys::SeciliYazici, v.printer},
    };
}

QList<SettingChange> TicketSetup::pageChanges(TicketKind kind, const TicketSetupPage &v)
{
    // Both branches must cover the same six fields, each under its own kind's keys; a field
    // missing in one would not be saved for that ticket.
    if (kind == TicketKind::Exit) {
        return {
            {&SettingKeys::FisSol_C1, v.left},      {&SettingKeys::Fis_CR_Ust, v.logoTop},
            {&SettingKeys::Fis_CR_Sol, v.logoLeft}, {&SettingKeys::Fis_CR_Resim, v.logoFile},
            {&SettingKeys::Fis_C_Resim, v.logo},    {&SettingKeys::FisCMax, v.rtlWidth},
        };
    }
    return {
        {&SettingKeys::FisSol_G1, v.left},      {&SettingKeys::Fis_GR_Ust, v.logoTop},
        {&SettingKeys::Fis_GR_Sol, v.logoLeft}, {&SettingKeys::Fis_GR_Resim, v.logoFile},
        {&SettingKeys::Fis_G_Resim, v.logo},    {&SettingKeys::FisGMax, v.rtlWidth},
    };
}

namespace {

bool store(const SettingsWriter &writer, StationSettings &settings, const QList<SettingChange> &changes)
{
    // Leaves before the loop, so that memory never holds values that the writer refused.
    if (!writer.write(changes))
        return false;
    for (const SettingChange &c : changes)
        setStationSettingValue(settings, *c.key, c.value);
    return true;
}

} // namespace

bool TicketSetup::saveShared(const TicketSetupShared &values)
{
    return store(m_writer, m_settings, sharedChanges(values));
}

bool TicketSetup::savePage(TicketKind kind, const TicketSetupPage &values)
{
    return store(m_writer, m_settings, pageChanges(kind, values));
}

QString TicketSetup::templatePath(TicketKind kind) const
{
    return TicketTemplates::path(m_fileRegD, kind, m_dilName);
}

QStringList TicketSetup::memoryCopy(const QStringList &lines)
{
    // The result has exactly MemoryLines entries: longer templates are cut, shorter ones filled up
    // with empty lines. The file keeps all lines.
    QStringList memory = lines.mid(0, TicketTemplates::MemoryLines);
    while (memory.size() < TicketTemplates::MemoryLines)
        memory << QString();
    return memory;
}

bool TicketSetup::saveTemplateAs(const QString &path, const QStringList &lines, QString *error)
{
    // Creates missing parent folders too, and does no harm when they exist. The lines "A" and "B"
    // are then saved as "A\nB\n", and a single empty line as "\n".
    QDir().mkpath(QFileInfo(path).absolutePath());
    // An empty template is an empty file, not one line end.
    return SaveTextToUtf8File(path, lines.isEmpty() ? QString() : lines.join(QLatin1Char('\n')) + u'\n',
                              error);
}

bool TicketSetup::saveTemplate(TicketKind kind, const QStringList &lines, QStringList &memory,
                               QString *error) const
{
    // The file comes first: if it cannot be written, `memory` keeps the template that was in use.
    if (!saveTemplateAs(templatePath(kind), lines, error))
        return false;
    memory = memoryCopy(lines);
    return true;
}

QString TicketSetup::testPrintPath(TicketKind kind) const
{
    // The kind and m_dilName are both part of the name, so test prints of the entry and exit
    // ticket do not overwrite each other.
    const QString name =
        kind == TicketKind::Exit ? QStringLiteral("Tovrelt_E_") : QStringLiteral("Tovrelt_G1_");
    return m_fileRegD + QStringLiteral("/Temp/") + name + m_dilName + QStringLiteral(".prn");
}

QString TicketSetup::testJobTitle(const QDate &today)
{
    return QStringLiteral("Kantar ==> ") + today.toString(QStringLiteral("dd.MM.yyyy"));
}

TestPrintResult TicketSetup::testPrint(TicketPrinter &printer, TicketKind kind, const QStringList &lines,
                                       const TicketPage &page, const QString &printerName, bool rightToLeft,
                                       const QDateTime &now) const
{
    // The counter is only read as a sample number; a test print does not use up a ticket number.
    const TicketValues values = TicketValues::testSamples(QString::number(m_settings.counters.CFisNo), now);
    // The choice stays on the printer object after the test. Copies are not set here, so the last
    // count applies.
    printer.selectPrinter(printerName);
    QList<PlacedLine> placed;
    TestPrintResult result;
    result.print = printer.print(TicketOutput::fillLines(lines, TicketFillProfile::testPrinter(), values),
                                 page, rightToLeft, testJobTitle(now.date()), &placed);
    // Without a print no file is written, so an older one stays as it is.
    if (!result.print.ok)
        return result;
    QStringList printed;
    // These are the texts after layout: limited to page.maxLines and, right to left, padded and
    // with their colon sides swapped.
    for (const PlacedLine &line : std::as_const(placed))
        printed << line.text;
    const QString path = testPrintPath(kind);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString error;
    // Kept apart from the print result, because the ticket has already gone to the printer and the
    // test itself succeeded.
    if (!SaveTextToUtf8File(path, printed.join(QLatin1Char('\n')), &error))
        result.fileError = error;
    return result;
}
