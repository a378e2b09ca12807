#include "exitsave.h"

#include "database.h"
#include "errorlog.h"
#include "fieldwidths.h"
#include "savecounters.h"
#include "stationsettings.h"
#include "texthelpers.h"
#include "transactionguard.h"

#include <QSqlQuery>

namespace {

// The movement row repeats texts of the dispatch row in narrower columns; it is cut to them
// rather than refusing the whole save (the dispatch row keeps the full text).
QString fit(const QString &text, const QString &table, const QString &column, DatabaseKind kind)
{
    const std::optional<TableDef> def = Schema::table(table);
    const std::optional<ColumnDef> col = def ? def->column(column, kind) : std::nullopt;
    const int max = col ? col->maxLength(kind) : 0;
    return max > 0 ? text.left(max) : text;
}

} // namespace

const QString ExitSave::DisabledMessage =
    QStringLiteral("Kayıt ayarlarda kapalı: çıkış kaydedilmedi, fiş yazılmadı. Kaydı açmak için ayarlara "
                   "bakın.");

ExitSave::ExitSave(Database &db, StationSettings &settings, IniFile settingsFile, MirrorTable *mirror,
                   const ErrorLog *log)
    : m_db(db), m_settings(settings), m_settingsFile(std::move(settingsFile)), m_mirror(mirror), m_log(log)
{}

ExitResult ExitSave::fail(ExitResult result, const QString &step, const QString &message)
{
    result.outcome = SaveOutcome::Failed;
    result.vehicleRowDeleted = false;
    result.stockRowCreated = false;
    result.message = QStringLiteral("Çıkış kaydı yapılamadı: ") + message;
    if (m_log)
        m_log->WriteErrorLog(
            QStringLiteral("Makina -->  ") + m_settings.identity.KantarNo + QStringLiteral(" Çıkış kaydı [") +
            step + QStringLiteral("] yapılamadı, plaka ") + result.plate + QStringLiteral(": ") + message);
    return result;
}

