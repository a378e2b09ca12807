#include "entrysave.h"

#include "database.h"
#include "fieldwidths.h"
#include "g1indexdata.h"
#include "sabitdata.h"
#include "savecounters.h"
#include "servertexts.h"
#include "stationsettings.h"
#include "texthelpers.h"
#include "waits.h"

const QString EntrySave::ZeroWeightQuestion =
    QStringLiteral("Ağrlık Sıfır olarak girildi İptal Edilsin mi ?");
const QString EntrySave::OverwriteQuestion =
    QStringLiteral("Araç girişi yapılmış üzerine kayıt yapılsın mı ?");
const QString EntrySave::OverwriteDeclinedMessage =
    QStringLiteral("Kayit Yapilamadi [Plakayi Kontrol Ediniz].");

EntrySave::EntrySave(Database &db, StationSettings &settings, IniFile settingsFile, MirrorSender *copies,
                     const ErrorLog *log, Prompts prompts, Clock clock)
    : m_db(db), m_settings(settings), m_settingsFile(std::move(settingsFile)), m_copies(copies), m_log(log),
      m_prompts(std::move(prompts)), m_clock(clock ? std::move(clock) : Clock(MonotonicMs))
{}

bool EntrySave::isBlocked() const
{
    return m_lastStart && m_clock() - *m_lastStart < BlockMs;
}

EntryResult EntrySave::fail(EntryResult result, const QString &step, const QString &message)
{
    result.outcome = SaveOutcome::Failed;
    result.message = ReportSaveFailure(m_log, m_settings.identity.KantarNo, QStringLiteral("Giriş kaydı"),
                                       step, result.plate, message);
    return result;
}

EntryResult EntrySave::unreachable(EntryResult result, const QString &step)
{
    result = fail(result, step, QStringLiteral("sunucuya ulaşılamıyor"));
    result.message = ServerNotReachableText(m_settings.language.DilName);
    return result;
}

