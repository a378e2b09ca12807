#include "appcontext.h"
#include "buttonpicture.h"
#include "previewtexts.h"
#include "rfidlink.h"
#include "testhome.h"
#include "texthelpers.h"
#include "tformayar.h"
#include "ui_tformayar.h"

#include <QTcpServer>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

// The main window's timers and tab area, reached by their object names.
QTimer *timer(const TForm1 *form, const char *name)
{
    return form->findChild<QTimer *>(name);
}

// Starts the program and stops the main window's start timers; the window.
TForm1 *started(AppContext &context)
{
    context.start();
    TForm1 *form = context.mainWindow();
    timer(form, "Timer1")->stop();
    timer(form, "Timer2")->stop();
    return form;
}

QTabWidget *tabs(const TForm1 *form)
{
    return form->findChild<QTabWidget *>("AdvOfficeMDITabSet1");
}

} // namespace

// The program as the composition root puts it together, on a fresh data folder, without its
// start timers (the login would wait for a password).
class TestAppContext : public QObject
{
    Q_OBJECT

    static QString yesText()
    {
        QMessageBox box(QMessageBox::Question, "x", "x", QMessageBox::Yes | QMessageBox::No);
        return box.button(QMessageBox::Yes)->text();
    }

private Q_SLOTS:
    void start_mainWindowMaximisedAndPortPicture()
    {
        TestHome home;
        AppContext context(AppPaths{home.path(), "Tovrelt3", sourceDir()});
        TForm1 *form = started(context);
        QVERIFY(form->windowState() & Qt::WindowMaximized);
        form->Timer2Timer(); // language, then the port step
        QCOMPARE(form->panelImage(StatusPanel::ScalePortState), 33);
        QVERIFY(!form->panelPicture(StatusPanel::ScalePortState)->pixmap().isNull());
    }

    // A fresh station has no settings file: the first start writes the language it speaks, so the
    // report preview (which reads the file) shows its texts, not the English ones.
    void firstStart_writesTheLanguageKey()
    {
        TestHome home;
        AppContext context(AppPaths{home.path(), "Tovrelt3", sourceDir()});
        TForm1 *form = started(context);
        form->Timer2Timer();
        QVERIFY2(home.read("Tovrelt3.ini").contains("Dil=TR"), home.read("Tovrelt3.ini").constData());
        QCOMPARE(PreviewTexts::fromSettingsFile(home.file("Tovrelt3.ini")).text(PreviewText::ThumbnailsTab),
                 QString("Küçük Resimler"));
    }

    void languageSwitch_qtDialogsFollow()
    {
        TestHome home;
        AppContext context(AppPaths{home.path(), "Tovrelt3", sourceDir()});
        TForm1 *form = started(context);
        form->Dil_iniYaz("EN");
        form->Timer2Timer();
        QCOMPARE(yesText(), QString("&Yes"));
        form->Dil_iniYaz("TR");
        form->Timer2Timer();
        QCOMPARE(yesText(), QString("&Evet"));
        form->Dil_iniYaz("EN");
        form->Timer2Timer();
        QCOMPARE(yesText(), QString("&Yes"));
    }

