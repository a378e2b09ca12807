#include "exitform.h"

#include "database.h"
#include "liveweight.h"
#include "stationsettings.h"
#include "texthelpers.h"

#include <QSqlQuery>

NetWeight::Result ExitWeights::compute(bool loading, bool groupThousands) const
{
    NetWeight::Input in;
    in.loading = loading;
    in.entryWeight = entryWeight;
    in.reading = reading;
    in.fixedTare = fixedTare;
    in.groupThousands = groupThousands;
    return NetWeight::compute(in);
}

ExitForm::ExitForm(Database &db, const StationSettings &settings) : m_db(db), m_settings(settings) {}

QString ExitForm::tag() const
{
    return m_db.kind() == DatabaseKind::Sqlite ? QStringLiteral("ZQueryC1") : QStringLiteral("QueryC1");
}

QString ExitForm::pickListPath(const QString &fileRegD, const QString &dilName, int number)
{
    return fileRegD + QStringLiteral("/Dat/") + dilName + QStringLiteral("_") +
           QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0')) + QStringLiteral(".Tovrelt");
}

ExitForm::Lists ExitForm::loadLists() const
{
    Lists lists;
    const QString station = m_settings.identity.KantarNo;
    QSqlQuery q;
    if (m_db.openQueryLogged(q, QStringLiteral("SELECT Ad,Kod  FROM MusteriData"), {}, tag(), station) &&
        q.isValid()) {
        do {
            const QString name = q.value(0).toString();
            if (!lists.customerNames.contains(name))
                lists.customerNames << name;
            lists.customerCodes << q.value(1).toString();
        } while (q.next());
    }
    if (m_db.openQueryLogged(q, QStringLiteral("select UrunAdi from UrunData"), {}, tag(), station) &&
        q.isValid()) {
        do
            lists.products << q.value(0).toString();
        while (q.next());
    }
    return lists;
}

QStringList ExitForm::PlakaYukle() const
{
    QStringList plates;
    const QString station = m_settings.identity.KantarNo;
    QSqlQuery q;
    if (!m_db.openQueryLogged(q, QStringLiteral("select Plaka from G1IndexData"), {}, tag(), station))
        return plates;
    for (bool row = q.isValid(); row; row = q.next()) {
        const QString plate = q.value(0).toString();
        if (!plate.trimmed().isEmpty())
            plates << plate;
    }
    if (!m_db.openQueryLogged(q, QStringLiteral("select Plaka from SabitData"), {}, tag(), station))
        return plates;
    for (bool row = q.isValid(); row; row = q.next()) {
        const QString plate = q.value(0).toString();
        if (!plate.trimmed().isEmpty() && !plates.contains(plate))
            plates << plate;
    }
    return plates;
}

bool ExitForm::PlakaYukleVarMi(const QString &plate, const QStringList &items) const
{
    if (items.contains(plate))
        return true;
    const QString station = m_settings.identity.KantarNo;
    QSqlQuery q;
    if (!m_db.openQueryLogged(q, QStringLiteral("select Id from G1IndexData where Plaka = ?"), {plate}, tag(),
                              station))
        return false;
    if (q.isValid())
        return true;
    return m_db.openQueryLogged(q, QStringLiteral("select Id from SabitData where Plaka = ?"), {plate}, tag(),
                                station) &&
           q.isValid();
}

bool ExitForm::findApplies(const QString &plateText)
{
    return plateText.trimmed().size() > 5;
}

ExitVehicle ExitForm::find(const QString &plateText) const
{
    ExitVehicle v;
    const QString plate = NormalizePlateText(plateText);
    const QString station = m_settings.identity.KantarNo;
    const auto fill = [&v](const QSqlQuery &q) {
        v.entryTime = q.value(QStringLiteral("GSaat")).toString();
        v.driver = q.value(QStringLiteral("SAd")).toString();
        v.origin = q.value(QStringLiteral("GeYer")).toString();
        v.weight = q.value(QStringLiteral("Kg")).toDouble();
        v.officer = q.value(QStringLiteral("KAd")).toString();
        v.entryTicket = q.value(QStringLiteral("Fisno")).toString();
        v.customer = q.value(QStringLiteral("Firma")).toString();
    };

    QSqlQuery q;
    if (!m_db.openQueryLogged(
            q,
            QStringLiteral(
                "Select GSaat,SAd,GeYer,Kg,KAd,Fisno,GTarih,Firma,Cins from G1IndexData where Plaka = ?"),
            {plate}, tag(), station)) {
        v.source = ExitVehicle::Source::QueryFailed;
        return v;
    }
    if (q.isValid()) {
        fill(q);
        v.entryDate = entryDateFrom(q.value(QStringLiteral("GTarih")));
        v.product = q.value(QStringLiteral("Cins")).toString();
        v.source = ExitVehicle::Source::Inside;
        return v;
    }
    if (!m_db.openQueryLogged(
            q, QStringLiteral("Select GSaat,SAd,GeYer,Kg,KAd,Fisno,Firma from SabitData where Plaka = ?"),
            {plate}, tag(), station)) {
        v.source = ExitVehicle::Source::QueryFailed;
        return v;
    }
    if (q.isValid()) {
        fill(q);
        v.entryDate = QDate::currentDate();
        v.source = ExitVehicle::Source::FixedTare;
        return v;
    }
    v.source = ExitVehicle::Source::NotFound;
    return v;
}

