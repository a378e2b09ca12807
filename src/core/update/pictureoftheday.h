#pragma once

#include <QDate>
#include <QString>

class ErrorLog;
class HttpsDownloader;
class IniFile;

// The background picture of the day: fetched from the maker's server ("resim/<MMdd>.jx") at most
// once per calendar day ([Prog] GunResim holds the day of the last download that succeeded) and
// kept as Temp/x.jpg until the next day's picture arrives. Only a reply that reads as a picture is
// taken; a failed download is written to the error log (when one is given).
class PictureOfTheDay
{
public:
    // `server` may be null (no download, the kept picture is shown).
    PictureOfTheDay(HttpsDownloader *server, const IniFile &ini, QString fileRegD,
                    const ErrorLog *log = nullptr);

    static QString dayStamp(const QDate &day); // "MMdd"
    QString picturePath() const;               // <FileRegD>/Temp/x.jpg
    QString passingPath() const;               // <FileRegD>/Dat/x.tmp

    // Downloads the day's picture when it is not there yet and the computer is online, then
    // returns the picture to show, or an empty text when there is none.
    QString refresh(const QDate &today, bool online);

private:
    HttpsDownloader *m_server;
    const IniFile &m_ini;
    QString m_fileRegD;
    const ErrorLog *m_log;
};
