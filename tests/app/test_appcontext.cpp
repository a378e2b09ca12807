#include "appcontext.h"
#include "buttonpicture.h"
#include "testhome.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

namespace {

// The main window's timers and tab area, reached by their object names.
QTimer *timer(const TForm1 *form, const char *name)
{
    return form->findChild<QTimer *>(name);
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
        context.start();
        TForm1 *form = context.mainWindow();
        timer(form, "Timer1")->stop();
        timer(form, "Timer2")->stop();
        QVERIFY(form->windowState() & Qt::WindowMaximized);
        form->Timer2Timer(); // language, then the port step
        QCOMPARE(form->panelImage(StatusPanel::ScalePortState), 33);
        QVERIFY(!form->panelPicture(StatusPanel::ScalePortState)->pixmap().isNull());
    }

    void languageSwitch_qtDialogsFollow()
    {
        TestHome home;
        AppContext context(AppPaths{home.path(), "Tovrelt3", sourceDir()});
        context.start();
        TForm1 *form = context.mainWindow();
        timer(form, "Timer1")->stop();
        timer(form, "Timer2")->stop();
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
        context.start();
        TForm1 *form = context.mainWindow();
        timer(form, "Timer1")->stop();
        timer(form, "Timer2")->stop();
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
        context.start();
        TForm1 *form = context.mainWindow();
        timer(form, "Timer1")->stop();
        timer(form, "Timer2")->stop();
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
        context.start();
        TForm1 *form = context.mainWindow();
        timer(form, "Timer1")->stop();
        timer(form, "Timer2")->stop();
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
        QCOMPARE(tabs(form)->currentWidget(), entry.data());
    }
};

TOVRELT_TEST_MAIN(TestAppContext)
#include "test_appcontext.moc"