ExitCustomer ExitForm::lookupCustomer(const QString &name) const
{
    ExitCustomer c;
    QSqlQuery q;
    c.queryOk = m_db.openQueryLogged(q, QStringLiteral("Select * from MusteriData where Ad = ?"),
                                     {name.toUpper()}, tag(), m_settings.identity.KantarNo);
    if (!c.queryOk || !q.isValid())
        return c;
    c.found = true;
    c.address = q.value(QStringLiteral("Adres")).toString();
    c.taxOffice = q.value(QStringLiteral("Vd")).toString();
    c.taxNo = q.value(QStringLiteral("Vn")).toString();
    c.code = q.value(QStringLiteral("Kod")).toString();
    c.contact = q.value(QStringLiteral("Yet")).toString();
    return c;
}

ExitProduct ExitForm::lookupProduct(const QString &product) const
{
    ExitProduct p;
    QSqlQuery q;
    p.queryOk = m_db.openQueryLogged(q, QStringLiteral("select Id,Birim from UrunData where UrunAdi = ?"),
                                     {product}, tag(), m_settings.identity.KantarNo);
    if (!p.queryOk || !q.isValid())
        return p;
    p.found = true;
    p.id = q.value(0).toString();
    p.unit = q.value(1).toString();
    return p;
}

ExitCheck ExitForm::checkBeforeSave(const QString &plateText, bool typedByHand,
                                    const QStringList &items) const
{
    ExitCheck check;
    if (plateText.trimmed().isEmpty()) {
        check.verdict = ExitCheck::Verdict::EmptyPlate;
        check.caption = QStringLiteral("Eksik Bilgi");
        check.text = QStringLiteral(" PLAKA GIRILMEMIŞ");
        return check;
    }
    if (typedByHand && !PlakaYukleVarMi(NormalizePlateText(plateText), items)) {
        check.verdict = ExitCheck::Verdict::UnknownPlate;
        check.caption = QStringLiteral("TANIMSIZ PALAKA");
        check.text = plateText + QLatin1Char('\r') + QStringLiteral(" GİRİŞ YAPILMAYAN ARAÇ");
    }
    return check;
}

ExitCheck ExitForm::checkLoadedPlate(const QString &plateText, const QString &loadedPlate)
{
    ExitCheck check;
    const QString plate = NormalizePlateText(plateText);
    if (!loadedPlate.isEmpty() && plate != loadedPlate) {
        check.verdict = ExitCheck::Verdict::PlateChanged;
        check.caption = QStringLiteral("PLAKA DEĞİŞTİ");
        check.text = QStringLiteral("Ekrandaki araç bilgileri ") + loadedPlate +
                     QStringLiteral(" plakasına ait, ") + plate +
                     QStringLiteral(" plakasına kaydedilmez. Plakayı listeden seçin ya da tam yazın.");
    }
    return check;
}

ExitCheck ExitForm::checkWeight(const ExitWeights &weights, bool scaleCurrent)
{
    ExitCheck check;
    if (!LiveWeight::mayStore(!weights.typed, scaleCurrent)) {
        check.verdict = ExitCheck::Verdict::StaleWeight;
        check.caption = QStringLiteral("TARTI");
        check.text = LiveWeight::StaleMessage;
    }
    return check;
}

ExitInput ExitForm::saveInput(const ExitScreen &screen, const NetWeight::Result &weights)
{
    ExitInput in;
    in.plateText = screen.plateText;
    in.driver = screen.driver;
    in.officer = screen.officer;
    in.userName = screen.userName.trimmed();
    in.waybill = screen.waybill;
    in.origin = screen.origin;
    in.dispatchAddress = screen.dispatchAddress;
    in.customer = screen.customer;
    in.product = screen.product;
    in.entryTicket = screen.entryTicket;
    in.entryTime = screen.entryTime;
    in.entryDate = screen.entryDate;
    in.firstWeight = weights.first;
    in.secondWeight = weights.second;
    in.netWeight = weights.net;
    in.storeFixedTare = screen.storeFixedTare;
    return in;
}

QDate ExitForm::entryDateFrom(const QVariant &stored)
{
    if (stored.isNull())
        return {};
    if (stored.typeId() == QMetaType::QDate)
        return stored.toDate();
    if (stored.typeId() == QMetaType::QDateTime)
        return stored.toDateTime().date();
    const QString text = stored.toString().trimmed();
    if (text.contains(QLatin1Char('.'))) {
        // Day first, as older rows were written: "dd.mm.yyyy" or "d.mm.yyyy".
        const QStringList parts = text.left(10).split(QLatin1Char('.'));
        if (parts.size() != 3)
            return {};
        return QDate(parts[2].left(4).toInt(), parts[1].toInt(), parts[0].toInt());
    }
    return QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
}
