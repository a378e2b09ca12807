#include "versionnumber.h"

#include <QStringList>

std::optional<VersionNumber> VersionNumber::parse(const QString &text)
{
    const QString trimmed = text.trimmed();
    VersionNumber v;
    if (trimmed.isEmpty()) {
        v.m_parts = {0, 0, 0, 0};
        return v;
    }
    for (const QString &part : trimmed.split(QLatin1Char('.'))) {
        // At most 18 digits: every part fits the number it is held in.
        if (part.isEmpty() || part.size() > 18)
            return std::nullopt;
        for (const QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
        }
        v.m_parts.append(part.toULongLong());
    }
    return v;
}

int VersionNumber::compare(const VersionNumber &other) const
{
    const qsizetype n = qMax(m_parts.size(), other.m_parts.size());
    for (qsizetype i = 0; i < n; ++i) {
        // value() returns 0 past the end of the shorter list, where operator[] would be out of
        // range: 1.0 against 1.0.2 compares 0 with 2 at the third part and gives -1.
        const qulonglong a = m_parts.value(i, 0);
        const qulonglong b = other.m_parts.value(i, 0);
        if (a != b)
            return a < b ? -1 : 1;
    }
    return 0;
}

QString VersionNumber::toString() const
{
    QStringList parts;
    for (const qulonglong p : m_parts)
        parts.append(QString::number(p));
    return parts.join(QLatin1Char('.'));
}
