#include "exitsave.h"

#include "cindexdata.h"
#include "database.h"
#include "errorlog.h"
#include "fieldwidths.h"
#include "g1indexdata.h"
#include "netweight.h"
#include "sabitdata.h"
#include "savecounters.h"
#include "servertexts.h"
#include "stationsettings.h"
#include "stockbook.h"
#include "texthelpers.h"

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

ExitSave::ExitSave(Database &db, StationSettings &settings, IniFile settingsFile, MirrorSender *copies,
                   const ErrorLog *log, ConfirmNegativeNet confirmNegativeNet)
    : m_db(db), m_settings(settings), m_settingsFile(std::move(settingsFile)), m_copies(copies), m_log(log),
      m_confirmNegativeNet(std::move(confirmNegativeNet))
{}

QString ExitSave::negativeNetQuestion(const ExitInput &input, bool groupThousands)
{
    const auto kg = [groupThousands](double value) {
        return NetWeight::displayText(value, groupThousands) + QStringLiteral(" Kg.");
    };
    return QStringLiteral(
               "İlk tartım %1, son tartım %2.\nNet ağırlık eksi çıkıyor: %3.\nYine de kaydedilsin mi ?")
        .arg(kg(input.firstWeight), kg(input.secondWeight), kg(input.netWeight));
}

