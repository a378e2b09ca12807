/*
 * Reads and writes the SAP layout in the settings file and keeps the SAP fields in step with it. A
 * save goes through validation, then one write of all values, then the fields, and stops at the
 * first step that fails. The fields and the file object are referenced, not owned.
 */
#include "saplayoutstore.h"

#include "inifile.h"
#include "stationsettings.h"

namespace {
const QString kSection = QStringLiteral("SAP");
QString positionKey(int i)
{
    // Takes the 0-based field index; the keys count from 1, so index 0 is SAP_1.
    return QStringLiteral("SAP_%1").arg(i + 1);
}
} // namespace

SapLayoutStore::SapLayoutStore(SapSettings &sap, const IniFile &ini) : m_sap(sap), m_ini(ini) {}

QList<int> SapLayoutStore::positions() const
{
    const IniDocument doc = m_ini.read();
    QList<int> out;
    for (int i = 0; i < SapLayout::kFields; ++i)
        out.append(doc.readInteger(kSection, positionKey(i), 0));
    return out;
}

SapLayoutStore::Outcome SapLayoutStore::save(const QString &separator, const QList<int> &positions,
                                             const QString &file)
{
    Outcome outcome;
    outcome.check = SapLayout::validate(separator, positions);
    if (!outcome.check.ok())
        return outcome;
    QList<IniValue> values{{kSection, QStringLiteral("SAPStr"), outcome.check.header}};
    // Every field is written, zeros included, so a field taken out of the layout does not keep its
    // old position in the file.
    for (int i = 0; i < SapLayout::kFields; ++i)
        values.append({kSection, positionKey(i), QString::number(positions.value(i))});
    values.append({kSection, QStringLiteral("Ara"), separator});
    values.append({kSection, QStringLiteral("Dosya"), file});
    outcome.written = m_ini.write(values);
    // The fields follow only a successful write. The separator field is cut to two characters,
    // while the header was joined with the whole text: "abc" is kept here as "ab".
    if (outcome.written) {
        m_sap.SAPStr = outcome.check.header;
        m_sap.SAPStr_ara = separator.left(2);
        m_sap.SAPDosya = file;
    }
    return outcome;
}
