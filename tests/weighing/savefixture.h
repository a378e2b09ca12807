#pragma once

#include "exitsave.h"
#include "freshdatabase.h"
#include "inifile.h"
#include "stationsettings.h"

#include <QDate>
#include <QString>

// An exit weighing of `plate` with every field filled (Turkish letters included).
inline ExitInput exitOf(const QString &plate)
{
    ExitInput in;
    in.plateText = plate;
    in.driver = QStringLiteral("ALİ VELİ");
    in.officer = QStringLiteral("ÇIKIŞ MEMURU");
    in.userName = QStringLiteral("operator");
    in.waybill = QStringLiteral("77");
    in.origin = QStringLiteral("OCAK");
    in.dispatchAddress = QStringLiteral("ŞANTİYE 4");
    in.customer = QStringLiteral("ACME İNŞAAT");
    in.product = QStringLiteral(" KUM ");
    in.entryTicket = QStringLiteral("G41");
    in.entryTime = QStringLiteral("08:09:10");
    in.entryDate = QDate(2026, 3, 4);
    in.firstWeight = 12340;
    in.secondWeight = 30000;
    in.netWeight = 17660;
    return in;
}

// A fresh program database (see FreshDatabase) with settings at their defaults and the settings
// file beside it.
struct SaveFixture : FreshDatabase
{
    IniFile ini{home.file(QStringLiteral("Tovrelt3.ini"))};
    StationSettings settings;

    explicit SaveFixture(const QString &connection = QStringLiteral("ZConnection1"), int busyTimeoutMs = 5000)
        : FreshDatabase(connection, busyTimeoutMs)
    {}
};
