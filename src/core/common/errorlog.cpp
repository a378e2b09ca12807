/*
 * Formats an error message and appends it to a log file whose name changes with the month. The
 * injected clock decides both the file name and the stamp, so a fixed clock makes both
 * predictable. Failures end as a false result instead of an exception.
 */
#include "errorlog.h"

#include <QDir>
#include <QFile>
#include <pwd.h>
#include <unistd.h>

ErrorLog::ErrorLog(QString fileRegD, QString exeName, Clock clock)
    : m_fileRegD(std::move(fileRegD)), m_exeName(std::move(exeName)), m_clock(std::move(clock))
{
    // Calling an empty std::function throws, so a missing clock is replaced by the system time.
    if (!m_clock)
        m_clock = [] { return QDateTime::currentDateTime(); };
}

QString ErrorLog::userName()
{
    if (const passwd *pw = getpwuid(geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name).left(255);
    return qEnvironmentVariable("USER").left(255);
}

QString ErrorLog::currentFilePath() const
{
    const QDate today = m_clock().date();
    return m_fileRegD + QStringLiteral("/Log/") + m_exeName + QStringLiteral("_Error_") +
           today.toString(QStringLiteral("yy_MM")) + QStringLiteral(".log");
}

QString ErrorLog::formatLine(const QString &user, const QString &exeName, const QDateTime &now,
                             const QString &message)
{
    // The time is left out at exactly midnight, as the stamp has always been written.
    QString stamp = now.date().toString(QStringLiteral("yyyy-MM-dd"));
    if (now.time() != QTime(0, 0))
        stamp += QLatin1Char(' ') + now.time().toString(QStringLiteral("hh:mm:ss"));
    // The name is padded on the left to 20 characters; a longer one is kept whole and shifts the
    // rest of the line.
    return user.rightJustified(20, QLatin1Char(' ')) + QStringLiteral("  -  ") + exeName +
           QStringLiteral("  ==> ") + stamp + QStringLiteral(" ==> : ") + message;
}

bool ErrorLog::WriteErrorLog(const QString &message) const noexcept
{
    try {
        const QString user = userName();
        if (!QDir().mkpath(m_fileRegD + QStringLiteral("/Log")))
            return false;
        QFile file(currentFilePath());
        // This must be asked before opening, because opening creates the file. Only a new or empty
        // file gets the byte-order mark.
        const bool fresh = !file.exists() || file.size() == 0;
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
            return false;
        QByteArray bytes;
        if (fresh)
            bytes = QByteArray("\xEF\xBB\xBF");
        bytes += formatLine(user, m_exeName, m_clock(), message).toUtf8() + "\r\n";
        return file.write(bytes) == bytes.size();
    } catch (...) {
        // An exception leaving a noexcept function would end the program, so it becomes false
        // here.
        return false;
    }
}
