#pragma once

#include "platescene.h"
#include "testhome.h"

#include <QImage>
#include <QProcess>
#include <QTcpServer>
#include <QTest>
#include <QUrl>

// A camera on the loopback: the GStreamer RTSP server of rtspserver.py serving the test pattern
// with a drawn plate scene laid over it, optionally behind a login.
struct RtspCamera
{
    static constexpr int OverlayX = 200;
    static constexpr int OverlayY = 120;

    RtspCamera(const TestHome &home, const QString &plateText, const QString &login = {},
               const QString &password = {})
    {
        // The plate's part of a drawn scene, laid over the pattern.
        // Drawn in DejaVu Sans Condensed Bold (face 0), a face every test station has.
        const PlateScene scene = DrawPlateScene(SceneDifficulty::Clean, 11, plateText, 0);
        plate = scene.plate;
        QImage picture;
        picture.loadFromData(scene.jpeg, "JPEG");
        const QRect area =
            scene.corners.boundingRect().toRect().adjusted(-120, -90, 120, 90).intersected(picture.rect());
        const QString overlay = home.file(QStringLiteral("overlay.png"));
        picture.copy(area).save(overlay);

        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        port = probe.serverPort();
        probe.close();
        QStringList args{sourceDir() + QStringLiteral("/tests/weighing/devices/ui/rtspserver.py"),
                         QString::number(port), overlay, QString::number(OverlayX),
                         QString::number(OverlayY)};
        if (!login.isEmpty())
            args << login << password;
        server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server.start(QStringLiteral("/usr/bin/python3"), args);
        ready = server.waitForStarted(5000);
        while (ready && !server.canReadLine())
            ready = server.waitForReadyRead(15000);
        ready = ready && server.readLine().trimmed() == "ready";
    }
    ~RtspCamera()
    {
        server.kill();
        server.waitForFinished(5000);
    }

    // The camera's address with `login` and `password` as its settings would give them.
    QUrl url(const QString &login, const QString &password) const;

    QProcess server;
    quint16 port = 0;
    bool ready = false;
    QString plate; // without blanks
};
