#include "entrysave.h"

#include "database.h"
#include "errorlog.h"
#include "fieldwidths.h"
#include "savecounters.h"
#include "stationsettings.h"
#include "texthelpers.h"
#include "transactionguard.h"

#include <QElapsedTimer>
#include <QSqlQuery>

const QString EntrySave::ZeroWeightQuestion =
    QStringLiteral("Ağrlık Sıfır olarak girildi İptal Edilsin mi ?");
const QString EntrySave::OverwriteQuestion =
    QStringLiteral("Araç girişi yapılmış üzerine kayıt yapılsın mı ?");
const QString EntrySave::OverwriteDeclinedMessage =
    QStringLiteral("Kayit Yapilamadi [Plakayi Kontrol Ediniz].");

namespace {

qint64 monotonicMs()
{
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

} // namespace

EntrySave::EntrySave(Database &db, StationSettings &settings, IniFile settingsFile, MirrorTable *mirror,
                     const ErrorLog *log, Prompts prompts, Clock clock)
    : m_db(db), m_settings(settings), m_settingsFile(std::move(settingsFile)), m_mirror(mirror), m_log(log),
      m_prompts(std::move(prompts)), m_clock(clock ? std::move(clock) : Clock(monotonicMs))
{}

bool EntrySave::isBlocked() const
{
    return m_lastStart && m_clock() - *m_lastStart < BlockMs;
}

EntryResult EntrySave::fail(EntryResult result, const QString &step, const QString &message)
{
    result.outcome = SaveOutcome::Failed;
    result.message = QStringLiteral("Giriş kaydı yapılamadı: ") + message;
    if (m_log)
        m_log->WriteErrorLog(
            QStringLiteral("Makina -->  ") + m_settings.identity.KantarNo + QStringLiteral(" Giriş kaydı [") +
            step + QStringLiteral("] yapılamadı, plaka ") + result.plate + QStringLiteral(": ") + message);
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
                      QStringLiteral("fiş numarası ayar dosyasına yazılamadı: ") + m_settingsFile.path());
        result.outcome = SaveOutcome::CountersNotStored;
        return result;
    }

    const QString station = m_settings.identity.KantarNo;
    const QString plateWhere =
        m_db.dialect().quoteIdentifier(QStringLiteral("Plaka")) + QStringLiteral(" = ?");
    const QString queryTag =
        m_db.kind() == DatabaseKind::Sqlite ? QStringLiteral("ZQuery3") : QStringLiteral("Query3");

    QSqlQuery lookup;
    if (!m_db.openQueryLogged(lookup, QStringLiteral("SELECT Id FROM G1IndexData WHERE Plaka = ?"),
                              {result.plate}, queryTag, station)) {
        result.outcome = SaveOutcome::Failed;
        result.message = QStringLiteral("Giriş kaydı yapılamadı: araç listesi okunamadı");
        return result;
    }
    const bool inside = lookup.isValid();
    lookup = QSqlQuery();

    // The question is asked before the transaction starts, so no dialog ever waits inside it.
    if (inside && !(m_prompts.confirmOverwrite && m_prompts.confirmOverwrite())) {
        result.outcome = SaveOutcome::OverwriteDeclined;
        result.message = OverwriteDeclinedMessage;
        return result;
    }

    const QList<DbField> values{
        {QStringLiteral("SAd"), input.driver},     {QStringLiteral("KAd"), input.officer},
        {QStringLiteral("Irno"), result.waybill},  {QStringLiteral("KantarNo"), station},
        {QStringLiteral("Cins"), input.product},   {QStringLiteral("Fisno"), result.ticket},
        {QStringLiteral("GeYer"), input.origin},   {QStringLiteral("Kg"), weight},
        {QStringLiteral("Firma"), input.customer},
    };

    TransactionGuard tx(m_db);
    if (!tx.isActive())
        return fail(result, QStringLiteral("BEGIN"), QStringLiteral("işlem başlatılamadı"));

    int rows = 0;
    if (inside) {
        if (DbResult r =
                m_db.updateChecked(QStringLiteral("G1IndexData"), values, plateWhere, {result.plate}, &rows);
            !r)
            return fail(result, QStringLiteral("G1IndexData"), r.message);
        result.overwritten = rows > 0;
    }
    if (rows == 0) { // not inside, or its rows went away while the question was open
        QList<DbField> row{{QStringLiteral("Plaka"), result.plate}};
        row += values;
        if (DbResult r = m_db.insertChecked(QStringLiteral("G1IndexData"), row); !r)
            return fail(result, QStringLiteral("G1IndexData"), r.message);
    }

    if (input.storeFixedTare && m_settings.behaviour.Yukleme) {
        const QList<DbField> tare{
            {QStringLiteral("SAd"), input.driver},
            {QStringLiteral("KAd"), input.officer},
            {QStringLiteral("KantarNo"), station},
            {QStringLiteral("Fisno"), QString::number(issued.ticket)}, // without the "G"
            {QStringLiteral("Firma"), input.customer},
            {QStringLiteral("Irno"), result.waybill},
            {QStringLiteral("GeYer"), input.origin},
            {QStringLiteral("Kg"), weight},
        };
        if (DbResult r = m_db.upsertChecked(QStringLiteral("SabitData"),
                                            {{QStringLiteral("Plaka"), result.plate}}, tare);
            !r)
            return fail(result, QStringLiteral("SabitData"), r.message);
    }

    if (DbResult r = tx.commit(); !r)
        return fail(result, QStringLiteral("COMMIT"), r.message);
    result.outcome = SaveOutcome::Saved;

    if (m_settings.database.MySql_Gonder && m_mirror) {
        const DatabaseSettings &c = m_settings.database;
        result.mirror = m_mirror->insert(
            {
                {c.tbl_Plaka, result.plate},
                {c.tbl_SoforAdi, input.driver},
                {c.tbl_KanAdi, input.officer},
                {c.tbl_Irno, result.waybill},
                {c.tbl_KantarNo, station},
                {c.tbl_GelYeri, input.origin},
                {c.tbl_Firma, input.customer},
                {c.tbl_UrunAdi, input.product},
                {c.tbl_GirfisNo, result.ticket},
                {c.tbl_IlkTartim, weight},
            },
            c.tbl_GirTarih, c.tbl_GSaat);
    }
    return result;
}
