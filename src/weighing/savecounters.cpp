#include "savecounters.h"

#include "inifile.h"
#include "stationsettings.h"

SaveCounters::Issued SaveCounters::issue(TicketCounters &counters, const IniFile &file, Side side,
                                         bool withWaybill)
{
    const bool entry = side == Side::Entry;
    qint32 &ticket = entry ? counters.GFisNo : counters.CFisNo;
    qint32 &waybill = entry ? counters.GIrno : counters.CIrno;
    const QString section = QStringLiteral("Tarti");

    Issued issued;
    issued.ticket = ++ticket;
    QList<IniValue> values{
        {section, entry ? QStringLiteral("GFisNo") : QStringLiteral("CFisNo"), QString::number(ticket)}};
    if (withWaybill) {
        issued.waybill = ++waybill;
        values.append(
            {section, entry ? QStringLiteral("GIrno") : QStringLiteral("CIrno"), QString::number(waybill)});
    }
    issued.stored = file.write(values, &issued.error);
    return issued;
}
