#pragma once

#include "dbresult.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class ErrorLog;

// The daily copy of the SQLite file into `<FileRegD>/Yedek/<yyyy-mm-dd>/<ExeName>.db`, taken with
// SQLite's own online copy (never bytes of a live file), and the removal of copies 14 to 30 days old.
class DailyBackup
{
public:
    using Clock = std::function<QDate()>;

    struct Outcome
    {
        QString backupDay;     // the new `BackupDay`
        bool writeGun = false; // true when [Kontrol] Gun must be written with `backupDay`
        bool copied = false;
        QStringList removedFolders;
        DbResult copyResult;
    };

    DailyBackup(QString fileRegD, QString exeName, const ErrorLog *log = nullptr, Clock today = {});

    // One run of the step: `backupDay` is the day of the last run ([Kontrol] Gun).
    Outcome run(bool zLite, bool yedekleme, const QString &backupDay) const;

    static QString dayText(const QDate &date);
    QString folderFor(const QDate &date) const;
    // Copies the SQLite database `source` into the new file `target` as one consistent snapshot.
    static DbResult copyDatabase(const QString &source, const QString &target);

private:
    QString m_fileRegD;
    QString m_exeName;
    const ErrorLog *m_log;
    Clock m_today;
};
