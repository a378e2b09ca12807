#pragma once

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QtTest>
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

// The manual weight dialog that shows next: records what it offers in `offered`, then presses
// Enter in it (or cancels it when Enter does nothing, so that the test goes on).
inline void enterInManualWeightDialog(QString *offered)
{
    whenModalShows([offered](QWidget *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("Edit1"));
        *offered = edit->text();
        QTest::keyClick(edit, Qt::Key_Return);
        if (dialog->isVisible())
            dialog->findChild<QPushButton *>(QStringLiteral("AdvGlowButton1"))->click();
    });
}

// Asks `window` to close while the dialog that shows next is open (`held`: the close was held
// back), then cancels the dialog.
inline void closeWhenDialogShows(QWidget *window, bool *held)
{
    whenModalShows([window, held](QWidget *dialog) {
        *held = !window->close();
        qobject_cast<QDialog *>(dialog)->reject();
    });
}
