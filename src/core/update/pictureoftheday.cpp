#include "pictureoftheday.h"

#include "httpsdownloader.h"
#include "inifile.h"
#include "settingkeys.h"

#include <QFile>
#include <QFileInfo>

PictureOfTheDay::PictureOfTheDay(HttpsDownloader *server, const IniFile &ini, QString fileRegD)
    : m_server(server), m_ini(ini), m_fileRegD(std::move(fileRegD))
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
                if (QFileInfo(temporary).size() > 0)
                    return true;
                *reason = QStringLiteral("boş resim");
                return false;
            });
        // A failed or partial download keeps the last picture and is tried again at the next start.
        if (download.ok)
            writeSetting(m_ini, SettingKeys::GunResim, stamp);
    }
    if (QFile::exists(passingPath())) {
        QFile::remove(picturePath());
        if (!QFile::rename(passingPath(), picturePath()) && QFile::copy(passingPath(), picturePath()))
            QFile::remove(passingPath());
    }
    return QFile::exists(picturePath()) ? picturePath() : QString();
}
