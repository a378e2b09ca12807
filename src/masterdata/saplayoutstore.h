#pragma once

#include "saplayout.h"

#include <QList>
#include <QString>

class IniFile;
struct SapSettings;

// The SAP hand-over layout in section [SAP] of the settings file and in the SAP fields.
class SapLayoutStore
{
public:
    SapLayoutStore(SapSettings &sap, const IniFile &ini);

    // [SAP] SAP_1 .. SAP_14 (0 when missing).
    QList<int> positions() const;

    struct Outcome
    {
        SapLayout::Check check; // the check made before saving
        bool written = false;   // false also when the check refused the layout
    };
    // Checks the layout again and stores it only when it holds: SAPStr the new header, SAP_1..14
    // the positions, Ara the separator whole, Dosya the file; the fields take the header, the
    // first 2 characters of the separator and the file.
    Outcome save(const QString &separator, const QList<int> &positions, const QString &file);

private:
    SapSettings &m_sap;
    const IniFile &m_ini;
};
