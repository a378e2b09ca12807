#pragma once

#include <QString>
#include <functional>

class HttpsDownloader;

enum class VersionStatus
{
    Newer,          // the server has a newer program: the updater is next
    Current,        // the server's version is this one
    Older,          // the server's version is older than this one
    DownloadFailed, // no complete version file came: nothing is known
    Unreadable,     // the version file's first line is no dotted number
};

struct VersionCheckResult
{
    VersionStatus status = VersionStatus::DownloadFailed;
    QString remoteVersion; // the first line of the version file, trimmed
    QString message;       // the reason of a failure, fit to show and log
};

// Asks the maker's server for the latest version of the program: downloads the version file
// "register/<exe lower>.tov", keeps it beside the program (an older copy is replaced only by a
// complete new one), and compares its first line with the running version number by number.
// When the versions differ the updater's hand-over file Tovrel.ini is written.
class VersionCheck
{
public:
    VersionCheck(HttpsDownloader &server, QString fileRegD, QString exeName, QString surum, QString dilName);

    static QString serverPath(const QString &exeName);
    QString versionFilePath() const;
    QString handOverFilePath() const;

    // `progress` receives the steps of the check (each 10, up to 60) for the status bar.
    VersionCheckResult run(const std::function<void(int)> &progress = {});

    // [Updata] Ver, Prog, Name and [Firma] DIL of Tovrel.ini; false when it could not be written.
    bool writeHandOver() const;

private:
    HttpsDownloader &m_server;
    QString m_fileRegD;
    QString m_exeName;
    QString m_surum;
    QString m_dilName;
};
