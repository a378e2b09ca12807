#pragma once

#include "apppaths.h"
#include "fakebytechannel.h"
#include "languagefile.h"
#include "modalanswer.h"
#include "savefixture.h"
#include "scalelink.h"
#include "secretbox.h"
#include "session.h"
#include "tg1dlg.h"
#include "weighingcontext.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QtTest>
#include <memory>

// One entry window on a fresh database with a scale link over a fake port (or a given channel)
// and the language table of `dil`.
struct EntryStation
{
    explicit EntryStation(const QString &dil = QStringLiteral("TR"),
                          std::unique_ptr<IByteChannel> channelIn = nullptr)
    {
        db.settings.language.DilName = dil;
        db.settings.ticketPrint.LptDevice = db.home.file(QStringLiteral("lpt1.out"));
        const QString lng =
            sourceDir() + QStringLiteral("/lng/") +
            (dil == QLatin1String("AR") ? QStringLiteral("Ar.lng2") : QStringLiteral("Tr.lng2"));
        if (!LanguageFile::load(lng, session.StrDil))
            qFatal("language file missing");
        session.LoggedUserName = QStringLiteral("OPERATÖR");
        session.EntryDialogOpen = true;
        paths.FileRegD = db.home.path();
        paths.ExeName = QStringLiteral("Tovrelt3");

        if (!channelIn) {
            auto fake = std::make_unique<FakeByteChannel>();
            channel = fake.get();
            channelIn = std::move(fake);
        }
        scale = std::make_unique<ScaleLink>(std::move(channelIn), &db.log);
        scale->setFrame({"\x02", "\r\n", 7});
        scale->setWindowsProvider([this] {
            ScaleWindows w;
            w.G1Dlg = window != nullptr;
            w.EntryDialogOpen = session.EntryDialogOpen;
            return w;
        });
        ctx = std::make_unique<WeighingContext>(WeighingContext{
            paths, *db.db, db.settings, db.ini, secrets, session, db.log, *scale,
            [this](int panel) { return panel == 3 ? session.LoggedUserName : panels.value(panel); },
            [this](int panel, const QString &text) { panels.insert(panel, text); },
            [](const QString &) { return false; }});
    }
    ~EntryStation() { delete window.data(); }

    void usePort(const QString &device)
    {
        PortBakSettings s;
        s.Commport = device;
        scale->PortBak(s);
    }

    TG1Dlg *open()
    {
        window = new TG1Dlg(*ctx);
        window->setErrorNotify([this](const QString &title, const QString &text) {
            errors << title + QStringLiteral(": ") + text;
        });
        window->Timer1->stop();
        window->Timer1Timer();
        return window;
    }

    void weigh(const QByteArray &packet) { channel->receive("\x02" + packet + "\r\n"); }
    void typePlate(const QString &text)
    {
        window->ComboBox_Plaka->setEditText(QString());
        QTest::keyClicks(window->ComboBox_Plaka->lineEdit(), text);
    }
    void addInside(const QString &plate, double kg)
    {
        const DbResult r = db.db->insertChecked(QStringLiteral("G1IndexData"),
                                                {{QStringLiteral("Plaka"), plate},
                                                 {QStringLiteral("KantarNo"), QStringLiteral("1")},
                                                 {QStringLiteral("Cins"), QStringLiteral("KUM")},
                                                 {QStringLiteral("GeYer"), QStringLiteral("OCAK 1")},
                                                 {QStringLiteral("Fisno"), QStringLiteral("G17")},
                                                 {QStringLiteral("Firma"), QStringLiteral("ACME LTD")},
                                                 {QStringLiteral("Kg"), kg}});
        if (!r.ok())
            qFatal("%s", qPrintable(r.message));
    }

    TestHome &home() { return db.home; }

    SaveFixture db;
    AppPaths paths;
    SecretBox secrets{db.home.file(QStringLiteral("Data/key"))};
    Session session;
    FakeByteChannel *channel = nullptr;
    std::unique_ptr<ScaleLink> scale;
    std::unique_ptr<WeighingContext> ctx;
    QHash<int, QString> panels;
    QStringList errors;
    QPointer<TG1Dlg> window;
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
