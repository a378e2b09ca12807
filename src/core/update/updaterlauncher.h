#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class HttpsDownloader;
class ProcessRunner;

enum class UpdaterStatus
{
    NotConfigured,     // no updater program is set: the station's package tools install updates
    Started,           // the updater runs with "SHOWSETTINGS"
    DigestUnavailable, // the server gave no digest of the updater: nothing is started
    DownloadFailed,    // the updater could not be downloaded
    DigestMismatch,    // the updater's digest differs from the server's: it is not started
    StartFailed,       // the verified updater could not be started
};

struct UpdaterResult
{
    UpdaterStatus status = UpdaterStatus::NotConfigured;
    QString message; // fit to show and log
};

// Starts the updater program named in the settings. Its SHA-256 digest is fetched over HTTPS
// from the maker's server ("register/update.exe.sha256") and the program file must match it
// before it is started; a missing or mismatching file is downloaded again ("register/update.exe",
// up to four attempts) and takes its place only when the download matches. The updater runs with
// an argument list, never elevated.
class UpdaterLauncher
{
public:
    static constexpr int kAttempts = 4;

    UpdaterLauncher(HttpsDownloader &server, ProcessRunner &runner, QString updaterPath);

    UpdaterResult run();

    static QString updaterServerPath() { return QStringLiteral("register/update.exe"); }
    static QString digestServerPath() { return QStringLiteral("register/update.exe.sha256"); }
    // The first word of a digest file when it is 64 hexadecimal digits, in lower case.
    static std::optional<QByteArray> parseDigest(const QByteArray &text);
    static QByteArray sha256Hex(const QByteArray &data);

private:
    HttpsDownloader &m_server;
    ProcessRunner &m_runner;
    QString m_path;
};
