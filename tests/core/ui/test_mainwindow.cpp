/*
 * Tests the main window through its public methods and through child objects found by name, with
 * hooks in place of login, language loading, printer choice and device shutdown. A fixture owns
 * the data folder, settings, session and window; a test fills settings and hooks first, then calls
 * create, then FormCreate or a timer method where it needs the start steps. Child windows are
 * registered with a factory and opened by name, button, action or key. Deletion and layout partly
 * happen in the event loop, which is why many checks wait with the QTRY macros.
 */
#include "inifile.h"
#include "languagecodes.h"
#include "stationsettings.h"
#include "tanaekran.h"
#include "testhome.h"
#include "tform1.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The main window's timers and tab area, reached by their object names.
template <typename Form> QTimer *timer(const Form &form, const char *name)
{
    // The argument is the fixture's smart pointer to the window. Its type depends on Form, so the
    // member template needs the "template" keyword here.
    return form->template findChild<QTimer *>(name);
}

template <typename Form> QTabWidget *tabs(const Form &form)
{
    return form->template findChild<QTabWidget *>("AdvOfficeMDITabSet1");
}

// A main window over a fresh data folder, with the start hooks a test chooses.
struct Fixture
{
    // Order matters: paths and ini are initialised from home, and the window, declared last, is
    // destroyed first, while the settings and session it works on still exist.
    TestHome home;
    AppPaths paths{home.path(), QStringLiteral("Tovrelt3"), home.path()};
    IniFile ini{home.file("Tovrelt3.ini")};
    StationSettings settings;
    Session session;
    std::unique_ptr<TForm1> form;

