#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// The maker's web pages that the main window opens: its site (the link picture), the product page
// and the location page. The station's settings may name others ([Web] Site, Tanitim, Konum).
struct MakerLinks
{
    QUrl site = QUrl(QStringLiteral("https://www.tovrelt.com/"));
    QUrl productPage = QUrl(QStringLiteral("https://www.tovrelt.com/kantar/"));
    QUrl locationPage = QUrl(QStringLiteral("https://www.tovrelt.com/iletisim/"));
    // The manual on the maker's server (ManualPlaces::online); empty when no server is set.
    QUrl manual;
};

// A web address the program may hand to the browser: http or https with a host; anything else
// (a local file, a program, a script address) is refused.
bool IsWebLink(const QUrl &url);

// The maker data file (<FileRegD>/<ExeName>.dat) keeps the location page packed: the first line is
// "TOVLINK1:" followed by the address's UTF-8 bytes in base64.
QByteArray PackMakerLocationLink(const QUrl &url);
// The location page from the maker data file when it holds a packed web address, else `builtIn`.
QUrl GetMakerLocationLink(const QString &makerDataFile, const QUrl &builtIn = MakerLinks().locationPage);

// The program's PDF manual: the copy beside the program and the one on the maker's web server.
struct ManualPlaces
{
    QString localFile; // <FileRegD>/<program name in lower case>.pdf
    QUrl online;       // <server>/pdf/<program name in lower case>.pdf; empty without a web server

    // `serverAddress` is the maker's server as the settings name it ([Web] Sunucu).
    static ManualPlaces of(const QString &fileRegD, const QString &exeName, const QString &serverAddress);
};

// The manual's address opened at `page` (0: at its start).
QUrl ManualPageUrl(const QUrl &manual, int page);

// Opens the manual beside the program at `page` (0 for none) through `open`; when that file is
// missing, the maker's copy while the computer is `online`. False when there was nothing to open.
bool OpenManualPage(int page, const ManualPlaces &places, bool online,
                    const std::function<bool(const QUrl &)> &open);
