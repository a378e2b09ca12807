/*
 * Decides whether a typed setting may be stored, and answers with the message to show or an empty
 * text. The number checks first demand plain digits and a limited length and only then compare the
 * value, so the conversion cannot overflow.
 */
#include "settingsrules.h"

#include <QRegularExpression>

namespace SettingsRules {

namespace {
// Accepts ASCII digits only, so signs, inner blanks and digits of other scripts fail. Empty text
// fails as well, which makes a blank number a refusal.
bool digitsOnly(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}
} // namespace

QString counter(const QString &typed)
{
    const QString t = typed.trimmed();
    // Nine digits reach 999999999 at most, which still fits a 32-bit integer.
    if (!digitsOnly(t) || t.size() > 9)
        return QStringLiteral("SAYAÇ HATALI: en çok 9 haneli bir sayı girin");
    return {};
}

QString octet(const QString &typed)
{
    const QString t = typed.trimmed();
    if (!digitsOnly(t) || t.size() > 3 || t.toInt() > 255)
        return QStringLiteral("IP ADRESI HATALI: her bölüm 0 ile 255 arasında olmalı");
    return {};
}

QString port(const QString &typed)
{
    const QString t = typed.trimmed();
    // The length limit counts leading zeros: "00080" passes as 80, "000080" does not. "0" and
    // "70000" fail on range.
    if (!digitsOnly(t) || t.size() > 5 || t.toInt() < 1 || t.toInt() > 65535)
        return QStringLiteral("PORT HATALI: 1 ile 65535 arasında olmalı");
    return {};
}

QString stationNumber(const QString &typed)
{
    // Empty is allowed: it is stored as an empty text.
    if (typed.size() > kStationNumberWidth || (!typed.isEmpty() && !digitsOnly(typed)))
        return QStringLiteral("KANTAR NO HATALI: en çok %1 rakam olmalı").arg(kStationNumberWidth);
    return {};
}

QString identifier(const QString &typed)
{
    // One leading letter or underscore plus up to 63 more characters gives the limit of 64. The
    // text is not trimmed, so a leading blank is refused.
    static const QRegularExpression rule(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
    if (!rule.match(typed).hasMatch())
        return QStringLiteral(
            "AD HATALI: harf ya da _ ile başlayan, yalnız harf, rakam ve _ içeren en çok 64 "
            "karakter olmalı");
    return {};
}

} // namespace SettingsRules