    // Builds the window only. Folders, status panels and running timers come with FormCreate,
    // which a test calls itself if it needs them. Hooks are moved into the window, so they must be
    // complete before this call.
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
        // Two different numbers, so that exit and entry panels swapped by mistake would be
        // noticed.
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
        // Timer2, which loads the language, has the shorter interval, 100 ms against 300 ms, so
        // captions are in place before Timer1 brings up the login.
        QCOMPARE(timer(f.form, "Timer2")->interval(), 100);
        QCOMPARE(timer(f.form, "Timer1")->interval(), 300);
    }

    void formCreate_movesOldTemplatesIntoLabel()
    {
        Fixture f;
        // The template lies in the root of the data folder, where FormCreate must find it. The
        // checks ask for a move and not a copy: the old file is gone and its content is under
        // Label.
        f.home.write("Tovrelt_G.klp", "old entry");
        f.create();
        f.form->FormCreate();
        QVERIFY(!QFile::exists(f.home.file("Tovrelt_G.klp")));
        QCOMPARE(f.home.read("Label/Tovrelt_G.klp"), QByteArray("old entry"));
    }

    // Each hook adds its name to a list, so the final comparison proves both the order and that no
    // step ran twice up to then. The timers started by FormCreate do the calling while
    // QTRY_COMPARE runs the event loop.
    void startSteps_runInOrder_andFailedLoginHalts()
    {
        Fixture f;
        QStringList order;
        MainWindowHooks hooks;
        hooks.loadLanguage = [&] {
            order << "language";
            // Stands in for a language file: slots 79 and 53 are joined and framed by the mark and
            // the key, which gives "&Araç Giriş [F2]".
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
        // A login that returns false does not close the window on the spot; it starts this timer,
        // set to 500 ms.
        QVERIFY(timer(f.form, "TimerHalt")->isActive());
        QCOMPARE(timer(f.form, "TimerHalt")->interval(), 500);
    }

    void successfulLogin_showsPrinterAndCopies()
    {
        Fixture f;
        f.settings.ticketPrint.SeciliYazici = "Kantar Yazıcı";
        // Only the entry copies are changed. The exit copies keep their default, so the panel must
        // read 2 for entry and 1 for exit.
        f.settings.ticketPrint.Yazici_G = 2;
        MainWindowHooks hooks;
        hooks.login = [] { return true; };
        f.create(hooks);
        // Runs the login step at once; without FormCreate the timer would not have been started by
        // this test.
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
            // Maps a code to a file name, "EN" to "Lng/En.lng2". Only that file was written, so
            // the English action is visible and the Turkish one is hidden.
            return f.home.file("Lng/" + code.left(1) + code.mid(1).toLower() + ".lng2");
        };
        hooks.login = [] { return true; };
        f.create(hooks);
        f.form->Timer1Timer();
        QVERIFY(!f.form->action("Dil_TR")->isVisible());
        QVERIFY(f.form->action("Dil_EN")->isVisible());
        // One trigger must do three things: change the setting in memory, write it to the ini file
        // and start Timer2, which reloads the captions.
        f.form->action("Dil_EN")->trigger();
        QCOMPARE(f.settings.language.DilName, QString("EN"));
        QCOMPARE(f.ini.readString("Prog", "Dil", ""), QString("EN"));
        QVERIFY(timer(f.form, "Timer2")->isActive());

        // The direction is checked without running Timer2, so it has to change inside the call
        // itself.
        f.form->Dil_iniYaz("AR");
        QCOMPARE(f.form->layoutDirection(), Qt::RightToLeft);
        f.form->Dil_iniYaz("TR");
        QCOMPARE(f.form->layoutDirection(), Qt::LeftToRight);
    }

    // A language the settings file does not take is switched for this run, and the operator is
    // told that the next start comes back in the old one.
    void languageSwitch_failedWriteIsReported()
    {
        Fixture f;
        QStringList errors;
        MainWindowHooks hooks;
        hooks.errorToast = [&](const QString &, const QString &text, bool) { errors << text; };
        f.create(hooks);
        // This first switch must succeed without a message, and it also leaves a settings file on
        // disk for the removal below.
        f.form->Dil_iniYaz("EN");
        QVERIFY(errors.isEmpty());
        // A folder where the settings file should be: no write can succeed, whoever runs the test.
        QVERIFY(QFile::remove(f.ini.path()));
        QVERIFY(QDir().mkpath(f.ini.path()));
        f.form->Dil_iniYaz("AR");
        // The setting in memory changes although the write failed, and the failure is reported
        // exactly once.
        QCOMPARE(f.settings.language.DilName, QString("AR"));
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().contains("Dil seçimi kaydedilemedi"), qPrintable(errors.first()));
    }

    void childWindow_openedOnceAsOneTab()
    {
        Fixture f;
        f.create();
        int created = 0;
        // The names in braces are the button and the action that open this window. Both lead to
        // one instance, which the counter in the factory proves.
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
        // Checked before the click, because click() on a disabled button does nothing and the test
        // would then fail further down with a less clear message.
        QVERIFY(f.form->navButton("AdvGlowButton7")->isEnabled());
        f.form->navButton("AdvGlowButton7")->click();
        f.form->action("AraGiri1")->trigger();
        QCOMPARE(created, 1);
        QCOMPARE(tabs(f.form)->count(), 1);
        QCOMPARE(tabs(f.form)->tabText(0), QString("Araç Giriş [F2]"));

        QVERIFY(f.form->closeChild("G1Dlg"));
        // The window and its tab go away through the event loop, hence the waiting checks. Once
        // they are gone, opening the name again runs the factory a second time.
        QTRY_VERIFY(!f.form->child("G1Dlg"));
        QTRY_COMPARE(tabs(f.form)->count(), 0);
        f.form->openChild("G1Dlg");
        QCOMPARE(created, 2);
    }

    // A language switch destroys the open windows and creates them again. The test follows one
    // window through that: its typed values, its own loaded values, its tab and its direction must
    // all come out right.
    void languageSwitch_opensWindowsAgainKeepingWhatWasTyped()
    {
        Fixture f;
        MainWindowHooks hooks;
        // Depends on the current setting, as a real load would: "EN" gives "Plate", any other code
        // "Plaka".
        hooks.loadLanguage = [&] {
            f.session.StrDil.set(1, f.settings.language.DilName == "EN" ? "Plate" : "Plaka");
        };
        f.create(hooks);
        f.form->Timer2Timer();
        // A window with a caption of the language, a typed edit, a choice and a box its loader
        // fills 50 ms after it opens.
        f.form->registerChildWindow(
            "G1Dlg", {},
            {[&] {
                 auto *w = new QWidget;
                 auto *box = new QVBoxLayout(w);
                 auto *caption = new QLabel(f.session.dil(1), w);
                 caption->setObjectName("Label1");
                 auto *plate = new QComboBox(w);
                 plate->setObjectName("ComboBox_Plaka");
                 plate->setEditable(true);
                 auto *check = new QCheckBox(w);
                 check->setObjectName("MABox3");
                 auto *shown = new QLineEdit(w);
                 shown->setObjectName("G_S_Edit");
                 // Read-only, so what it shows comes from the window and not from the operator;
                 // after the switch it must be filled by the new window's loader.
                 shown->setReadOnly(true);
                 for (QWidget *c : {(QWidget *)caption, (QWidget *)plate, (QWidget *)check, (QWidget *)shown})
                     box->addWidget(c);
                 // Direction is taken from the setting at creation, so the new window is right to
                 // left only if the setting changed before the factory ran.
                 w->setLayoutDirection(IsRightToLeftLanguage(f.settings.language.DilName) ? Qt::RightToLeft
                                                                                          : Qt::LeftToRight);
                 // The loader selects the first plate 50 ms after opening. A typed value put back
                 // earlier than that would be overwritten, so this delay is what tests the moment
                 // of restoring. As a child of the window, the timer ends with it.
                 auto *loader = new QTimer(w);
                 loader->setSingleShot(true);
                 connect(loader, &QTimer::timeout, plate, [plate, shown] {
                     plate->addItems({"06 XY 77", "34 AB 1"});
                     plate->setCurrentIndex(0);
                     shown->setText("10:42");
                 });
                 loader->start(50);
                 return w;
             },
             true,
             false,
             {}});
        f.form->registerChildWindow("G2Dlg", {}, {[] { return new QWidget; }, true, false, {}});
        QPointer<QWidget> entry = f.form->openChild("G1Dlg");
        f.form->openChild("G2Dlg");
        // Typing waits until both plates are loaded; otherwise the loader would replace the typed
        // text with "06 XY 77".
        QTRY_COMPARE(entry->findChild<QComboBox *>("ComboBox_Plaka")->count(), 2);
        // This plate is not in the list, so it can only come back as text, not as a list index.
        entry->findChild<QComboBox *>("ComboBox_Plaka")->setEditText("35 TT 901");
        entry->findChild<QCheckBox *>("MABox3")->setChecked(true);
        f.form->openChild("G1Dlg"); // shown: the tab that shows stays the one shown

        f.form->Dil_iniYaz("AR");
        f.form->Timer2Timer();
        // The QPointer turns null when the old window is destroyed, so the window found next is
        // surely a new one.
        QTRY_VERIFY(!entry);
        QWidget *again = f.form->child("G1Dlg");
        QVERIFY(again && f.form->child("G2Dlg"));
        QCOMPARE(tabs(f.form)->count(), 2);
        // The entry window was opened first but brought to the front last, so restoring must
        // remember the shown tab and not just show the last one created.
        QCOMPARE(f.form->currentChild(), again);
        QCOMPARE(again->layoutDirection(), Qt::RightToLeft);
        // Typed values come back once the window has loaded; what it fills itself stays its own.
        QTRY_COMPARE(again->findChild<QLineEdit *>("G_S_Edit")->text(), QString("10:42"));
        QCOMPARE(again->findChild<QComboBox *>("ComboBox_Plaka")->currentText(), QString("35 TT 901"));
        QVERIFY(again->findChild<QCheckBox *>("MABox3")->isChecked());
        // Without a switch, a window is shown again as it is.
        f.form->Timer2Timer();
        // The pointer is the same, so a Timer2 run with no language change neither destroys nor
        // rebuilds the window.
        QCOMPARE(f.form->child("G1Dlg"), again);
    }

    void tabBar_closeButtonsOnTheirOwnTabsInBothDirections()
    {
        Fixture f;
        f.create();
        for (const char *name : {"G1Dlg", "G2Dlg", "SabitDlg"})
            f.form->registerChildWindow(name, {},
                                        {[name] {
                                             auto *w = new QWidget;
                                             w->setWindowTitle(QString("Araç Giriş ") + name);
                                             return w;
                                         },
                                         true,
                                         false,
                                         {}});
        f.form->resize(1366, 768);
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        for (const char *name : {"G1Dlg", "G2Dlg", "SabitDlg"})
            f.form->openChild(name);
        QTabBar *bar = tabs(f.form)->tabBar();
        // The order alternates right to left, left to right, right to left, so every step after
        // the first reverses the bar that is already laid out.
        for (const char *code : {"AR", "TR", "FA"}) {
            f.form->Dil_iniYaz(code); // the direction changes at once; the windows follow with Timer2
            QCoreApplication::processEvents();
            QCOMPARE(bar->layoutDirection(), IsRightToLeftLanguage(code) ? Qt::RightToLeft : Qt::LeftToRight);
            for (int i = 0; i < bar->count(); ++i) {
                // The side that holds the close button can vary, so the right is tried first and
                // then the left.
                const QWidget *close = bar->tabButton(i, QTabBar::RightSide)
                                           ? bar->tabButton(i, QTabBar::RightSide)
                                           : bar->tabButton(i, QTabBar::LeftSide);
                QVERIFY(close);
                // Both rectangles are in the tab bar's coordinates. A button left at its old place
                // after a change of direction would lie over another tab and fail here.
                QVERIFY2(bar->tabRect(i).contains(close->geometry()),
                         qPrintable(QString("%1: tab %2").arg(code).arg(i)));
            }
        }
    }

    void narrowScreens_panelsGiveWayAndWindowsScroll_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("1024x768") << 1024 << 768;
        QTest::newRow("1280x1024") << 1280 << 1024;
    }
    void narrowScreens_panelsGiveWayAndWindowsScroll()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        Fixture f;
        f.create();
        f.form->FormCreate();
        // Stopped so that the start steps cannot run, and change panels, while the test waits for
        // the window to appear.
        timer(f.form, "Timer1")->stop();
        timer(f.form, "Timer2")->stop();
        // The two texts, 70 and 90 wide letters, are there to ask for more room than the status
        // bar can give them.
        const QString printer = QString(70, u'P');
        f.form->setPanelText(StatusPanel::Printer, "<B><center>" + printer + "</center></B>");
        f.form->setPanelText(StatusPanel::Device, QString(90, u'D'));
        // A window that needs more room than any station screen has.
        f.form->registerChildWindow("FisAyarDlg", {},
                                    {[] {
                                         auto *w = new QWidget;
                                         // Larger than both tested sizes in each direction, so the
                                         // window has to scroll whichever row runs.
                                         w->setMinimumSize(1600, 1200);
                                         auto *close = new QPushButton("KAPAT", w);
                                         close->setObjectName("AdvGlowButton1");
                                         close->move(1500, 1150);
                                         return w;
                                     },
                                     true,
                                     false,
                                     {}});
        f.form->resize(width, height);
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        // A top-level window cannot be laid out narrower than its minimum, so long panel texts
        // must not raise that minimum above the screen width.
        QVERIFY2(f.form->minimumSizeHint().width() <= width,
                 qPrintable(QString::number(f.form->minimumSizeHint().width())));
        QCOMPARE(f.form->width(), width);
        QWidget *hosted = f.form->openChild("FisAyarDlg");
        QCoreApplication::processEvents();
        // Asked again with the large window open: its 1600 by 1200 minimum must stay inside the
        // scroll area and not reach the main window.
        QVERIFY2(f.form->minimumSizeHint().width() <= width && f.form->minimumSizeHint().height() <= height,
                 qPrintable(QString("%1x%2")
                                .arg(f.form->minimumSizeHint().width())
                                .arg(f.form->minimumSizeHint().height())));
        QCOMPARE(f.form->size(), QSize(width, height));
        // The window scrolls in its tab; its far button can be brought into view.
        auto *page = qobject_cast<QScrollArea *>(tabs(f.form)->currentWidget());
        QVERIFY(page && page->widget() == hosted);
        QVERIFY(page->horizontalScrollBar()->maximum() > 0 && page->verticalScrollBar()->maximum() > 0);
        page->ensureWidgetVisible(hosted->findChild<QPushButton *>("AdvGlowButton1"));
        // The button's place is converted to viewport coordinates, where it must lie wholly inside
        // the visible part after scrolling.
        const QRect button(
            hosted->findChild<QPushButton *>("AdvGlowButton1")->mapTo(page->viewport(), QPoint()),
            hosted->findChild<QPushButton *>("AdvGlowButton1")->size());
        QVERIFY(page->viewport()->rect().contains(button));
        // Every panel lies on the window; a panel that gave way shows its text cut, whole in its hint.
        const QRect bar = f.form->statusBar()->geometry();
        // QRect::right() is left plus width minus one, so a bar that starts at 0 and fills 1024
        // pixels ends at 1023.
        QVERIFY(bar.right() < width);
        for (int i = 0; i < StatusPanelCount; ++i) {
            const QLabel *text = f.form->panel(static_cast<StatusPanel>(i));
            // A panel is a label inside a frame, and the frame is what takes up room on the bar.
            // Both are compared in the main window's coordinates; hidden frames are left out.
            const QRect frame(text->parentWidget()->mapTo(f.form.get(), QPoint()),
                              text->parentWidget()->size());
            QVERIFY2(!text->parentWidget()->isVisible() || frame.right() <= bar.right(),
                     qPrintable(QString::number(i)));
        }
        const QLabel *printerText = f.form->panel(StatusPanel::Printer);
        // First the proof that this label really got less room than its text asks for; without it
        // the checks of the cut text would say nothing.
        QVERIFY(printerText->width() < printerText->sizeHint().width());
        // The property holds the text as drawn, cut and ended with an ellipsis, while the tool tip
        // keeps all 70 letters without the markup.
        const QString shown = printerText->property("shownText").toString().trimmed();
        QVERIFY2(shown.endsWith(u'…') && shown.size() < printer.size(), qPrintable(shown));
        QCOMPARE(printerText->toolTip().trimmed(), printer);
        QCOMPARE(f.form->panelText(StatusPanel::Device), QString(90, u'D')); // stored as written
    }

    // The picture gives way as soon as a window opens, with no wait, and comes back after the
    // window closes, which takes a turn of the event loop.
    void linkPicture_neverOverAHostedWindow()
    {
        Fixture f;
        f.create();
        f.form->FormCreate();
        f.form->registerChildWindow("RDlg_New", {}, {[] { return new QWidget; }, true, false, {}});
        f.form->resize(1366, 768);
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        auto *link = f.form->findChild<QToolButton *>("Image_www");
        QTRY_VERIFY(link->isVisible());
        QWidget *report = f.form->openChild("RDlg_New");
        QVERIFY(!link->isVisible());
        report->close();
        QTRY_VERIFY(link->isVisible());
    }

    // With "Sağ Menu Kapatma" on, the navigation bar folds before these windows open: every time,
    // or (customers, products) only when they are created; the entry window leaves it open.
    void menuKapat_foldsNavBarBeforeTheWindowOpens_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("folds"); // "always", "created" or "never"
        for (const char *name : {"C1Dlg", "SabitDlg", "RDlg_New", "G2Dlg", "M1Dlg", "MDlg"})
            QTest::newRow(name) << name << "always";
        for (const char *name : {"YorumTanim_Form", "CinsForm"})
            QTest::newRow(name) << name << "created";
        for (const char *name : {"G1Dlg", "FormManual"})
            QTest::newRow(name) << name << "never";
    }

    void menuKapat_foldsNavBarBeforeTheWindowOpens()
    {
        QFETCH(QString, window);
        QFETCH(QString, folds);
        Fixture f;
        f.create();
        bool foldedAtCreation = false;
        f.form->registerChildWindow(window, {},
                                    {[&] {
                                         // Noted inside the factory, since the state after
                                         // openChild returns could not show whether the bar folded
                                         // before or after the window was created.
                                         foldedAtCreation = f.form->navBarCollapsed();
                                         return new QWidget;
                                     },
                                     true,
                                     false,
                                     {}});
        auto *bar = f.form->findChild<QWidget *>("AdvNavBar1");
        auto *toggle = f.form->findChild<QToolButton *>("AdvNavBar1_Toggle");
        QToolButton *entry = f.form->navButton("AdvGlowButton7");
        // Measured while the bar is still open; the later checks for folded and open compare with
        // this width.
        const int openWidth = bar->width();

        // Switched off, nothing folds.
        f.form->openChild(window)->close();
        // The window must be gone before the next part, so that the next opening creates it again
        // and the "created" rows have something to react to.
        QTRY_VERIFY(!f.form->child(window));
        QVERIFY(!f.form->navBarCollapsed());

        f.session.MenuKapat = true;
        f.form->openChild(window);
        // "always" and "created" agree here because the window is new; only the last step of the
        // test tells them apart.
        QCOMPARE(foldedAtCreation, folds != "never");
        QCOMPARE(f.form->navBarCollapsed(), folds != "never");
        if (folds != "never") {
            QVERIFY(bar->maximumWidth() < openWidth);
            QCOMPARE(entry->toolButtonStyle(), Qt::ToolButtonIconOnly);
        }
        // The operator opens the bar again; showing the window again folds it only where it always does.
        if (f.form->navBarCollapsed())
            toggle->click();
        // Opening the bar by hand must bring back its full width and the text under the icons, not
        // merely clear the flag.
        QVERIFY(!f.form->navBarCollapsed());
        QCOMPARE(bar->maximumWidth(), openWidth);
        QCOMPARE(entry->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        f.form->openChild(window);
        // The window already exists now, so nothing is created: C1Dlg folds the bar again, while
        // CinsForm and G1Dlg leave it open.
        QCOMPARE(f.form->navBarCollapsed(), folds == "always");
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
        // The refusal text starts with the name in this panel, so "ali" gives "ali HATALI GIRIŞ".
        f.form->setPanelText(StatusPanel::UserName, "ali");
        f.session.StaffKul = 0;
        f.form->action("Setup3")->trigger();
        // The refusal must come before the factory runs; with rank 3 the same action then creates
        // the window.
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
        // Key shortcuts work only in the active window, so the window is activated and awaited
        // before the first key press.
        QApplication::setActiveWindow(f.form.get());
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        QTest::keyClick(f.form.get(), Qt::Key_F2);
        QVERIFY(f.form->child("G1Dlg"));
        // F2 must open the entry window alone; otherwise the F3 check below would pass without F3
        // doing anything.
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
        // Runs for each command, also when the window is already open: two triggers give two
        // preparations but one creation.
        spec.prepare = [&] { ++prepared; };
        f.form->registerChildWindow("C1Dlg", {"Arak1"}, spec);
        f.form->action("Arak1")->trigger();
        f.form->action("Arak1")->trigger();
        QCOMPARE(created, 1);
        QCOMPARE(prepared, 2);
    }

    // Text and picture of a panel are separate labels, so writing one must not disturb the other.
    // The markup passed in asks for its own background, which is why the picture is checked after
    // writing.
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
        // isVisibleTo asks whether the picture would show if the main window did; plain isVisible
        // would be false here, as the window is not shown yet.
        QVERIFY(f.form->panelPicture(StatusPanel::Printer)->isVisibleTo(f.form.get()));
        QVERIFY(f.form->panel(StatusPanel::Printer)->text().contains("Fis"));
        QVERIFY(!f.form->panelPicture(StatusPanel::ScalePort)->isVisibleTo(f.form.get()));
        // The version panel's white text stands on its dark ground, also after it was rewritten.
        const QColor ground =
            f.form->panel(StatusPanel::Version)->parentWidget()->palette().color(QPalette::Window);
        // Lightness runs from 0 to 255, so a value under 100 means a dark ground. The colour
        // belongs to the frame around the label, not to the label itself.
        QVERIFY2(ground.lightness() < 100, qPrintable(ground.name()));
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        const QLabel *version = f.form->panel(StatusPanel::Version);
        // At the window's own size the version text must fit without being cut.
        QVERIFY2(version->width() >= version->sizeHint().width(),
                 qPrintable(QString("%1 < %2").arg(version->width()).arg(version->sizeHint().width())));
    }

    void missingLanguageFile_notificationNamesThePath()
    {
        Fixture f;
        QString message;
        MainWindowHooks hooks;
        // An empty path means that no file was found for the code. The message must then name the
        // place where the file is expected.
        hooks.languageFilePath = [](const QString &) { return QString(); }; // as the lookup does
        hooks.errorToast = [&](const QString &, const QString &text, bool) { message = text; };
        hooks.login = [] { return true; };
        f.create(hooks);
        f.form->Timer1Timer();
        f.form->action("Dil_EN")->trigger();
        QCOMPARE(message, f.home.file("Lng/En.lng2"));
        // The triggered action must not stay checked, and the language setting must still equal
        // that of newly built settings.
        QVERIFY(!f.form->action("Dil_EN")->isChecked());
        QCOMPARE(f.settings.language.DilName, StationSettings().language.DilName);
    }

    // The chosen name has to arrive in three places: the settings, the store hook and the printer
    // panel, whose picture stays the same.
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
        // No event loop runs between close() and the last check, so the null pointer shows that
        // the hosted window was destroyed during close() itself and not by a deferred delete.
        QPointer<QWidget> entry = f.form->openChild("G1Dlg");
        QSignalSpy ending(f.form.get(), &TForm1::programEnding);
        f.form->close();
        QVERIFY(devicesClosed);
        // Exactly one signal is expected, so whatever listens for the end of the program is told
        // once.
        QCOMPARE(ending.count(), 1);
        QVERIFY(!entry);
    }
};

TOVRELT_TEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
