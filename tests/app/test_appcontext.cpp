#include "appcontext.h"
#include "testhome.h"

#include <QApplication>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

// The program as the composition root puts it together, on a fresh data folder, without its
// start timers (the login would wait for a password).
class TestAppContext : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void entryAndExitWindows_closeEachOther()
    {
        TestHome home;
        AppContext context(AppPaths{home.path(), "Tovrelt3", sourceDir()});
        context.start();
        TForm1 *form = context.mainWindow();
        form->Timer1->stop();
        form->Timer2->stop();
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
        QCOMPARE(form->tabs()->count(), 1);

        entry = form->openChild("G1Dlg");
        QTRY_VERIFY(!exit);
        QCOMPARE(form->tabs()->count(), 1);
        QCOMPARE(form->tabs()->currentWidget(), entry.data());
    }
};

TOVRELT_TEST_MAIN(TestAppContext)
#include "test_appcontext.moc"