ExitResult ExitSave::fail(ExitResult result, const QString &step, const QString &message)
{
    result.outcome = SaveOutcome::Failed;
    result.vehicleRowDeleted = false;
    result.stockRowCreated = false;
    result.message = ReportSaveFailure(m_log, m_settings.identity.KantarNo, QStringLiteral("Çıkış kaydı"),
                                       step, result.plate, message);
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

    // Asked before a number is used: No (the default) stores nothing and the vehicle stays inside.
    const bool negativeNet = input.netWeight < 0;
    if (negativeNet && !(m_confirmNegativeNet &&
                         m_confirmNegativeNet(negativeNetQuestion(input, m_settings.behaviour.TonliSayi)))) {
        result.outcome = SaveOutcome::NegativeNetDeclined;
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
                      QStringLiteral("fiş numarası ayar dosyasına yazılamadı: ") + issued.error);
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

    Dispatch dispatch;
    dispatch.plate = result.plate;
    dispatch.driver = input.driver;
    dispatch.officer = result.officer;
    dispatch.waybill = result.waybill;
    dispatch.station = station;
    dispatch.origin = input.origin;
    dispatch.ticket = result.ticket;
    dispatch.secondWeight = input.secondWeight;
    dispatch.dispatchAddress = input.dispatchAddress;
    dispatch.customer = input.customer;
    dispatch.product = input.product;
    dispatch.entryTicket = input.entryTicket;
    dispatch.entryTime = input.entryTime;
    dispatch.entryDate = entryDate.isEmpty() ? QVariant() : QVariant(entryDate);
    dispatch.firstWeight = input.firstWeight;
    dispatch.netWeight = net;
    // The MySQL copy, built once for the writes below.
    const bool copied = m_settings.database.MySql_Gonder && m_copies;
    MirrorCopy copy;
    if (copied) {
        copy.kind = MirrorCopy::Kind::Exit;
        copy.station = station;
        copy.ticket = result.ticket;
        copy.values = {
            {QStringLiteral("tbl_Plaka"), result.plate},
            {QStringLiteral("tbl_SoforAdi"), input.driver},
            {QStringLiteral("tbl_KanAdi"), result.officer},
            {QStringLiteral("tbl_Irno"), result.waybill},
            {QStringLiteral("tbl_KantarNo"), station},
            {QStringLiteral("tbl_GelYeri"), input.origin},
            {QStringLiteral("tbl_FisNo"), result.ticket},
            {QStringLiteral("tbl_SonTartim"), input.secondWeight},
            {QStringLiteral("tbl_Adres"), input.dispatchAddress},
            {QStringLiteral("tbl_Firma"), input.customer},
            {QStringLiteral("tbl_UrunAdi"), input.product},
            {QStringLiteral("tbl_GirfisNo"), input.entryTicket},
            {QStringLiteral("tbl_GSaat"), input.entryTime},
            {QStringLiteral("tbl_GirTarih"), entryDate.isEmpty() ? QVariant() : QVariant(entryDate)},
            {QStringLiteral("tbl_IlkTartim"), input.firstWeight},
            {QStringLiteral("tbl_Miktar"), net},
        };
    }

    QString step;
    bool numberTaken = false;
    // The whole of the writes; run once more, with the same ticket number, when the connection to
    // the server is lost on the way.
    const auto writes = [&]() -> DbResult {
        step = QStringLiteral("CIndexData");
        // Checked inside the transaction, so the number cannot be stored between check and write.
        if (DbResult r = SaveCounters::refuseTaken(m_db, station, SaveCounters::Side::Exit, issued,
                                                   withWaybill, &numberTaken);
            !r)
            return r;
        if (DbResult r = CIndexData(m_db, {}).insert(dispatch); !r)
            return r;

        // Only the entry weighed out leaves the vehicles inside: another entry of the same plate
        // (old or imported data) is another vehicle's weighing and stays.
        step = QStringLiteral("G1IndexData");
        int removed = 0;
        G1IndexData inside(m_db, {});
        if (input.entryId) {
            if (DbResult r = inside.removeId(*input.entryId, &removed); !r)
                return r;
            // Weighed out meanwhile (another station, or the list's delete): a second dispatch
            // of the same entry would move its stock twice.
            if (removed == 0)
                return DbResult::failure(
                    DbError::StatementFailed,
                    QStringLiteral("giriş kaydı (%1) artık içeride değil")
                        .arg(input.entryTicket.isEmpty() ? result.plate : input.entryTicket));
        } else if (!input.entryTicket.trimmed().isEmpty()) {
            if (DbResult r = inside.removeEntry(result.plate, input.entryTicket, &removed); !r)
                return r;
        }
        // A count the driver does not know means the rows may have gone: the list is reloaded.
        result.vehicleRowDeleted = removed != 0;

        if (input.storeFixedTare && !loading) {
            WeighedTare tare;
            tare.driver = input.driver;
            tare.officer = user;
            tare.station = station;
            tare.ticket = ticketNumber; // without the "C"
            tare.customer = input.customer;
            tare.waybill = result.waybill;
            tare.origin = input.dispatchAddress;
            tare.weight = input.secondWeight;
            step = QStringLiteral("SabitData");
            if (DbResult r = SabitData(m_db, {}).store(result.plate, tare); !r)
                return r;
        }

        // The stock moves by the same number as the dispatch row's net; a product without a stock
        // row starts from zero, so the stock stays the sum of its movements. A dispatch without a
        // product moves no stock.
        if (!product.isEmpty()) {
            StockMovement movement;
            movement.customer = input.customer;
            movement.entry = true;
            movement.dispatchAddress =
                fit(input.dispatchAddress, QStringLiteral("StokHData"), QStringLiteral("SevkAdres"), kind);
            movement.waybill = result.waybill;
            movement.plate = fit(result.plate, QStringLiteral("StokHData"), QStringLiteral("Plaka"), kind);
            movement.product = product;
            movement.user = fit(user, QStringLiteral("StokHData"), QStringLiteral("Kulanici"), kind);
            movement.exitTicket = loading ? ticketNumber : QStringLiteral("0");
            movement.entryTicket = loading ? QStringLiteral("0") : ticketNumber;
            movement.entryQuantity = loading ? 0.0 : net;
            movement.exitQuantity = loading ? net : 0.0;
            const StockBooking booking =
                StockBook(m_db).move(movement, loading ? -net : net, MissingStock::Create);
            if (!booking.ok()) {
                step = booking.failedTable;
                return booking.result;
            }
            result.stockRowCreated = booking.stockRowCreated;
        }

        // The MySQL copy waits in the outbox, stored with the dispatch or not at all.
        if (copied) {
            step = QStringLiteral("MySqlOutbox");
            if (DbResult r = MirrorSender::queue(m_db, copy); !r)
                return r;
        }
        step = QStringLiteral("COMMIT");
        return DbResult::success();
    };
    // After a lost connection: the first attempt's dispatch may have been committed after all.
    const auto stored = [&]() { return CIndexData(m_db, {}).hasTicket(result.ticket, station); };

    if (DbResult r = m_db.runTransaction(writes, stored); !r) {
        if (numberTaken) {
            const QString next = SaveCounters::passStored(m_db, m_settings.counters, m_settingsFile, station,
                                                          SaveCounters::Side::Exit, withWaybill, withWaybill);
            result.ticketNo = m_settings.counters.CFisNo;
            if (withWaybill)
                result.waybill = QString::number(m_settings.counters.CIrno);
            return fail(result, step, r.message + next);
        }
        if (r.error == DbError::ConnectionLost || r.error == DbError::NotConnected) {
            result = fail(result, step.isEmpty() ? QStringLiteral("BEGIN") : step,
                          QStringLiteral("sunucuya ulaşılamıyor"));
            result.message = ServerNotReachableText(m_settings.language.DilName);
            return result;
        }
        return fail(result, step.isEmpty() ? QStringLiteral("BEGIN") : step, r.message);
    }
    result.outcome = SaveOutcome::Saved;
    if (negativeNet && m_log)
        m_log->WriteErrorLog(
            QStringLiteral(
                "Çıkış kaydı %1, plaka %2: eksi net onaylandı (ilk tartım %3, son tartım %4, net %5), "
                "kullanıcı %6")
                .arg(result.ticket, result.plate, NetWeight::displayText(input.firstWeight, false),
                     NetWeight::displayText(input.secondWeight, false), NetWeight::displayText(net, false),
                     user));

    if (copied) {
        result.mirror.attempted = true;
        result.mirror.ok = true;
        m_copies->sendSoon();
    }
    return result;
}
