#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

// The monthly error log `<FileRegD>/Log/<ExeName>_Error_YY_MM.log`: one UTF-8 line per event,
// the file opened and closed on every write. Writing never throws and never stops the program.
class ErrorLog
{
public:
    using Clock = std::function<QDateTime()>;

    ErrorLog(QString fileRegD, QString exeName, Clock clock = {});

    // Appends one line; returns false when the file could not be written (the caller goes on).
    bool WriteErrorLog(const QString &message) const noexcept;

    // The file the next line goes to.
    QString currentFilePath() const;
    // The line written for `message` at `now` by `user` (without the line end).
    static QString formatLine(const QString &user, const QString &exeName, const QDateTime &now,
                              const QString &message);
    // Login name of the process owner, empty when it cannot be read.
    static QString userName();

private:
    QString m_fileRegD;
    QString m_exeName;
    Clock m_clock;
};
