#pragma once

#include <QString>
#include <QUrl>

// The maker's web pages that the main window opens: its site (the link picture), the product page
// and the location page. The station's settings may name others ([Web] Site, Tanitim, Konum).
struct MakerLinks
{
    QUrl site = QUrl(QStringLiteral("https://www.tovrelt.com/"));
    QUrl productPage = QUrl(QStringLiteral("https://www.tovrelt.com/kantar/"));
    QUrl locationPage = QUrl(QStringLiteral("https://www.tovrelt.com/iletisim/"));
};

// A web address the program may hand to the browser: http or https with a host; anything else
// (a local file, a program, a script address) is refused.
bool IsWebLink(const QUrl &url);

// The maker data file (<FileRegD>/<ExeName>.dat) keeps the location page packed: the first line is
// "TOVLINK1:" followed by the address's UTF-8 bytes in base64.
QByteArray PackMakerLocationLink(const QUrl &url);
// The location page from the maker data file when it holds a packed web address, else `builtIn`.
QUrl GetMakerLocationLink(const QString &makerDataFile, const QUrl &builtIn = MakerLinks().locationPage);
