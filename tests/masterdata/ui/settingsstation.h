/*
 * Gives a settings-window test real settings storage in its own folder and a context whose
 * callbacks write into plain fields. A test hands context to the window, clicks, and then reads
 * the counters and lists; online and remoteSupport are set beforehand to steer what the callbacks
 * answer. The callbacks capture this, so a station must stay at its address and outlive the window
 * built on it.
 */
#pragma once

#include "apppaths.h"
#include "errorlog.h"
#include "inifile.h"
#include "mirrortable.h"
#include "secretbox.h"
#include "session.h"
#include "settingswindowcontext.h"
#include "stationsettings.h"
#include "testhome.h"

#include <QStringList>
#include <memory>

// A station for the settings windows: a fresh data folder with its settings file, the settings
// as loaded from it, and the main window's services replaced by recorders.
struct SettingsStation
{
    // Members are initialised in the order they are declared: home feeds paths and secrets, paths
    // feeds ini, ini and secrets feed settings, and context takes them all. Moving one above its
    // source would read a member not built yet.
    TestHome home;
    AppPaths paths{home.path(), QStringLiteral("Tovrelt3"), home.path()};
    IniFile ini{paths.beside(QStringLiteral("ini"))};
    SecretBox secrets{SecretBox::keyFileIn(home.path())};
    StationSettings settings = loadStationSettings(ini, secrets);
    Session session;
    ErrorLog log{home.path(), QStringLiteral("Tovrelt3")};
    std::unique_ptr<MirrorTable> mirror;
    QStringList toasts; // "title|message"
    QList<int> helpTopics;
    int drops = 0;
    int versionChecks = 0;
    int applied = 0;
    bool online = true;
    QList<QUrl> opened;
    ExternalTool::Result remoteSupport = ExternalTool::Result::Started;
    int remoteSupportStarts = 0;
    QStringList warnings; // "caption|text"

    SettingsWindowContext context{
        paths,
        settings,
        ini,
        secrets,
        session,
        log,
        [this]() -> MirrorTable & {
            // Built on first use, from the database settings as they stand then. Later calls
            // return the same object, even after the next callback has closed it.
            if (!mirror)
                mirror =
                    std::make_unique<MirrorTable>(settings.database, &log, QStringLiteral("window-test"));
            return *mirror;
        },
        [this] {
            ++drops;
            if (mirror)
                mirror->close();
        },
        [this](int topic) { helpTopics.append(topic); },
        [this](const QString &title, const QString &message, const QColor &, int, bool) {
            toasts.append(title + QLatin1Char('|') + message);
        },
        {},
        [this] { ++versionChecks; },
        [this] { return online; },
        [this] { ++applied; },
        [this](const QUrl &url) {
            opened.append(url);
            return true;
        },
        QUrl(QStringLiteral("https://maker.example/contact")),
        [this] {
            ++remoteSupportStarts;
            return remoteSupport;
        },
        QUrl(QStringLiteral("https://tool.example/download")),
        [this](const QString &caption, const QString &text) {
            warnings.append(caption + QLatin1Char('|') + text);
        },
    };
};
