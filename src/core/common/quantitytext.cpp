/*
 * Turns a typed quantity into either a double or a Turkish reason for refusing it. The trimmed
 * text is sorted by how many dots and commas it holds; each case checks the digits and strips the
 * grouping, which leaves a whole part and a fraction for one shared conversion at the end. A
 * refusal returns at once, so a value and a reason never come back together.
 */
#include "quantitytext.h"

#include "texthelpers.h"

#include <QStringList>
#include <cmath>

namespace {

// "1.250.000" with `group` '.': the leading group of 1 to 3 digits, the others of exactly 3.
bool validGroups(const QString &whole, QChar group)
{
    // Two marks in a row, or one at either end, give an empty part, which IsDigitsOnly refuses;
    // "1250.000" fails because its first group has four digits.
    const QStringList parts = whole.split(group);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &p = parts[i];
        if (!IsDigitsOnly(p) || (i == 0 ? p.size() > 3 : p.size() != 3))
            return false;
    }
    return true;
}

TypedQuantity refused(const QString &why)
{
    return {std::nullopt, why};
}

} // namespace

TypedQuantity TypedQuantity::read(const QString &typed)
{
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return refused(QStringLiteral("miktar boş"));
    const QString notNumber = QStringLiteral("sayı olmayan miktar \"%1\"").arg(t);
    const qsizetype dots = t.count(QLatin1Char('.'));
    const qsizetype commas = t.count(QLatin1Char(','));
    QString whole = t;
    QString fraction;
    if (dots > 0 && commas > 0) {
        // Both marks: the last one is the decimal mark, the other one groups thousands.
        const qsizetype at = std::max(t.lastIndexOf(QLatin1Char('.')), t.lastIndexOf(QLatin1Char(',')));
        const QChar decimal = t.at(at);
        const QChar group = decimal == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.');
        whole = t.left(at);
        fraction = t.mid(at + 1);
        // The decimal mark may stand only once: "1.250,5" goes on as 1250 and 5, while "1.250,5,5"
        // is refused.
        if (t.count(decimal) != 1 || !validGroups(whole, group) || !IsDigitsOnly(fraction))
            return refused(notNumber);
        whole.remove(group);
    } else if (dots + commas == 1) {
        const qsizetype at = std::max(t.indexOf(QLatin1Char('.')), t.indexOf(QLatin1Char(',')));
        whole = t.left(at);
        fraction = t.mid(at + 1);
        if (!IsDigitsOnly(whole) || !IsDigitsOnly(fraction))
            return refused(notNumber);
        if (fraction.size() == 3) {
            // The two readings, written so that each is plain: "1.250" is 1250 or 1.25.
            QString decimals = fraction;
            // "1.000" loses all its decimals here, so the hint offers a plain "1" as the second
            // reading.
            while (decimals.endsWith(QLatin1Char('0')))
                decimals.chop(1);
            const QString small = decimals.isEmpty() ? whole : whole + QLatin1Char('.') + decimals;
            return refused(
                QStringLiteral("\"%1\" belirsiz: binlik ayırıcı mı, ondalık mı? (%2 ya da %3 yazın)")
                    .arg(t, QString::number((whole + fraction).toULongLong()), small));
        }
    } else if (dots + commas > 1) {
        // One mark repeated: thousands groups only.
        const QChar group = dots > 0 ? QLatin1Char('.') : QLatin1Char(',');
        if (!validGroups(t, group))
            return refused(notNumber);
        whole = t;
        whole.remove(group);
    } else if (!IsDigitsOnly(t)) {
        return refused(notNumber);
    }
    bool ok = false;
    const double value = (fraction.isEmpty() ? whole : whole + QLatin1Char('.') + fraction).toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return refused(notNumber);
    return {value, QString()};
}
