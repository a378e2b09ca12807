#include "pictureoftheday.h"

#include "httpsdownloader.h"
#include "inifile.h"
#include "settingkeys.h"

#include <QFile>
#include <QSaveFile>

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
        const DownloadResult download =
            m_server->get(QStringLiteral("resim/") + stamp + QStringLiteral(".jx"));
        // A failed or partial download keeps the last picture and is tried again at the next start.
        if (download.ok && !download.data.isEmpty()) {
            QSaveFile passing(passingPath());
            if (passing.open(QIODevice::WriteOnly) && passing.write(download.data) == download.data.size() &&
                passing.commit())
                writeSetting(m_ini, SettingKeys::GunResim, stamp);
        }
    }
    if (QFile::exists(passingPath())) {
        QFile::remove(picturePath());
        if (!QFile::rename(passingPath(), picturePath()) && QFile::copy(passingPath(), picturePath()))
            QFile::remove(passingPath());
    }
    return QFile::exists(picturePath()) ? picturePath() : QString();
}
