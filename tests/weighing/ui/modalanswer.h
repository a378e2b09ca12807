#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

// Answers the next modal dialog: polls the event loop until a modal window is shown, then runs
// `act` on it once (click a button, type a text). The modal's own event loop keeps the poll going.
inline void whenModalShows(std::function<void(QWidget *)> act, QWidget *notThis = nullptr)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QPointer<QWidget> skip(notThis);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act = std::move(act), skip] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == skip.data())
            return;
        timer->stop();
        timer->deleteLater();
        act(modal);
    });
    timer->start();
}
