#pragma once

#include <QString>

// Values that would break the station once stored. Each check returns why the typed text is
// refused, fit to show where it was typed, or an empty text when it may be stored.
namespace SettingsRules {

// A ticket or waybill counter: a number of at most 9 digits. A lower one than issued is asked
// about and checked against the stored records when saved (GeneralSettings::loweredCounters).
QString counter(const QString &typed);
// One octet of an IPv4 address: 0 to 255.
QString octet(const QString &typed);
// A TCP port: 1 to 65535.
QString port(const QString &typed);
// The station number: digits, no wider than the KantarNo column of the weighing tables (2).
QString stationNumber(const QString &typed);
// A MySQL table or column name: ^[A-Za-z_][A-Za-z0-9_]{0,63}$.
QString identifier(const QString &typed);

constexpr int kStationNumberWidth = 2;

} // namespace SettingsRules
