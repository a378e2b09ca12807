#include "savecounters.h"

#include "inifile.h"
#include "settingkeys.h"
#include "stationsettings.h"

SaveCounters::Issued SaveCounters::issue(TicketCounters &counters, const IniFile &file, Side side,
                                         bool withWaybill)
{
    const bool entry = side == Side::Entry;
    qint32 &ticket = entry ? counters.GFisNo : counters.CFisNo;
    qint32 &waybill = entry ? counters.GIrno : counters.CIrno;

    Issued issued;
    issued.ticket = ++ticket;
    QList<SettingChange> changes{{entry ? &SettingKeys::GFisNo : &SettingKeys::CFisNo, ticket}};
    if (withWaybill) {
        issued.waybill = ++waybill;
        changes.append({entry ? &SettingKeys::GIrno : &SettingKeys::CIrno, waybill});
    }
    issued.stored = writeSettings(file, changes, &issued.error);
    return issued;
}
