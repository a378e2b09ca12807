/*
 * Turns one failed save into two texts: a log line with station, step and plate, skipped without a
 * log, and a shorter message for the operator.
 */
#include "saveoutcome.h"

#include "errorlog.h"

QString ReportSaveFailure(const ErrorLog *log, const QString &station, const QString &what,
                          const QString &step, const QString &plate, const QString &message)
{
    if (log)
        log->WriteErrorLog(QStringLiteral("Makina -->  ") + station + QLatin1Char(' ') + what +
                           QStringLiteral(" [") + step + QStringLiteral("] yapılamadı, plaka ") + plate +
                           QStringLiteral(": ") + message);
    return what + QStringLiteral(" yapılamadı: ") + message;
}