EntryResult EntrySave::KayitIslem(const EntryInput &input)
{
    EntryResult result;
    if (input.plateText.trimmed().isEmpty()) {
        result.outcome = SaveOutcome::EmptyPlate;
        return result;
    }

    const double weight = input.weight.value_or(0);
    if (weight == 0 && m_prompts.cancelZeroWeight && m_prompts.cancelZeroWeight()) {
        result.outcome = SaveOutcome::ZeroWeightCancelled;
        return result;
    }

    result.plate = NormalizePlateText(input.plateText);

    // Every width is checked before a number is used: a value the table cannot hold must not
    // cost a ticket number.
    QList<FieldWidths::Field> widths{
        {QStringLiteral("Plaka"), QStringLiteral("Plaka"), result.plate},
        {QStringLiteral("Şoför adı"), QStringLiteral("SAd"), input.driver},
        {QStringLiteral("Kantar memuru"), QStringLiteral("KAd"), input.officer},
        {QStringLiteral("Geldiği yer"), QStringLiteral("GeYer"), input.origin},
        {QStringLiteral("Müşteri adı"), QStringLiteral("Firma"), input.customer},
        {QStringLiteral("Mal cinsi"), QStringLiteral("Cins"), input.product},
        {QStringLiteral("Kantar no"), QStringLiteral("KantarNo"), m_settings.identity.KantarNo},
    };
    if (!m_settings.reports.G_IrGor)
        widths.append({QStringLiteral("İrsaliye no"), QStringLiteral("Irno"), input.waybill});
    result.message = FieldWidths::tooLong(QStringLiteral("G1IndexData"), m_db.kind(), widths);
    if (!result.message.isEmpty()) {
        result.outcome = SaveOutcome::TooLong;
        return result;
    }

    if (isBlocked()) {
        result.outcome = SaveOutcome::Blocked;
        return result;
    }
    m_lastStart = m_clock();

    // The numbers are issued and stored before anything else: a save that stops later has used
    // them up, and no number is ever issued twice.
    const bool withWaybill = m_settings.reports.G_IrGor;
    const SaveCounters::Issued issued =
        SaveCounters::issue(m_settings.counters, m_settingsFile, SaveCounters::Side::Entry, withWaybill);
    result.ticketNo = issued.ticket;
    result.ticket = QStringLiteral("G") + QString::number(issued.ticket);
    result.waybill = issued.waybill ? QString::number(*issued.waybill) : input.waybill;
    if (!issued.stored) {
        result = fail(result, QStringLiteral("Tarti"),
                      QStringLiteral("fiş numarası ayar dosyasına yazılamadı: ") + issued.error);
        result.outcome = SaveOutcome::CountersNotStored;
        return result;
    }

    const QString station = m_settings.identity.KantarNo;
    G1IndexData vehicles(m_db, {QStringLiteral("ZQuery3"), QStringLiteral("Query3"), station});
    // (A server that restarted since the last statement is reached again by the read itself.)
    const std::optional<bool> inside = vehicles.contains(result.plate);
    if (!inside) {
        if (m_db.connectionLost())
            return unreachable(result, QStringLiteral("G1IndexData"));
        result.outcome = SaveOutcome::Failed;
        result.message = QStringLiteral("Giriş kaydı yapılamadı: araç listesi okunamadı");
        return result;
    }

    // The question is asked before the transaction starts, so no dialog ever waits inside it.
    if (*inside && !(m_prompts.confirmOverwrite && m_prompts.confirmOverwrite())) {
        result.outcome = SaveOutcome::OverwriteDeclined;
        result.message = OverwriteDeclinedMessage;
        return result;
    }

    VehicleEntry entry;
    entry.plate = result.plate;
    entry.driver = input.driver;
    entry.officer = input.officer;
    entry.waybill = result.waybill;
    entry.station = station;
    entry.product = input.product;
    entry.ticket = result.ticket;
    entry.origin = input.origin;
    entry.weight = weight;
    entry.customer = input.customer;

    // The MySQL copy, built once for the writes below.
    const bool copied = m_settings.database.MySql_Gonder && m_copies;
    MirrorCopy copy;
    if (copied) {
        copy.kind = MirrorCopy::Kind::Entry;
        copy.station = station;
        copy.ticket = result.ticket;
        copy.values = {
            {QStringLiteral("tbl_Plaka"), result.plate},     {QStringLiteral("tbl_SoforAdi"), input.driver},
            {QStringLiteral("tbl_KanAdi"), input.officer},   {QStringLiteral("tbl_Irno"), result.waybill},
            {QStringLiteral("tbl_KantarNo"), station},       {QStringLiteral("tbl_GelYeri"), input.origin},
            {QStringLiteral("tbl_Firma"), input.customer},   {QStringLiteral("tbl_UrunAdi"), input.product},
            {QStringLiteral("tbl_GirfisNo"), result.ticket}, {QStringLiteral("tbl_IlkTartim"), weight},
        };
    }

    const bool server = m_db.kind() == DatabaseKind::SqlServer;
    QString step;
    bool cameInMeanwhile = false;
    bool numberTaken = false;
    // The whole of the writes; run once more, with the same ticket number, when the connection to
    // the server is lost on the way.
    const auto writes = [&]() -> DbResult {
        result.overwritten = false;
        cameInMeanwhile = false;
        step = QStringLiteral("G1IndexData");
        // Checked inside the transaction, so the number cannot be stored between check and write.
        if (DbResult r = SaveCounters::refuseTaken(m_db, station, SaveCounters::Side::Entry, issued,
                                                   m_settings.reports.C_IrGor, &numberTaken);
            !r)
            return r;
        int rows = 0;
        if (*inside) {
            if (DbResult r = vehicles.overwrite(entry, &rows); !r)
                return r;
            result.overwritten = rows > 0;
        }
        if (server && rows <= 0) {
            // The plate is held from the check to the commit: a vehicle another station brings in
            // at the same moment is not inside twice.
            bool inserted = false;
            if (DbResult r = vehicles.insertUnlessInside(entry, &inserted); !r)
                return r;
            if (!inserted && *inside) {
                result.overwritten = true; // the rows were there; the driver did not count them
            } else if (!inserted) {
                cameInMeanwhile = true;
                return DbResult::failure(DbError::StatementFailed, OverwriteDeclinedMessage);
            }
        } else if (rows == 0) { // not inside, or its rows went away while the question was open
            if (DbResult r = vehicles.insert(entry); !r)
                return r;
        }

        if (input.storeFixedTare && m_settings.behaviour.Yukleme) {
            step = QStringLiteral("SabitData");
            WeighedTare tare;
            tare.driver = input.driver;
            tare.officer = input.officer;
            tare.station = station;
            tare.ticket = QString::number(issued.ticket); // without the "G"
            tare.customer = input.customer;
            tare.waybill = result.waybill;
            tare.origin = input.origin;
            tare.weight = weight;
            if (DbResult r = SabitData(m_db, {}).store(result.plate, tare); !r)
                return r;
        }

        // The MySQL copy waits in the outbox, stored with the entry or not at all.
        if (copied) {
            step = QStringLiteral("MySqlOutbox");
            if (DbResult r = MirrorSender::queue(m_db, copy); !r)
                return r;
        }
        step = QStringLiteral("COMMIT");
        return DbResult::success();
    };
    // After a lost connection: the first attempt's row may have been committed after all.
    const auto stored = [&]() { return vehicles.hasEntry(result.plate, result.ticket); };

    if (DbResult r = m_db.runTransaction(writes, stored); !r) {
        if (cameInMeanwhile) {
            result.outcome = SaveOutcome::OverwriteDeclined;
            result.message = OverwriteDeclinedMessage;
            return result;
        }
        if (numberTaken) {
            const QString next =
                SaveCounters::passStored(m_db, m_settings.counters, m_settingsFile, station,
                                         SaveCounters::Side::Entry, withWaybill, m_settings.reports.C_IrGor);
            result.ticketNo = m_settings.counters.GFisNo;
            if (withWaybill)
                result.waybill = QString::number(m_settings.counters.GIrno);
            return fail(result, step, r.message + next);
        }
        if (r.error == DbError::ConnectionLost || r.error == DbError::NotConnected)
            return unreachable(result, step.isEmpty() ? QStringLiteral("BEGIN") : step);
        return fail(result, step.isEmpty() ? QStringLiteral("BEGIN") : step, r.message);
    }
    result.outcome = SaveOutcome::Saved;
    if (copied) {
        result.mirror.attempted = true;
        result.mirror.ok = true;
        m_copies->sendSoon();
    }
    return result;
}
