#include "pictureoftheday.h"

#include "errorlog.h"
#include "httpsdownloader.h"
#include "inifile.h"
#include "settingkeys.h"

#include <QFile>
#include <QImageReader>

PictureOfTheDay::PictureOfTheDay(HttpsDownloader *server, const IniFile &ini, QString fileRegD,
                                 const ErrorLog *log)
    : m_server(server), m_ini(ini), m_fileRegD(std::move(fileRegD)), m_log(log)
{}

QString PictureOfTheDay::dayStamp(const QDate &day)
{
    return day.toString(QStringLiteral("MMdd"));
}

QString PictureOfTheDay::picturePath() const
{
    return m_fileRegD + QStringLiteral("/Temp/x.jpg");
}

QString PictureOfTheDay::passingPath() const
{
    return m_fileRegD + QStringLiteral("/Dat/x.tmp");
}

QString PictureOfTheDay::refresh(const QDate &today, bool online)
{
    const QString stamp = dayStamp(today);
    const QString last = readSetting(m_ini.read(), SettingKeys::GunResim).toString();
    if (stamp != last && online && m_server) {
        // Streamed into the passing file, which only a complete picture within its limit replaces.
        const DownloadResult download = m_server->getToFile(
            QStringLiteral("resim/") + stamp + QStringLiteral(".jx"), passingPath(),
            DownloadLimits::PictureOfTheDay, [](const QString &temporary, QString *reason) {
                // An error page or an empty reply served as 200 is no picture: it would replace
                // the last good one with nothing to show.
                QImageReader reader(temporary);
                reader.setDecideFormatFromContent(true);
                if (!reader.read().isNull())
                    return true;
                *reason = QStringLiteral("Sunucunun gönderdiği dosya bir resim değil");
                return false;
            });
        // A failed or partial download keeps the last picture and is tried again at the next start.
        if (download.ok)
            writeSetting(m_ini, SettingKeys::GunResim, stamp);
        else if (m_log)
            m_log->WriteErrorLog(QStringLiteral("Günün resmi alınamadı: ") + download.error);
    }
    if (QFile::exists(passingPath())) {
        QFile::remove(picturePath());
        if (!QFile::rename(passingPath(), picturePath()) && QFile::copy(passingPath(), picturePath()))
            QFile::remove(passingPath());
    }
    return QFile::exists(picturePath()) ? picturePath() : QString();
}
