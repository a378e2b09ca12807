#pragma once

#include "apppaths.h"
#include "fakebytechannel.h"
#include "languagefile.h"
#include "picklists.h"
#include "recordingnotifier.h"
#include "savefixture.h"
#include "scalelink.h"
#include "secretbox.h"
#include "session.h"
#include "ticketprinter.h"
#include "toastnotifier.h"
#include "weighingcontext.h"

#include <QHash>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QtTest>
#include <memory>

// The readings and weight modes of the manual weight dialog's test, in both weighing windows: the
// dialog opens with the reading's number, and Enter then Kayıt store it.
inline void addManualWeightRows()
{
    QTest::addColumn<bool>("tonnes"); // TonliSayi: weights shown grouped by thousands
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<QString>("offered"); // what the dialog opens with
    QTest::addColumn<double>("stored");   // what Enter in the dialog, then Kayıt, stores
    QTest::newRow("kg, whole") << false << QByteArray("0012340") << "12340" << 12340.0;
    QTest::newRow("kg, decimal") << false << QByteArray("12340.5") << "12340.5" << 12340.5;
    QTest::newRow("tonnes, whole") << true << QByteArray("0012340") << "12340" << 12340.0;
    QTest::newRow("tonnes, decimal") << true << QByteArray("12340.5") << "12340.5" << 12340.5;
}

// What a weighing window under test works with: a fresh database, the language table of `dil`,
// a scale link over a fake port (or a given channel) that routes to `window` while it exists,
// the pick lists of the test home, a recording notifier, a ticket printer of its own, and the
// main window's status panels kept in `panels`.
template <class Window> struct WeighingStation
{
    WeighingStation(const QString &dil, std::unique_ptr<IByteChannel> channelIn,
                    std::function<ScaleWindows(bool windowOpen)> windows)
    {
        db.settings.language.DilName = dil;
        db.settings.ticketPrint.LptDevice = db.home.file(QStringLiteral("lpt1.out"));
        const QString lng =
            sourceDir() + QStringLiteral("/lng/") +
            (dil == QLatin1String("AR") ? QStringLiteral("Ar.lng2") : QStringLiteral("Tr.lng2"));
        if (!LanguageFile::load(lng, session.StrDil))
            qFatal("language file missing");
        session.LoggedUserName = QStringLiteral("OPERATÖR");
        paths.FileRegD = db.home.path();
        paths.ExeName = QStringLiteral("Tovrelt3");

        if (!channelIn) {
            auto fake = std::make_unique<FakeByteChannel>();
            channel = fake.get();
            channelIn = std::move(fake);
        }
        scale = std::make_unique<ScaleLink>(std::move(channelIn), &db.log);
        scale->setFrame({"\x02", "\r\n", 7});
        scale->setWindowsProvider([this, windows] {
            ScaleWindows w = windows(window != nullptr);
            w.FormPort = w.FormPort || portSetupOpen;
            return w;
        });
        pickLists = std::make_unique<PickLists>(db.home.path(), dil);
        ctx = std::make_unique<WeighingContext>(WeighingContext{
            paths, *db.db, db.settings, db.ini, secrets, session, db.log, *scale, notifier, *pickLists,
            printer,
            [this](StatusPanel panel, const QString &text) { panels.insert(statusPanelIndex(panel), text); },
            [](const QString &) { return false; }});
    }
    ~WeighingStation() { delete window.data(); }
    WeighingStation(const WeighingStation &) = delete;
    WeighingStation &operator=(const WeighingStation &) = delete;

    // A row of the vehicles-inside table with the usual entry values and `extra` on top.
    void addInside(const QString &plate, double kg, QList<DbField> extra = {})
    {
        QList<DbField> fields{{QStringLiteral("Plaka"), plate},
                              {QStringLiteral("KantarNo"), QStringLiteral("1")},
                              {QStringLiteral("Cins"), QStringLiteral("KUM")},
                              {QStringLiteral("GeYer"), QStringLiteral("OCAK 1")},
                              {QStringLiteral("Fisno"), QStringLiteral("G17")},
                              {QStringLiteral("Firma"), QStringLiteral("ACME LTD")},
                              {QStringLiteral("Kg"), kg}};
        for (const DbField &f : extra) {
            auto same = [&](const DbField &g) { return g.first == f.first; };
            fields.erase(std::remove_if(fields.begin(), fields.end(), same), fields.end());
            fields << f;
        }
        const DbResult r = db.db->insertChecked(QStringLiteral("G1IndexData"), fields);
        if (!r.ok())
            qFatal("%s", qPrintable(r.message));
    }

    SaveFixture db;
    AppPaths paths;
    SecretBox secrets{db.home.file(QStringLiteral("Data/key"))};
    Session session;
    FakeByteChannel *channel = nullptr;
    std::unique_ptr<ScaleLink> scale;
    std::unique_ptr<WeighingContext> ctx;
    // The failures the window reported, as "title: message".
    QStringList errors() const
    {
        QStringList lines;
        for (const Notice &n : notifier.notices)
            if (n.kind != NoticeKind::Success) // a save's confirmation is no failure
                lines << n.title + QStringLiteral(": ") + n.message;
        return lines;
    }

    // Saves with the button `save`, and closes the window at once, while the program's own saved
    // notice shows, as the operator does: with the button `close`, or as the main window's F2 and
    // F3 do when it is empty (the close comes after the click has returned).
    void saveThenClose(const QString &save, const QString &close)
    {
        ToastNotifier toasts;
        notifier.shows = &toasts;
        Window *w = window;
        w->setAttribute(Qt::WA_DeleteOnClose); // as the main window hosts it
        QTimer::singleShot(50, w, [w, close] {
            if (close.isEmpty())
                w->close();
            else
                w->template findChild<QPushButton *>(close)->click();
        });
        QTest::mouseClick(w->template findChild<QPushButton *>(save), Qt::LeftButton);
        notifier.shows = nullptr;
    }

    QHash<int, QString> panels;
    RecordingNotifier notifier;
    std::unique_ptr<PickLists> pickLists;
    QPrinter qprinter{QPrinter::HighResolution};
    TicketPrinter printer{qprinter};
    QPointer<Window> window;
    bool portSetupOpen = false; // the port setup window is open: the readings go to its monitor
};
