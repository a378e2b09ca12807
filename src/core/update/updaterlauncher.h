#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class HttpsDownloader;
class ProcessRunner;

enum class UpdaterStatus
{
    NotConfigured,        // no updater program is set: the station's package tools install updates
    Started,              // the updater runs with "SHOWSETTINGS"
    NoKey,                // no public key to check the updater's signature: nothing is started
    SignatureUnavailable, // the server gave no signature of the updater: nothing is started
    DownloadFailed,       // the updater could not be downloaded
    SignatureMismatch,    // the updater's signature does not check against the key: not started
    StartFailed,          // the verified updater could not be started
};

struct UpdaterResult
{
    UpdaterStatus status = UpdaterStatus::NotConfigured;
    QString message; // fit to show and log
};

// Starts the updater program named in the settings. The program must carry a detached Ed25519
// signature ("register/update.exe.sig" on the maker's server) that checks against the public key
// held in the settings: the server alone cannot hand out a program that runs. A missing or
// unsigned program file is downloaded again ("register/update.exe", up to four attempts; a file over
// the size cap is refused at once) and takes its place only when its signature checks. Without a key nothing
// is downloaded or started. The updater runs with an argument list, never elevated.
class UpdaterLauncher
{
public:
    static constexpr int kAttempts = 4;

    // `publicKey` is the settings' text: 32 bytes as 64 hexadecimal digits or in base64.
    UpdaterLauncher(HttpsDownloader &server, ProcessRunner &runner, QString updaterPath, QString publicKey);

    UpdaterResult run();

    static QString updaterServerPath() { return QStringLiteral("register/update.exe"); }
    static QString signatureServerPath() { return QStringLiteral("register/update.exe.sig"); }
    // The 32-byte key of a settings text, or nothing when it is empty or malformed.
    static std::optional<QByteArray> parsePublicKey(const QString &text);
    // The 64-byte signature of a signature file: the bytes themselves or their base64 text.
    static std::optional<QByteArray> parseSignature(const QByteArray &file);
    // True when the whole file at `path` carries `signature` under `publicKey`.
    static bool verifyFile(const QString &path, const QByteArray &signature, const QByteArray &publicKey);

private:
    HttpsDownloader &m_server;
    ProcessRunner &m_runner;
    QString m_path;
    QString m_publicKey;
};
