/*
 * Checks where the record fields stand in the SAP line and builds the header from them. Positions
 * arrive in field order and are turned round into names in position order, which are then joined
 * with the separator. The checks run in a fixed order (separator, duplicates, range, gaps) and the
 * first failure is the one reported, with the header left empty.
 */
#include "saplayout.h"

#include <algorithm>

namespace SapLayout {

const QStringList &fieldNames()
{
    // The index is the field number used by validate() and the stored keys, so the order must not
    // change.
    static const QStringList names{
        QStringLiteral("Cins"),  QStringLiteral("Plaka"),     QStringLiteral("Fisno"), QStringLiteral("Mu"),
        QStringLiteral("NetKg"), QStringLiteral("IlkKg"),     QStringLiteral("SonKg"), QStringLiteral("SAd"),
        QStringLiteral("Irno"),  QStringLiteral("Katntarci"), QStringLiteral("CYer"),  QStringLiteral("Gun"),
        QStringLiteral("Saat"),  QStringLiteral("GTarih"),
    };
    return names;
}

QStringList separatorChoices()
{
    // Only printable characters: the control character 127 and code 128 are left out.
    QStringList choices;
    // The four ranges are the ASCII punctuation around digits and letters, 32 characters in all.
    // The space (32) is not among them, and validate() would refuse it as blank.
    for (const auto &[first, last] :
         {std::pair{33, 47}, std::pair{58, 64}, std::pair{91, 96}, std::pair{123, 126}}) {
        for (int code = first; code <= last; ++code)
            choices.append(QString(QChar(code)));
    }
    return choices;
}

QString Check::errorText() const
{
    switch (error) {
    case Error::None:
        return {};
    case Error::EmptySeparator:
        return QStringLiteral("HATALI ARALIK");
    case Error::Duplicate:
    case Error::Gap:
        return QStringLiteral("HATALI SEÇIM");
    }
    return {};
}

Check validate(const QString &separator, const QList<int> &positions)
{
    Check check;
    // Sized for all fields at once, so that a name can be put at its position by index in whatever
    // order the fields come.
    check.SAPDeger = QStringList(kFields);
    if (separator.trimmed().isEmpty()) {
        check.error = Check::Error::EmptySeparator;
        return check;
    }
    const int n = int(qMin<qsizetype>(positions.size(), kFields));
    for (int i = 0; i < n; ++i) {
        if (positions[i] == 0)
            continue;
        // Finds the first field that shares its position with a later one and marks the later.
        // Positions 3, 1, 3 mark field 2. Zeros are passed over, as many fields may be left out.
        for (int j = i + 1; j < n; ++j) {
            if (positions[j] == positions[i]) {
                check.error = Check::Error::Duplicate;
                check.markedField = j;
                return check;
            }
        }
    }
    int max = 0;
    int count = 0;
    for (int i = 0; i < n; ++i) {
        const int p = positions[i];
        if (p < 0 || p > kMaxPosition) {
            check.error = Check::Error::Gap;
            return check;
        }
        if (p == 0)
            continue;
        max = std::max(max, p);
        ++count;
        check.SAPDeger[p - 1] = fieldNames().at(i);
    }
    // The positions are distinct and at least 1 here, so count equals max only when 1..max are all
    // used. Positions 1 and 3 give count 2 and max 3, a gap. All zeros give 0 and 0, which passes
    // with an empty header.
    if (count != max) {
        check.error = Check::Error::Gap;
        return check;
    }
    QStringList placed;
    for (int k = 0; k < max; ++k)
        placed.append(check.SAPDeger.at(k));
    check.header = placed.join(separator);
    return check;
}

} // namespace SapLayout
