#pragma once

#include "tickettemplates.h"

#include <QString>

// The ticket settings of the main window ([Fisformat] and friends), under their field names.
// Sizes and places are in pixels of a 96-dpi design; the printer scales them to its resolution.
struct TicketSettings
{
    bool PRaporLpt = false;                             // raw tickets to the printer port
    QString LptDevice = QStringLiteral("/dev/usb/lp0"); // [Fisformat] LptDevice
    QString SeciliYazici;                               // part of the printer's name
    int Yazici_G = 1;                                   // copies of the entry ticket
    int Yazici_C = 1;                                   // copies of the exit ticket
    int FisUst = 0;                                     // top
    int FisAra = 0;                                     // line step
    int FisFont1 = 12;                                  // point size of "<F1>" lines
    int FisFont2 = 12;                                  // point size of "<F2>" lines
    int FisSol_G1 = 0;                                  // left margins
    int FisSol_C1 = 0;
    int FisGMax = 0; // right-to-left line widths
    int FisCMax = 0;
    bool Fis_G_Resim = false; // logo on the entry / exit ticket
    bool Fis_C_Resim = false;
    QString Fis_GR_Resim; // logo picture files
    QString Fis_CR_Resim;
    int Fis_GR_Sol = 0; // logo places
    int Fis_GR_Ust = 0;
    int Fis_CR_Sol = 0;
    int Fis_CR_Ust = 0;
};

// How one ticket is laid out on the system printer (design pixels, point sizes).
struct TicketPage
{
    int top = 0;
    int lineStep = 0; // left to right
    int left = 0;
    int fontSize1 = 12;
    int fontSize2 = 12;
    int rtlWidth = 0; // right to left: lines end at this x
    int rtlStep = 0;  // right to left: the saved FisAra
    bool logo = false;
    QString logoFile;
    int logoLeft = 0;
    int logoTop = 0;
    // The template editor's test prints move marked lines left by their font size.
    bool testShift = false;
    // Template lines printed; -1 for all.
    int maxLines = TicketTemplates::PrintedLines;

    // The entry or exit ticket (and the reprint, as the exit one). The logo is used only when it
    // is switched on and its file exists.
    static TicketPage forTicket(const TicketSettings &settings, TicketKind kind);
};
