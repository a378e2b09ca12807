#include "inifile.h"
#include "stationsettings.h"
#include "tanaekran.h"
#include "testhome.h"
#include "tform1.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

// The main window's timers and tab area, reached by their object names.
template <typename Form> QTimer *timer(const Form &form, const char *name)
{
    return form->template findChild<QTimer *>(name);
}

template <typename Form> QTabWidget *tabs(const Form &form)
{
    return form->template findChild<QTabWidget *>("AdvOfficeMDITabSet1");
}

// A main window over a fresh data folder, with the start hooks a test chooses.
struct Fixture
{
    TestHome home;
    AppPaths paths{home.path(), QStringLiteral("Tovrelt3"), home.path()};
    IniFile ini{home.file("Tovrelt3.ini")};
    StationSettings settings;
    Session session;
    std::unique_ptr<TForm1> form;

    void create(MainWindowHooks hooks = {})
    {
        form = std::make_unique<TForm1>(paths, settings, ini, session, nullptr, std::move(hooks));
    }
};

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formCreate_buildsFolderTreeAndPanels()
    {
        Fixture f;
        f.settings.counters.CFisNo = 41;
        f.settings.counters.GFisNo = 17;
        f.create();
        f.form->FormCreate();
        for (const char *folder : {"Data", "Temp", "Help", "Dat", "Log", "Label"})
            QVERIFY2(QDir(f.home.file(folder)).exists(), folder);
        QCOMPARE(f.form->panelText(StatusPanel::ExitTicketNo), QString("41"));
        QCOMPARE(f.form->panelText(StatusPanel::EntryTicketNo), QString("17"));
        QVERIFY(f.form->panelText(StatusPanel::DatabaseKind).contains("SQLite"));
        QVERIFY(f.form->panelText(StatusPanel::Version).contains("Tovrelt3 Program    Ver: "));
        QVERIFY(f.form->windowTitle().startsWith("    Tovrelt3    Ver: "));
        QCOMPARE(f.form->panelImage(StatusPanel::Printer), 23);
        QVERIFY(!f.form->findChild<QMenu *>("Kamera1")->menuAction()->isVisible());
        QVERIFY(timer(f.form, "Timer1")->isActive() && timer(f.form, "Timer2")->isActive());
        QCOMPARE(timer(f.form, "Timer2")->interval(), 100);
        QCOMPARE(timer(f.form, "Timer1")->interval(), 300);
    }

    void formCreate_movesOldTemplatesIntoLabel()
    {
        Fixture f;
        f.home.write("Tovrelt_G.klp", "old entry");
        f.create();
        f.form->FormCreate();
        QVERIFY(!QFile::exists(f.home.file("Tovrelt_G.klp")));
        QCOMPARE(f.home.read("Label/Tovrelt_G.klp"), QByteArray("old entry"));
    }

    void startSteps_runInOrder_andFailedLoginHalts()
    {
        Fixture f;
        QStringList order;
        MainWindowHooks hooks;
        hooks.loadLanguage = [&] {
            order << "language";
            f.session.StrDil.set(53, "Giriş");
            f.session.StrDil.set(79, "Araç");
        };
        hooks.portBak = [&] { order << "port"; };
        hooks.dayStart = [&] { order << "backup"; };
        hooks.login = [&] {
            order << "login";
            return false;
        };
        f.create(hooks);
        f.form->FormCreate();
        QTRY_COMPARE(order, (QStringList{"language", "port", "backup", "login"}));
        QCOMPARE(f.form->navButton("AdvGlowButton7")->text(), QString("&Araç Giriş [F2]"));
        QVERIFY(timer(f.form, "TimerHalt")->isActive());
        QCOMPARE(timer(f.form, "TimerHalt")->interval(), 500);
    }

    void successfulLogin_showsPrinterAndCopies()
    {
        Fixture f;
        f.settings.ticketPrint.SeciliYazici = "Kantar Yazıcı";
        f.settings.ticketPrint.Yazici_G = 2;
        MainWindowHooks hooks;
        hooks.login = [] { return true; };
        f.create(hooks);
        f.form->Timer1Timer();
        QVERIFY(!timer(f.form, "TimerHalt")->isActive());
        QVERIFY(f.form->panelText(StatusPanel::Printer).contains("Kantar Yazıcı"));
        QVERIFY(f.form->panelText(StatusPanel::Copies).contains("Giriş Print :2     Cıkış Print :1"));
    }

    void languageSwitch_writesSettingAndReloads()
    {
        Fixture f;
        f.home.write("Lng/En.lng2", "[x]\n1,File\n");
        MainWindowHooks hooks;
        hooks.languageFilePath = [&](const QString &code) {
            return f.home.file("Lng/" + code.left(1) + code.mid(1).toLower() + ".lng2");
        };
        hooks.login = [] { return true; };
        f.create(hooks);
        f.form->Timer1Timer();
        QVERIFY(!f.form->action("Dil_TR")->isVisible());
        QVERIFY(f.form->action("Dil_EN")->isVisible());
        f.form->action("Dil_EN")->trigger();
        QCOMPARE(f.settings.language.DilName, QString("EN"));
        QCOMPARE(f.ini.readString("Prog", "Dil", ""), QString("EN"));
        QVERIFY(timer(f.form, "Timer2")->isActive());

        f.form->Dil_iniYaz("AR");
        QCOMPARE(f.form->layoutDirection(), Qt::RightToLeft);
        f.form->Dil_iniYaz("TR");
        QCOMPARE(f.form->layoutDirection(), Qt::LeftToRight);
    }

    void childWindow_openedOnceAsOneTab()
    {
        Fixture f;
        f.create();
        int created = 0;
        f.form->registerChildWindow("G1Dlg", {"AdvGlowButton7", "AraGiri1"},
                                    {[&] {
                                         ++created;
                                         auto *w = new QWidget;
                                         w->setWindowTitle("Araç Giriş [F2]");
                                         return w;
                                     },
                                     true,
                                     false,
                                     {}});
        QVERIFY(f.form->navButton("AdvGlowButton7")->isEnabled());
        f.form->navButton("AdvGlowButton7")->click();
        f.form->action("AraGiri1")->trigger();
        QCOMPARE(created, 1);
        QCOMPARE(tabs(f.form)->count(), 1);
        QCOMPARE(tabs(f.form)->tabText(0), QString("Araç Giriş [F2]"));

        QVERIFY(f.form->closeChild("G1Dlg"));
        QTRY_VERIFY(!f.form->child("G1Dlg"));
        QTRY_COMPARE(tabs(f.form)->count(), 0);
        f.form->openChild("G1Dlg");
        QCOMPARE(created, 2);
    }

    void managerOnlyWindow_refusesOperatorWithNotification()
    {
        Fixture f;
        QString refusal;
        MainWindowHooks hooks;
        hooks.refusalToast = [&](const QString &text) { refusal = text; };
        f.create(hooks);
        int created = 0;
        f.form->registerChildWindow("FormPort", {"Setup3"},
                                    {[&] {
                                         ++created;
                                         return new QWidget;
                                     },
                                     false,
                                     true,
                                     {}});
        f.form->setPanelText(StatusPanel::UserName, "ali");
        f.session.StaffKul = 0;
        f.form->action("Setup3")->trigger();
        QCOMPARE(created, 0);
        QCOMPARE(refusal, QString("ali HATALI GIRIŞ"));
        f.session.StaffKul = 3;
        f.form->action("Setup3")->trigger();
        QCOMPARE(created, 1);
    }

    void functionKeys_openEntryAndExit()
    {
        Fixture f;
        f.create();
        for (const char *name : {"G1Dlg", "C1Dlg"})
            f.form->registerChildWindow(name, {name == QString("G1Dlg") ? "AraGiri1" : "Arak1"},
                                        {[] { return new QWidget; }, true, false, {}});
        f.form->show();
        QApplication::setActiveWindow(f.form.get());
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        QTest::keyClick(f.form.get(), Qt::Key_F2);
        QVERIFY(f.form->child("G1Dlg"));
        QVERIFY(!f.form->child("C1Dlg"));
        QTest::keyClick(f.form->child("G1Dlg"), Qt::Key_F3); // also from inside a hosted window
        QVERIFY(f.form->child("C1Dlg"));
    }

    void preparatorySteps_runOnEveryCommand()
    {
        Fixture f;
        f.create();
        int prepared = 0;
        int created = 0;
        ChildWindowSpec spec{[&] {
                                 ++created;
                                 return new QWidget;
                             },
                             true,
                             false,
                             {}};
        spec.prepare = [&] { ++prepared; };
        f.form->registerChildWindow("C1Dlg", {"Arak1"}, spec);
        f.form->action("Arak1")->trigger();
        f.form->action("Arak1")->trigger();
        QCOMPARE(created, 1);
        QCOMPARE(prepared, 2);
    }

    void statusPanels_keepPictureAndOwnGround()
    {
        Fixture f;
        f.create();
        f.form->FormCreate();
        // The printer panel: its picture stays when the printer's name is written beside it.
        f.form->setPanelText(StatusPanel::Printer,
                             "<BODY BGCOLOR=\"clBlue\"><FONT color=\"clInfoBk\"><B><center>Fis</center>"
                             "</B></FONT></BODY>");
        QCOMPARE(f.form->panelImage(StatusPanel::Printer), 23);
        QVERIFY(!f.form->panelPicture(StatusPanel::Printer)->pixmap().isNull());
        QVERIFY(f.form->panelPicture(StatusPanel::Printer)->isVisibleTo(f.form.get()));
        QVERIFY(f.form->panel(StatusPanel::Printer)->text().contains("Fis"));
        QVERIFY(!f.form->panelPicture(StatusPanel::ScalePort)->isVisibleTo(f.form.get()));
        // The version panel's white text stands on its dark ground, also after it was rewritten.
        const QColor ground =
            f.form->panel(StatusPanel::Version)->parentWidget()->palette().color(QPalette::Window);
        QVERIFY2(ground.lightness() < 100, qPrintable(ground.name()));
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        const QLabel *version = f.form->panel(StatusPanel::Version);
        QVERIFY2(version->width() >= version->sizeHint().width(),
                 qPrintable(QString("%1 < %2").arg(version->width()).arg(version->sizeHint().width())));
    }

    void missingLanguageFile_notificationNamesThePath()
    {
        Fixture f;
        QString message;
        MainWindowHooks hooks;
        hooks.languageFilePath = [](const QString &) { return QString(); }; // as the lookup does
        hooks.errorToast = [&](const QString &, const QString &text, bool) { message = text; };
        hooks.login = [] { return true; };
        f.create(hooks);
        f.form->Timer1Timer();
        f.form->action("Dil_EN")->trigger();
        QCOMPARE(message, f.home.file("Lng/En.lng2"));
        QVERIFY(!f.form->action("Dil_EN")->isChecked());
        QCOMPARE(f.settings.language.DilName, StationSettings().language.DilName);
    }

    void printerSetup_choosesAndStoresThePrinter()
    {
        Fixture f;
        QString stored;
        MainWindowHooks hooks;
        hooks.choosePrinter = [] { return QString("Kantar-2"); };
        hooks.storePrinter = [&](const QString &name) {
            stored = name;
            return true;
        };
        f.create(hooks);
        f.form->action("YazcAyar2")->trigger();
        QCOMPARE(f.settings.ticketPrint.SeciliYazici, QString("Kantar-2"));
        QCOMPARE(stored, QString("Kantar-2"));
        QVERIFY(f.form->panelText(StatusPanel::Printer).contains("Kantar-2"));
        QCOMPARE(f.form->panelImage(StatusPanel::Printer), 23);
    }

    void close_runsDeviceShutdownAndFreesWindows()
    {
        Fixture f;
        bool devicesClosed = false;
        MainWindowHooks hooks;
        hooks.shutdownDevices = [&] { devicesClosed = true; };
        f.create(hooks);
        f.form->registerChildWindow("G1Dlg", {}, {[] { return new QWidget; }, true, false, {}});
        QPointer<QWidget> entry = f.form->openChild("G1Dlg");
        QSignalSpy ending(f.form.get(), &TForm1::programEnding);
        f.form->close();
        QVERIFY(devicesClosed);
        QCOMPARE(ending.count(), 1);
        QVERIFY(!entry);
    }
};

TOVRELT_TEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
