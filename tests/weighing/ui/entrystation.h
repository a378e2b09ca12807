#pragma once

#include "apppaths.h"
#include "fakebytechannel.h"
#include "formcontrol.h"
#include "languagefile.h"
#include "modalanswer.h"
#include "savefixture.h"
#include "scalelink.h"
#include "secretbox.h"
#include "session.h"
#include "tg1dlg.h"
#include "weighingcontext.h"
#include "weighingstation.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <memory>

// One entry window on a fresh database with a scale link over a fake port (or a given channel)
// and the language table of `dil`.
struct EntryStation : WeighingStation<TG1Dlg>
{
    explicit EntryStation(const QString &dil = QStringLiteral("TR"),
                          std::unique_ptr<IByteChannel> channelIn = nullptr)
        : WeighingStation(dil, std::move(channelIn), [this](bool open) {
              ScaleWindows w;
              w.G1Dlg = open;
              w.EntryDialogOpen = session.EntryDialogOpen;
              return w;
          })
    {
        session.EntryDialogOpen = true;
    }

    void usePort(const QString &device)
    {
        PortBakSettings s;
        s.Commport = device;
        scale->PortBak(s);
    }

    TG1Dlg *open()
    {
        window = new TG1Dlg(*ctx);
        window->findChild<QTimer *>(QStringLiteral("Timer1"))->stop();
        window->Timer1Timer();
        return window;
    }

    void weigh(const QByteArray &packet) { channel->receive("\x02" + packet + "\r\n"); }
    void typePlate(const QString &text)
    {
        auto *plate = control<QComboBox>(window, "ComboBox_Plaka");
        plate->setEditText(QString());
        QTest::keyClicks(plate->lineEdit(), text);
    }
    // Types `plate`, presses "Kayıt" and answers the message it shows: that message's text.
    QString saveAnswered(const QString &plate);
    TestHome &home() { return db.home; }
};

// Clicks the button of the next modal dialog whose caption (without "&") is `caption`, and
// records the dialog's text.
inline void answerModal(const QString &caption, QString *text = nullptr)
{
    whenModalShows([caption, text](QWidget *w) {
        if (auto *box = qobject_cast<QMessageBox *>(w); box && text)
            *text = box->text();
        for (QAbstractButton *b : w->findChildren<QAbstractButton *>()) {
            if (b->text().remove(QLatin1Char('&')).compare(caption, Qt::CaseInsensitive) == 0) {
                b->click();
                return;
            }
        }
        qWarning("no button %s", qPrintable(caption));
        w->close();
    });
}

inline QString EntryStation::saveAnswered(const QString &plate)
{
    typePlate(plate);
    QString text;
    answerModal(QStringLiteral("OK"), &text);
    QTest::mouseClick(control<QPushButton>(window, "AdvGlowButton1"), Qt::LeftButton);
    return text;
}
