/*
 * Downloads a small version file, saves it and decides from its first line whether the running
 * program is behind, level or ahead. run() carries the whole path: download, save, decode, parse,
 * compare and, when the versions differ, the hand-over file. A failure returns at once with a
 * status and a message. The saved copy has already been replaced by the time its text proves
 * unreadable.
 */
#include "versioncheck.h"

#include "httpsdownloader.h"
#include "inifile.h"
#include "versionnumber.h"

#include <QFile>
#include <QSaveFile>

VersionCheck::VersionCheck(HttpsDownloader &server, QString fileRegD, QString exeName, QString surum,
                           QString dilName)
    : m_server(server), m_fileRegD(std::move(fileRegD)), m_exeName(std::move(exeName)),
      m_surum(std::move(surum)), m_dilName(std::move(dilName))
{}

QString VersionCheck::serverPath(const QString &exeName)
{
    return QStringLiteral("register/") + exeName.toLower() + QStringLiteral(".tov");
}

QString VersionCheck::versionFilePath() const
{
    return m_fileRegD + QLatin1Char('/') + m_exeName.toLower() + QStringLiteral(".tov");
}

QString VersionCheck::handOverFilePath() const
{
    return m_fileRegD + QStringLiteral("/Tovrel.ini");
}

VersionCheckResult VersionCheck::run(const std::function<void(int)> &progress)
{
    // Calling an empty std::function throws, so the callback is tested at each step.
    const auto step = [&] {
        if (progress)
            progress(10);
    };
    VersionCheckResult result;
    const DownloadResult download = m_server.get(serverPath(m_exeName), DownloadLimits::VersionFile);
    step();
    if (!download.ok) {
        result.status = VersionStatus::DownloadFailed;
        result.message = download.error;
        return result;
    }
    // Only a complete file replaces the one kept beside the program.
    QSaveFile file(versionFilePath());
    // The tests run in order and stop at the first failure. Without commit() QSaveFile drops what
    // was written, so a short write leaves the older copy in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(download.data) != download.data.size() ||
        !file.commit()) {
        result.status = VersionStatus::DownloadFailed;
        result.message = QStringLiteral("Versiyon dosyası yazılamadı: ") + versionFilePath();
        return result;
    }
    step();

    QString text = QString::fromUtf8(download.data);
    // A leading byte order mark would stick to the first number and make parse() refuse it.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    result.remoteVersion = text.section(QLatin1Char('\n'), 0, 0).trimmed();
    step();
    const std::optional<VersionNumber> remote = VersionNumber::parse(result.remoteVersion);
    const std::optional<VersionNumber> local = VersionNumber::parse(m_surum);
    if (!remote) {
        result.status = VersionStatus::Unreadable;
        result.message = QStringLiteral("Versiyon dosyasının ilk satırı bir versiyon numarası değil: ") +
                         result.remoteVersion.left(40);
        return result;
    }
    step();
    // A running version that cannot be parsed counts as older than the server's. Otherwise the
    // numbers decide: remote 1.0.10 against local 1.0.9 gives 1, so Newer.
    const int order = local ? remote->compare(*local) : 1;
    if (order == 0) {
        result.status = VersionStatus::Current;
        return result;
    }
    writeHandOver();
    step();
    result.status = order > 0 ? VersionStatus::Newer : VersionStatus::Older;
    return result;
}

bool VersionCheck::writeHandOver() const
{
    const IniFile handOver(handOverFilePath());
    // Ver is the running version, not the one just read from the server. A language other than
    // exactly "TR" is written as English.
    return handOver.write({
        {QStringLiteral("Updata"), QStringLiteral("Ver"), m_surum},
        {QStringLiteral("Updata"), QStringLiteral("Prog"), m_exeName},
        {QStringLiteral("Updata"), QStringLiteral("Name"), m_exeName},
        {QStringLiteral("Firma"), QStringLiteral("DIL"),
         m_dilName == QLatin1String("TR") ? QStringLiteral("TURK") : QStringLiteral("English")},
    });
}
