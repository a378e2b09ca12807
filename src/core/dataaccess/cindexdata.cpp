#include "cindexdata.h"

DbResult CIndexData::insert(const Dispatch &d)
{
    return m_db.insertChecked(QStringLiteral("CIndexData"), {
                                                                {QStringLiteral("Plaka"), d.plate},
                                                                {QStringLiteral("SAd"), d.driver},
                                                                {QStringLiteral("KAd"), d.officer},
                                                                {QStringLiteral("Irno"), d.waybill},
                                                                {QStringLiteral("KantarNo"), d.station},
                                                                {QStringLiteral("GeYer"), d.origin},
                                                                {QStringLiteral("Fisno"), d.ticket},
                                                                {QStringLiteral("SonKg"), d.secondWeight},
                                                                {QStringLiteral("CYer"), d.dispatchAddress},
                                                                {QStringLiteral("Mu"), d.customer},
                                                                {QStringLiteral("Cins"), d.product},
                                                                {QStringLiteral("GFisno"), d.entryTicket},
                                                                {QStringLiteral("GSaat"), d.entryTime},
                                                                {QStringLiteral("GTarih"), d.entryDate},
                                                                {QStringLiteral("IlkKg"), d.firstWeight},
                                                                {QStringLiteral("NetKg"), d.netWeight},
                                                            });
}
