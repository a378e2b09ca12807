#include "savecounters.h"

#include "database.h"
#include "inifile.h"
#include "issuednumbers.h"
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

DbResult SaveCounters::refuseTaken(Database &db, const QString &station, Side side, const Issued &issued,
                                   bool exitWaybills)
{
    using IssuedNumbers::Counter;
    const bool entry = side == Side::Entry;
    struct Number
    {
        Counter counter;
        qint64 value;
        const char *what;
    };
    QList<Number> numbers{{entry ? Counter::EntryTicket : Counter::ExitTicket, issued.ticket, "fiş"}};
    if (issued.waybill)
        numbers.append({entry ? Counter::EntryWaybill : Counter::ExitWaybill, *issued.waybill, "irsaliye"});
    for (const Number &n : numbers) {
        const std::optional<bool> taken =
            IssuedNumbers::taken(db, {}, n.counter, n.value, station, exitWaybills);
        if (!taken)
            return DbResult::failure(db.connectionLost() ? DbError::ConnectionLost : DbError::StatementFailed,
                                     QStringLiteral("kayıtlı numaralar okunamadı"));
        if (*taken)
            return DbResult::failure(
                DbError::StatementFailed,
                QStringLiteral(
                    "%1 numaralı %2 bu kantarda zaten kayıtlı. Numara geçildi; kaydı yeniden yapın.")
                    .arg(IssuedNumbers::stored(n.counter, n.value), QString::fromUtf8(n.what)));
    }
    return DbResult::success();
}