ExitResult ExitSave::KayitIslem(const ExitInput &input)
{
    ExitResult result;
    if (!m_settings.behaviour.GKayit) {
        result.outcome = SaveOutcome::Disabled;
        return result;
    }
    if (input.plateText.trimmed().isEmpty()) {
        result.outcome = SaveOutcome::EmptyPlate;
        return result;
    }

    const bool withWaybill = m_settings.reports.C_IrGor;

    // Every width is checked before a number is used: a value the table cannot hold must not
    // cost a ticket number.
    const QString officer = input.officer.trimmed().isEmpty() ? input.userName : input.officer;
    QList<FieldWidths::Field> widths{
        {QStringLiteral("Plaka"), QStringLiteral("Plaka"), NormalizePlateText(input.plateText)},
        {QStringLiteral("Şoför adı"), QStringLiteral("SAd"), input.driver},
        {QStringLiteral("Kantar memuru"), QStringLiteral("KAd"), officer},
        {QStringLiteral("Geldiği yer"), QStringLiteral("GeYer"), input.origin},
        {QStringLiteral("Sevk adresi"), QStringLiteral("CYer"), input.dispatchAddress},
        {QStringLiteral("Müşteri adı"), QStringLiteral("Mu"), input.customer},
        {QStringLiteral("Mal cinsi"), QStringLiteral("Cins"), input.product},
        {QStringLiteral("Giriş fiş no"), QStringLiteral("GFisno"), input.entryTicket},
        {QStringLiteral("Kantar no"), QStringLiteral("KantarNo"), m_settings.identity.KantarNo},
    };
    if (!withWaybill)
        widths.append({QStringLiteral("İrsaliye no"), QStringLiteral("Irno"), input.waybill});
    // The stored tare names the logged-in user as its officer.
    if (input.storeFixedTare && !m_settings.behaviour.Yukleme)
        widths.append({QStringLiteral("Kullanıcı adı"), QStringLiteral("KAd"), input.userName.trimmed()});
    result.message = FieldWidths::tooLong(QStringLiteral("CIndexData"), m_db.kind(), widths);
    if (!result.message.isEmpty()) {
        result.outcome = SaveOutcome::TooLong;
        return result;
    }

    const SaveCounters::Issued issued =
        SaveCounters::issue(m_settings.counters, m_settingsFile, SaveCounters::Side::Exit, withWaybill);
    result.ticketNo = issued.ticket;
    result.ticket = QStringLiteral("C") + QString::number(issued.ticket);
    result.waybill = issued.waybill ? QString::number(*issued.waybill) : input.waybill;
    result.plate = NormalizePlateText(input.plateText);
    result.officer = input.officer.trimmed().isEmpty() ? input.userName : input.officer;
    if (!issued.stored) {
        result = fail(result, QStringLiteral("Tarti"),
                      QStringLiteral("fiş numarası ayar dosyasına yazılamadı: ") + m_settingsFile.path());
        result.outcome = SaveOutcome::CountersNotStored;
        return result;
    }

    const DatabaseKind kind = m_db.kind();
    const bool loading = m_settings.behaviour.Yukleme;
    const QString station = m_settings.identity.KantarNo;
    const QString user = input.userName.trimmed();
    const QString product = input.product.trimmed();
    const QString ticketNumber = QString::number(issued.ticket);
    const QString entryDate =
        input.entryDate.isValid() ? input.entryDate.toString(QStringLiteral("yyyy-MM-dd")) : QString();
    const double net = input.netWeight;

    TransactionGuard tx(m_db);
    if (!tx.isActive())
        return fail(result, QStringLiteral("BEGIN"), QStringLiteral("işlem başlatılamadı"));

    const QList<DbField> dispatch{
        {QStringLiteral("Plaka"), result.plate},
        {QStringLiteral("SAd"), input.driver},
        {QStringLiteral("KAd"), result.officer},
        {QStringLiteral("Irno"), result.waybill},
        {QStringLiteral("KantarNo"), station},
        {QStringLiteral("GeYer"), input.origin},
        {QStringLiteral("Fisno"), result.ticket},
        {QStringLiteral("SonKg"), input.secondWeight},
        {QStringLiteral("CYer"), input.dispatchAddress},
        {QStringLiteral("Mu"), input.customer},
        {QStringLiteral("Cins"), input.product},
        {QStringLiteral("GFisno"), input.entryTicket},
        {QStringLiteral("GSaat"), input.entryTime},
        {QStringLiteral("GTarih"), entryDate.isEmpty() ? QVariant() : QVariant(entryDate)},
        {QStringLiteral("IlkKg"), input.firstWeight},
        {QStringLiteral("NetKg"), net},
    };
    if (DbResult r = m_db.insertChecked(QStringLiteral("CIndexData"), dispatch); !r)
        return fail(result, QStringLiteral("CIndexData"), r.message);

    QSqlQuery q;
    if (DbResult r =
            m_db.select(q, QStringLiteral("DELETE FROM G1IndexData WHERE Plaka = ?"), {result.plate});
        !r)
        return fail(result, QStringLiteral("G1IndexData"), r.message);
    result.vehicleRowDeleted = q.numRowsAffected() > 0;

    if (input.storeFixedTare && !loading) {
        const QList<DbField> tare{
            {QStringLiteral("SAd"), input.driver},
            {QStringLiteral("KAd"), user},
            {QStringLiteral("KantarNo"), station},
            {QStringLiteral("Fisno"), ticketNumber}, // without the "C"
            {QStringLiteral("Firma"), input.customer},
            {QStringLiteral("Irno"), result.waybill},
            {QStringLiteral("GeYer"), input.dispatchAddress},
            {QStringLiteral("Kg"), input.secondWeight},
        };
        if (DbResult r = m_db.upsertChecked(QStringLiteral("SabitData"),
                                            {{QStringLiteral("Plaka"), result.plate}}, tare);
            !r)
            return fail(result, QStringLiteral("SabitData"), r.message);
    }

    // The stock moves by the same number as the dispatch row's net, written as a change of the
    // stored value so that no other writer's change is lost.
    const double change = loading ? -net : net;
    if (DbResult r = m_db.select(
            q, QStringLiteral("UPDATE StokData SET NetKg = COALESCE(NetKg, 0) + ? WHERE UrunAdi = ?"),
            {change, product});
        !r)
        return fail(result, QStringLiteral("StokData"), r.message);
    if (q.numRowsAffected() <= 0) {
        // A product without a stock row starts from zero, so the stock stays the sum of its movements.
        if (DbResult r = m_db.insertChecked(QStringLiteral("StokData"), {{QStringLiteral("UrunAdi"), product},
                                                                         {QStringLiteral("NetKg"), change}});
            !r)
            return fail(result, QStringLiteral("StokData"), r.message);
        result.stockRowCreated = true;
    }
    q = QSqlQuery();

    const QList<DbField> movement{
        {QStringLiteral("FirmaAd"), input.customer},
        {QStringLiteral("GC"), 1},
        {QStringLiteral("SevkAdres"),
         fit(input.dispatchAddress, QStringLiteral("StokHData"), QStringLiteral("SevkAdres"), kind)},
        {QStringLiteral("Ir_No"), result.waybill},
        {QStringLiteral("Plaka"),
         fit(result.plate, QStringLiteral("StokHData"), QStringLiteral("Plaka"), kind)},
        {QStringLiteral("UrunName"), product},
        {QStringLiteral("Kulanici"),
         fit(user, QStringLiteral("StokHData"), QStringLiteral("Kulanici"), kind)},
        {QStringLiteral("FisNoC"), loading ? ticketNumber : QStringLiteral("0")},
        {QStringLiteral("FisNoG"), loading ? QStringLiteral("0") : ticketNumber},
        {QStringLiteral("GNetKg"), loading ? 0.0 : net},
        {QStringLiteral("CNetKg"), loading ? net : 0.0},
    };
    if (DbResult r = m_db.insertChecked(QStringLiteral("StokHData"), movement); !r)
        return fail(result, QStringLiteral("StokHData"), r.message);

    if (DbResult r = tx.commit(); !r)
        return fail(result, QStringLiteral("COMMIT"), r.message);
    result.outcome = SaveOutcome::Saved;

    if (m_settings.database.MySql_Gonder && m_mirror) {
        const DatabaseSettings &c = m_settings.database;
        result.mirror = m_mirror->insert(
            {
                {c.tbl_Plaka, result.plate},
                {c.tbl_SoforAdi, input.driver},
                {c.tbl_KanAdi, result.officer},
                {c.tbl_Irno, result.waybill},
                {c.tbl_KantarNo, station},
                {c.tbl_GelYeri, input.origin},
                {c.tbl_FisNo, result.ticket},
                {c.tbl_SonTartim, input.secondWeight},
                {c.tbl_Adres, input.dispatchAddress},
                {c.tbl_Firma, input.customer},
                {c.tbl_UrunAdi, input.product},
                {c.tbl_GirfisNo, input.entryTicket},
                {c.tbl_GSaat, input.entryTime},
                {c.tbl_GirTarih, entryDate.isEmpty() ? QVariant() : QVariant(entryDate)},
                {c.tbl_IlkTartim, input.firstWeight},
                {c.tbl_Miktar, net},
            },
            c.tbl_KTarih, c.tbl_KSaat);
    }
    return result;
}