    void changeUser_loginHintsInTheLanguage()
    {
        TestHome home;
        home.write("Tovrelt3.ini", "[Prog]\nDil=RU\n");
        AppContext context(AppPaths{home.path(), "Tovrelt3", sourceDir()});
        TForm1 *form = started(context);
        QString hint;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            hint = ButtonHintTitle(dialog->findChild<QPushButton *>("Button1"));
            dialog->reject();
        });
        form->action("KullancnDetr1")->trigger();
        QCOMPARE(hint, QString("СТАРТ"));
    }

    void entryCommand_freesPortSetupAlsoWhenShownAgain()
    {
        TestHome home;
        AppContext context(AppPaths{home.path(), "Tovrelt3", sourceDir()});
        TForm1 *form = started(context);
        form->registerChildWindow("FormPort", {}, {[] { return new QWidget; }, false, false, {}});

        QPointer<QWidget> entry = form->openChild("G1Dlg");
        QPointer<QWidget> port = form->openChild("FormPort");
        context.session().TartiSetup = true;
        form->action("AraGiri1")->trigger(); // the entry window exists already
        QTRY_VERIFY(!port);
        QVERIFY(!context.session().TartiSetup);
        QCOMPARE(form->child("G1Dlg"), entry.data());
    }

    void entryAndExitWindows_closeEachOther()
    {
        TestHome home;
        AppContext context(AppPaths{home.path(), "Tovrelt3", sourceDir()});
        TForm1 *form = started(context);
        context.session().StaffKul = 3;

        QPointer<QWidget> entry = form->openChild("G1Dlg");
        QVERIFY(entry);
        QVERIFY(context.session().EntryDialogOpen);
        QVERIFY(!context.session().C1Bool);

        QPointer<QWidget> exit = form->openChild("C1Dlg");
        QVERIFY(exit);
        QVERIFY(context.session().C1Bool);
        QTRY_VERIFY(!entry);
        QVERIFY(!context.session().EntryDialogOpen);
        QCOMPARE(tabs(form)->count(), 1);

        entry = form->openChild("G1Dlg");
        QTRY_VERIFY(!exit);
        QCOMPARE(tabs(form)->count(), 1);
        QCOMPARE(form->currentChild(), entry.data());
    }

    // An entry saved, then F3 pressed at once while the program's green saved notice shows: the
    // program lives, the exit window takes over, the entry is stored once.
    void entrySaved_thenExitCommandAtOnce()
    {
        TestHome home;
        AppContext context(AppPaths{home.path(), "Tovrelt3", sourceDir()});
        TForm1 *form = started(context);
        context.session().StaffKul = 3;
        QPointer<QWidget> entry = form->openChild("G1Dlg");
        QVERIFY(entry);
        auto *plate = entry->findChild<QComboBox *>("ComboBox_Plaka");
        plate->setEditText("06 KPT 17");

        // Nothing weighed: the zero-weight question, answered "keep", then the saved notice.
        auto *answer = new QTimer(form);
        connect(answer, &QTimer::timeout, answer, [answer] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                answer->stop();
                box->button(QMessageBox::No)->click();
            }
        });
        answer->start(10);
        // F3 comes after the answer, while the notice shows (or after the save, once it no longer
        // holds the program up).
        QTimer::singleShot(60, form, [form] { form->action("Arak1")->trigger(); });
        QTest::mouseClick(entry->findChild<QPushButton *>("AdvGlowButton1"), Qt::LeftButton);
        QTRY_VERIFY(!entry);
        QTRY_VERIFY(form->child("C1Dlg"));

        QSqlQuery rows = context.database().query();
        QVERIFY(context.database().select(rows, "SELECT Plaka FROM G1IndexData"));
        QVERIFY(rows.next());
        QCOMPARE(rows.value(0).toString(), QStringLiteral("06 KPT 17"));
        QVERIFY(!rows.next());
    }

    // The port window: manager only, no tab, at most one; the weighing commands free it. Closing it
    // runs PortBak, which starts the network RFID reader when the settings ask for one.
    void portWindow_managerOnly_closingStartsRfid()
    {
        TestHome home;
        QTcpServer probe; // a free port for the reader's server
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        home.write("Tovrelt3.ini",
                   "[Kontrol]\nRFID_Var=1\nRFID_NetVar=1\nKamera_IpPort=" + QByteArray::number(port) + "\n");
        AppContext context(AppPaths{home.path(), "Tovrelt3", sourceDir()});
        TForm1 *form = started(context);

        context.session().StaffKul = 0;
        QVERIFY(!form->openChild("FormPort"));
        context.session().StaffKul = 3;
        QVERIFY(form->action("Setup3")->isEnabled());
        QPointer<QWidget> window = form->openChild("FormPort");
        QVERIFY(window);
        QCOMPARE(form->openChild("FormPort"), window.data());
        QCOMPARE(tabs(form)->indexOf(window), -1);
        QVERIFY(context.session().TartiSetup);

        QVERIFY(!context.rfid().server().isListening());
        window->close();
        QTRY_VERIFY(!window);
        QVERIFY(!context.session().TartiSetup);
        QVERIFY(context.rfid().server().isListening());
        QCOMPARE(context.rfid().server().serverPort(), port);
        QVERIFY(form->panelText(StatusPanel::Copies).contains("RFID Connection"));

        window = form->openChild("FormPort");
        QVERIFY(window);
        form->openChild("G1Dlg");
        QTRY_VERIFY(!window);
    }

    // General settings: managers only; after the window closes the camera menu and the device
    // panel show the device saved, with nothing left of the one before.
    void generalSettings_managerOnly_devicePanelsFollow()
    {
        TestHome home;
        AppContext context(AppPaths{home.path(), "Tovrelt3", sourceDir()});
        context.start();
        TForm1 *form = context.mainWindow();
        timer(form, "Timer1")->stop();
        timer(form, "Timer2")->stop();
        form->Timer2Timer();
        const Session &s = context.session();
        QString title;
        // Runs `change` in the settings window that the command opens, saves and closes it.
        const auto inWindow = [&](const std::function<void(TFormAyar &)> &change) {
            title.clear();
            QTimer::singleShot(0, [&] {
                QWidget *modal = QApplication::activeModalWidget();
                if (auto *window = qobject_cast<TFormAyar *>(modal)) {
                    title = window->windowTitle();
                    change(*window);
                    QVERIFY(window->SaveGeneralSettings());
                    window->ui().AdvGlowButton1->click();
                } else if (modal) {
                    modal->close();
                }
            });
        };

        context.session().StaffKul = 0;
        inWindow([](TFormAyar &) {});
        form->action("WindowsAyar1")->trigger();
        QCoreApplication::processEvents();
        QVERIFY(title.isEmpty());

        context.session().StaffKul = 3;
        inWindow([](TFormAyar &w) {
            w.ui().RadioButton_Oto->setChecked(true);
            w.ui().RadioButton_R3->setChecked(true);
        });
        form->navButton("AdvGlowButton10")->click();
        QCOMPARE(title, RemoveAmpersand(form->navButton("AdvGlowButton10")->text()));
        QCOMPARE(form->panelText(11), QString("RFID : Com3"));
        QVERIFY(form->findChild<QMenu *>("Kamera1")->menuAction()->isVisible());
        QCOMPARE(form->action("IPKameraGster1")->text(), QString("RFID Tag"));

        inWindow([](TFormAyar &w) { w.ui().RadioButton_Cam->setChecked(true); });
        form->action("WindowsAyar1")->trigger();
        QCOMPARE(form->panelText(11), s.dil({191, 23}));
        QCOMPARE(form->findChild<QMenu *>("Kamera1")->title().remove('&'), s.dil({191, 23}));
        QCOMPARE(form->action("IPKameraGster1")->text().remove('&'), s.dil({23, 75}));

        inWindow([](TFormAyar &w) { w.ui().RadioButton_Hic->setChecked(true); });
        form->action("WindowsAyar1")->trigger();
        QCOMPARE(form->panelText(11), s.dil({23, 52}));
        QVERIFY(!form->findChild<QMenu *>("Kamera1")->menuAction()->isVisible());
    }

    void updateCommand_offlineSaysSo()
    {
        TestHome home;
        AppContext context(AppPaths{home.path(), "Tovrelt3", sourceDir()});
        context.isOnline = [] { return false; };
        context.start();
        TForm1 *form = context.mainWindow();
        timer(form, "Timer1")->stop();
        timer(form, "Timer2")->stop();
        TTov_Dialog *dialog = context.anaEkran()->Tov_Dialog1;
        QSignalSpy shown(dialog, &TTov_Dialog::messageShown);
        form->action("Update3")->trigger();
        QCOMPARE(shown.count(), 1);
        QVERIFY(dialog->currentDialog());
        QCOMPARE(dialog->currentDialog()->windowTitle(), QString("BAGLANTI YOK"));
        QVERIFY(dialog->currentDialog()->text().startsWith("INTERNET BAGLANTISI YOK"));
        QVERIFY(!dialog->DesktopCenter);
        QVERIFY(!QFile::exists(home.file("Tovrelt3.tov"))); // nothing was fetched
    }

    void pictureOfTheDay_atStart_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<bool>("shown");
        QTest::newRow("on, picture of the day") << true << true << true;
        QTest::newRow("on, no picture yet") << true << false << false;
        QTest::newRow("off") << false << true << false;
    }

    // Offline, the picture kept from an earlier day shows in place of the logo.
    void pictureOfTheDay_atStart()
    {
        QFETCH(bool, on);
        QFETCH(bool, picture);
        QFETCH(bool, shown);
        TestHome home;
        home.write("Tovrelt3.ini", on ? "[Kontrol]\nArkaResim=1\n" : "[Kontrol]\nArkaResim=0\n");
        if (picture) {
            QVERIFY(QDir().mkpath(home.file("Temp")));
            QImage day(64, 48, QImage::Format_RGB32);
            day.fill(Qt::darkCyan);
            QVERIFY(day.save(home.file("Temp/x.jpg"), "JPG"));
        }
        AppContext context(AppPaths{home.path(), "Tovrelt3", sourceDir()});
        context.isOnline = [] { return false; };
        context.start();
        TForm1 *form = context.mainWindow();
        timer(form, "Timer1")->stop();
        timer(form, "Timer2")->stop();
        auto *image = form->findChild<QLabel *>("Image1");
        QVERIFY(image);
        QCOMPARE(!image->pixmap().isNull(), shown);
    }
};

TOVRELT_TEST_MAIN(TestAppContext)
#include "test_appcontext.moc"
