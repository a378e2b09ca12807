/*
 * Copies the station's ticket printing settings, field by field, into the form the ticket outputs
 * take.
 */
#include "weighingticketsettings.h"

#include "stationsettings.h"

TicketSettings weighingTicketSettings(const TicketPrintSettings &print)
{
    // A field with no line below keeps what `TicketSettings` starts with, so a new setting reaches
    // the outputs only when it is copied here too.
    TicketSettings s;
    s.PRaporLpt = print.PRaporLpt;
    s.LptDevice = print.LptDevice;
    s.SeciliYazici = print.SeciliYazici;
    s.Yazici_G = print.Yazici_G;
    s.Yazici_C = print.Yazici_C;
    s.FisUst = print.FisUst;
    s.FisAra = print.FisAra;
    s.FisFont1 = print.FisFont1;
    s.FisFont2 = print.FisFont2;
    s.FisSol_G1 = print.FisSol_G1;
    s.FisSol_C1 = print.FisSol_C1;
    s.FisGMax = print.FisGMax;
    s.FisCMax = print.FisCMax;
    s.Fis_G_Resim = print.Fis_G_Resim;
    s.Fis_C_Resim = print.Fis_C_Resim;
    s.Fis_GR_Resim = print.Fis_GR_Resim;
    s.Fis_CR_Resim = print.Fis_CR_Resim;
    s.Fis_GR_Sol = print.Fis_GR_Sol;
    s.Fis_GR_Ust = print.Fis_GR_Ust;
    s.Fis_CR_Sol = print.Fis_CR_Sol;
    s.Fis_CR_Ust = print.Fis_CR_Ust;
    return s;
}
