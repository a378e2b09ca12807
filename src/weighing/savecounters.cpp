/*
 * Hands out the ticket and waybill numbers of a save, checks them against the stored records, and
 * moves the counters on when a number turns out to be taken. The side picks one pair of counters
 * together with its setting keys and IssuedNumbers kinds. issue raises the counters in memory and
 * writes them to the settings file, refuseTaken reads the database and changes no counter, and
 * passStored raises and writes the counters again after a refusal.
 */
#include "savecounters.h"

#include "database.h"
#include "inifile.h"
#include "issuednumbers.h"
#include "settingkeys.h"
#include "stationsettings.h"

#include <limits>

SaveCounters::Issued SaveCounters::issue(TicketCounters &counters, const IniFile &file, Side side,
                                         bool withWaybill)
{
    const bool entry = side == Side::Entry;
    // These are references into the caller's counters: with the counter at 41 the save gets 42 and
    // the counter stays at 42, even when the file write below fails.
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

namespace {

using IssuedNumbers::Counter;

Counter ticketOf(SaveCounters::Side side)
{
    return side == SaveCounters::Side::Entry ? Counter::EntryTicket : Counter::ExitTicket;
}

Counter waybillOf(SaveCounters::Side side)
{
    return side == SaveCounters::Side::Entry ? Counter::EntryWaybill : Counter::ExitWaybill;
}

} // namespace

// Ends in one of three ways: success, a failure with `taken` false when the read failed, or a
// failure with `taken` true. The ticket is checked before the waybill, and the first problem ends
// the check.
DbResult SaveCounters::refuseTaken(Database &db, const QString &station, Side side, const Issued &issued,
                                   bool exitWaybills, bool *taken)
{
    *taken = false;
    struct Number
    {
        Counter counter;
        qint64 value;
        const char *what;
    };
    QList<Number> numbers{{ticketOf(side), issued.ticket, "fiş"}};
    if (issued.waybill)
        numbers.append({waybillOf(side), *issued.waybill, "irsaliye"});
    for (const Number &n : numbers) {
        const std::optional<bool> stored =
            IssuedNumbers::taken(db, {}, n.counter, n.value, station, exitWaybills);
        if (!stored)
            return DbResult::failure(db.connectionLost() ? DbError::ConnectionLost : DbError::StatementFailed,
                                     QStringLiteral("kayıtlı numaralar okunamadı"));
        if (*stored) {
            *taken = true;
            return DbResult::failure(
                DbError::StatementFailed,
                QStringLiteral("%1 numaralı %2 bu kantarda zaten kayıtlı.")
                    .arg(IssuedNumbers::stored(n.counter, n.value), QString::fromUtf8(n.what)));
        }
    }
    return DbResult::success();
}

QString SaveCounters::passStored(Database &db, TicketCounters &counters, const IniFile &file,
                                 const QString &station, Side side, bool withWaybill, bool exitWaybills)
{
    const bool entry = side == Side::Entry;
    // `counter` is a reference, so raising it in the loop moves the caller's counter directly.
    struct Passed
    {
        qint32 &counter;
        Counter kind;
        const SettingKey *key;
    };
    QList<Passed> passed{{entry ? counters.GFisNo : counters.CFisNo, ticketOf(side),
                          entry ? &SettingKeys::GFisNo : &SettingKeys::CFisNo}};
    if (withWaybill)
        passed.append({entry ? counters.GIrno : counters.CIrno, waybillOf(side),
                       entry ? &SettingKeys::GIrno : &SettingKeys::CIrno});
    QList<SettingChange> changes;
    for (Passed &p : passed) {
        const qint32 from = p.counter;
        // With the counter at 7, 8 and 9 stored and 10 free, the loop stops at 9 and the next
        // issue gives 10. The limit test keeps the increment from overflowing.
        for (int i = 0; i < MaxPassed && p.counter < std::numeric_limits<qint32>::max(); ++i) {
            const std::optional<bool> stored =
                IssuedNumbers::taken(db, {}, p.kind, qint64(p.counter) + 1, station, exitWaybills);
            // A failed read stops the walk just as a free number does; the steps already taken are
            // kept and written.
            if (!stored || !*stored)
                break;
            ++p.counter;
        }
        if (p.counter != from)
            changes.append({p.key, p.counter});
    }
    QString error;
    if (!changes.isEmpty() && !writeSettings(file, changes, &error))
        return QStringLiteral(" Sayaç ayar dosyasına yazılamadı: ") + error;
    // The first entry is the ticket, so the message names the next ticket number even when just
    // the waybill counter moved.
    return QStringLiteral(" Sıradaki fiş numarası %1; kaydı yeniden yapın.")
        .arg(IssuedNumbers::stored(ticketOf(side), qint64(passed.first().counter) + 1));
}
