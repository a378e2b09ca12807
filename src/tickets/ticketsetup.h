#pragma once

#include "settingswriter.h"
#include "ticketpainter.h"
#include "ticketresult.h"
#include "tickettemplates.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class TicketPrinter;
struct StationSettings;

// The settings the ticket setup window's "KAYDET" stores for both tickets.
struct TicketSetupShared
{
    bool raw = false; // "DOS LPT": raw tickets to the printer port
    int FisAra = 13;
    int FisFont1 = 9;
    int FisFont2 = 12;
    int FisUst = 25;
    QString printer; // SeciliYazici
};

// The geometry and logo of one ticket, stored by its page's own "KAYDET".
struct TicketSetupPage
{
    int left = 40;     // FisSol_C1 / FisSol_G1
    int logoTop = 0;   // Fis_CR_Ust / Fis_GR_Ust
    int logoLeft = 0;  // Fis_CR_Sol / Fis_GR_Sol
    int rtlWidth = 0;  // FisCMax / FisGMax
    QString logoFile;  // Fis_CR_Resim / Fis_GR_Resim
    bool logo = false; // Fis_C_Resim / Fis_G_Resim
};

// What a test print ended with: the print itself, and the copy of its lines under Temp/.
struct TestPrintResult
{
    TicketResult print;
    QString fileError; // empty when the copy was written
};

// What the ticket setup window stores and prints, without the window: the settings of both
// tickets, the template files with their copies in memory, and the test prints.
class TicketSetup
{
public:
    TicketSetup(StationSettings &settings, SettingsWriter writer, QString fileRegD, QString dilName);

    // Each writes its keys in one rewrite of the settings file and then sets the fields, so the
    // next ticket prints with them; false (fields unchanged) when the file could not be written.
    bool saveShared(const TicketSetupShared &values);
    bool savePage(TicketKind kind, const TicketSetupPage &values);
    static QList<SettingChange> sharedChanges(const TicketSetupShared &values);
    static QList<SettingChange> pageChanges(TicketKind kind, const TicketSetupPage &values);

    QString templatePath(TicketKind kind) const;
    // Writes the template file of the language; only when it was written the memory copy
    // (`PRsatir_C` / `PRsatir_G`) takes its first 41 lines. `error` gets the writer's message.
    bool saveTemplate(TicketKind kind, const QStringList &lines, QStringList &memory, QString *error) const;
    // A template written under a name of the operator's choice, as the template files are.
    static bool saveTemplateAs(const QString &path, const QStringList &lines, QString *error);
    // The 41 slots of a memory copy filled from the lines.
    static QStringList memoryCopy(const QStringList &lines);

    // Temp/Tovrelt_E_<lang>.prn (exit) or Temp/Tovrelt_G1_<lang>.prn (entry).
    QString testPrintPath(TicketKind kind) const;
    // The template filled with the sample values and printed on the printer whose name contains
    // `printerName` (the copies stay as they are), then the printed lines written to the test
    // print file.
    TestPrintResult testPrint(TicketPrinter &printer, TicketKind kind, const QStringList &lines,
                              const TicketPage &page, const QString &printerName, bool rightToLeft,
                              const QDateTime &now = QDateTime::currentDateTime()) const;
    // "Kantar ==> " and the date.
    static QString testJobTitle(const QDate &today);

private:
    StationSettings &m_settings;
    SettingsWriter m_writer;
    QString m_fileRegD;
    QString m_dilName;
};
