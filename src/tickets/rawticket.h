#pragma once

#include "ticketfiller.h"
#include "ticketresult.h"
#include "tickettemplates.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class ErrorLog;

// The dot-matrix ticket: the whole template file filled, written as Dat/DOKUM_G.TXT (entry) or
// Dat/DOKUM.TXT (exit, reprint) in code page 857, then copied to the printer port device.
class RawTicket
{
public:
    // `lptDevice`: [Fisformat] LptDevice. `log` may be null.
    RawTicket(QString fileRegD, QString lptDevice, const ErrorLog *log = nullptr);

    static QString filePath(const QString &fileRegD, TicketKind kind);
    // The file's bytes: each line in code page 857 followed by CR LF, no byte order mark. A
    // character the code page lacks is written as "?".
    static QByteArray encode(const QStringList &lines);

    // Fills the language's template of `kind`, writes the ticket file and copies it to the port.
    // A template that cannot be read prints nothing; a failed copy leaves the file in Dat. Each
    // failure is logged and returned for the window to show.
    TicketResult print(TicketKind kind, const QString &dilName, const TicketFillProfile &profile,
                       const TicketValues &values) const;
    // Copies a written ticket file onto the port device.
    TicketResult copyToDevice(const QString &ticketFile) const;

private:
    TicketResult failed(const QString &text) const;

    QString m_fileRegD;
    QString m_lptDevice;
    const ErrorLog *m_log;
};
