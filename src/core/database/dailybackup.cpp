/*
 * Copies the SQLite file when a new day begins and removes old copies. run() reads the clock once,
 * compares that day with the one it was given, removes the aged day folders and hands the file to
 * copyDatabase(). That method works on a connection of its own and builds the copy under a
 * temporary name before giving it the final one. The object keeps nothing between runs: the caller
 * stores the returned day and passes it in next time.
 */
#include "dailybackup.h"

#include "atomicfile.h"
#include "errorlog.h"
#include "filehelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

DailyBackup::DailyBackup(QString fileRegD, QString exeName, const ErrorLog *log, Clock today)
    : m_fileRegD(std::move(fileRegD)), m_exeName(std::move(exeName)), m_log(log), m_today(std::move(today))
{
    if (!m_today)
        m_today = [] { return QDate::currentDate(); };
}

QString DailyBackup::dayText(const QDate &date)
{
    // The same text is the folder name and the value compared with the last backup day, so another
    // format would hide existing copies from the clean-up and start a new run.
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString DailyBackup::folderFor(const QDate &date) const
{
    return m_fileRegD + QStringLiteral("/Yedek/") + dayText(date);
}

DbResult DailyBackup::copyDatabase(const QString &source, const QString &target)
{
    const QString partial = target + QStringLiteral(".part");
    // VACUUM INTO refuses a target that already has content, so a leftover from an interrupted
    // copy must go first.
    QFile::remove(partial);
    // Made empty and for the owner only first: the copy holds the same records as the database.
    CreateOwnerOnlyFile(partial);
    const QString name = QStringLiteral("DailyBackup-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    DbResult result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(source);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=10000"));
        if (!db.open()) {
            result = DbResult::failure(DbError::OpenFailed, db.lastError().text());
        } else {
            // VACUUM INTO reads one snapshot inside a read transaction, so the copy is consistent
            // while the program keeps the file open.
            QSqlQuery q(db);
            if (!q.prepare(QStringLiteral("VACUUM INTO ?")))
                result = DbResult::failure(DbError::StatementFailed, q.lastError().text());
            else {
                q.addBindValue(partial);
                if (!q.exec())
                    result = DbResult::failure(DbError::StatementFailed, q.lastError().text());
            }
        }
        db.close();
    }
    // Qt wants the connection object and its query gone before the name is removed, which the
    // block above sees to.
    QSqlDatabase::removeDatabase(name);
    if (result) {
        // QFile::rename does not overwrite, so an earlier copy is removed, but not before the new
        // one is complete.
        QFile::remove(target);
        if (!QFile::rename(partial, target))
            result = DbResult::failure(DbError::StatementFailed,
                                       QStringLiteral("Yedek dosyası yazılamadı: ") + target);
    }
    if (!result)
        QFile::remove(partial);
    return result;
}

DailyBackup::Outcome DailyBackup::run(bool zLite, bool yedekleme, const QString &backupDay) const
{
    Outcome outcome;
    const QDate today = m_today();
    const QString d = dayText(today);
    outcome.backupDay = backupDay;
    if (zLite && yedekleme && backupDay != d) {
        // Both ends count: on the 31st of a month, the folders of the 17th back to the 1st are
        // looked at.
        for (int age = 14; age <= 30; ++age) {
            const QString folder = folderFor(today.addDays(-age));
            if (QFileInfo::exists(folder + QLatin1Char('/') + m_exeName + QStringLiteral(".db"))) {
                ClearFolder(folder, true);
                outcome.removedFolders << folder;
            }
        }
        ForceFolder(m_fileRegD + QStringLiteral("/Yedek"));
        ForceFolder(folderFor(today));
        const QString source = m_fileRegD + QLatin1Char('/') + m_exeName + QStringLiteral(".db");
        if (QFileInfo::exists(source)) {
            outcome.copyResult =
                copyDatabase(source, folderFor(today) + QLatin1Char('/') + m_exeName + QStringLiteral(".db"));
            outcome.copied = outcome.copyResult.ok();
            if (!outcome.copyResult && m_log)
                m_log->WriteErrorLog(QStringLiteral("SQLite Yedekleme Hatasi : ") +
                                     outcome.copyResult.message);
        }
    }
    if (outcome.backupDay != d) {
        outcome.backupDay = d;
        outcome.writeGun = true;
    }
    return outcome;
}
