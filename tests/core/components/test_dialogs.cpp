/*
 * Tests the sliding notices, the message boxes, the file choices and the self-closing dialog.
 * Placement and hold time are checked as plain calculations first, then on real windows. Calls
 * that wait for an answer run their own event loop, so a test queues a single-shot timer before
 * the call, and that timer answers, closes or deletes from inside it. Calls that return at once
 * are instead followed by a repeating probe timer or by waiting with a timeout. The order matters:
 * a timer queued after a waiting call would come too late.
 */
#include "gridoutput.h"
#include "messagedialogs.h"
#include "recordingopener.h"
#include "tagopendialog.h"
#include "testhome.h"
#include "toast.h"
#include "ttov_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QListView>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <algorithm>

class TestDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void toastPath_stopsAboveTaskBar()
    {
        // A 40-pixel task bar at the bottom of a 1920 x 1080 screen.
        const ToastPath path = toastPathFor(QRect(0, 0, 1920, 1080), 1040);
        QCOMPARE(path.start, QRect(1920 - 245, 1060, 245, 120));
        // A notice 120 high with its top at 920 ends exactly at 1040, the top of the task bar. The
        // slide moves in steps, so it may overshoot upwards by less than 4 pixels: 917 to 920
        // pass, while 921 would cover the bar.
        QVERIFY(path.stopTop <= 1080 - 160);
        QVERIFY(path.stopTop > 1080 - 160 - 4);
        QCOMPARE(path.leaveTop, 1060);
    }

    // Qt Test calls this first and then runs toastArea once for each row.
    void toastArea_data()
    {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QRect>("expected");
        const QRect screen(0, 0, 1920, 1040);
        QTest::newRow("inside the screen") << QRect(100, 50, 1000, 700) << QRect(100, 50, 1000, 700);
        // The window is cut to its visible part: 1920 - 1500 = 420 wide and 1040 - 600 = 440 high.
        QTest::newRow("partly off the screen") << QRect(1500, 600, 1000, 700) << QRect(1500, 600, 420, 440);
        // 200 x 100 cannot take a notice of 245 x 120, so the whole screen is used instead.
        QTest::newRow("too small to hold it") << QRect(10, 10, 200, 100) << screen;
        QTest::newRow("off the screen") << QRect(3000, 0, 800, 600) << screen;
    }

    void toastArea()
    {
        QFETCH(QRect, window);
        QFETCH(QRect, expected);
        QCOMPARE(toastAreaFor(window, QRect(0, 0, 1920, 1040)), expected);
    }

    void toastHold_data()
    {
        QTest::addColumn<int>("tenths");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("expected");
        // The caller asks for 10 tenths, which is 1000 ms. Reading time is 1500 ms plus 60 ms a
        // character, and " HATA " counts as 4 because its outer spaces are dropped; with "x" that
        // makes 5 characters and 1800 ms, so the longer time wins.
        QTest::newRow("short text keeps the reading time") << 10 << "x" << 1500 + 60 * 5;
        // The eight-second limit holds for the reading time only; 100 tenths asked for by the
        // caller give the full 10000 ms.
        QTest::newRow("a longer wish of the caller stands") << 100 << "x" << 10000;
        // 4 characters of title and 50 of message make 54, so 1500 + 3240 = 4740 ms.
        QTest::newRow("long text reads longer") << 10 << QString(50, 'a') << 1500 + 60 * 54;
        // 504 characters would come to 31740 ms without the limit.
        QTest::newRow("at most eight seconds") << 10 << QString(500, 'a') << 8000;
    }

    void toastHold()
    {
        QFETCH(int, tenths);
        QFETCH(QString, message);
        QFETCH(int, expected);
        QCOMPARE(toastHoldMs(tenths, " HATA ", message), expected);
    }

    // The notices on screen now, by their message.
    static QStringList toastsShown()
    {
        QStringList shown;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == "Toast" && w->isVisible())
                shown << w->findChild<QLabel *>("MessageLabel")->text().trimmed();
        return shown;
    }

    void showToast_returnsAtOnceAndHoldsOverProgramWindow()
    {
        QMainWindow main;
        main.setGeometry(40, 30, 500, 400);
        main.show();
        // The notice is placed over the program window, so that window must be on screen before
        // ShowToast is called.
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QRect seen;
        // Declared after the variable its lambda writes to, so it is destroyed first and cannot
        // fire into a dead reference.
        QTimer probe;
        connect(&probe, &QTimer::timeout, this, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == "Toast" && w->isVisible() && (seen.isNull() || w->y() < seen.y()))
                    seen = w->geometry(); // where it holds: the highest place of its slide
        });
        probe.start(50);
        QElapsedTimer t;
        t.start();
        // 11 characters of title and 22 of message give a hold of 1500 + 33 * 60 = 3480 ms, well
        // inside the 10 second wait below.
        ShowToast("ONEMLI HATA", "Veri tabani yazilamadi", Qt::red, 10, true);
        // The caller goes on at once: nothing of the program runs inside the notice.
        QVERIFY(t.elapsed() < 500);
        QCOMPARE(toastsShown(), QStringList{"Veri tabani yazilamadi"});
        QTRY_VERIFY_WITH_TIMEOUT(toastsShown().isEmpty(), 10000);
        QVERIFY(t.elapsed() >= toastHoldMs(10, "ONEMLI HATA", "Veri tabani yazilamadi"));
        QVERIFY(!seen.isNull());
        // The frame is used rather than the client area, so a notice over the title bar or border
        // still counts as inside. On failure the message prints the place and size that were seen.
        QVERIFY2(
            main.frameGeometry().contains(seen),
            qPrintable(
                QString("%1,%2 %3x%4").arg(seen.x()).arg(seen.y()).arg(seen.width()).arg(seen.height())));
    }

    void showToast_showsOneAfterAnother()
    {
        QStringList seen;
        QTimer probe;
        int mostAtOnce = 0;
        // Two things are gathered on each tick: the messages in the order they first appear, and
        // the largest number of notices visible together.
        connect(&probe, &QTimer::timeout, this, [&] {
            const QStringList now = toastsShown();
            mostAtOnce = std::max(mostAtOnce, int(now.size()));
            for (const QString &m : now)
                if (!seen.contains(m))
                    seen << m;
        });
        probe.start(20);
        // Zero tenths leave the hold to the reading time: "KAYIT" and "birinci" are 12 characters,
        // so 2220 ms.
        ShowToast("KAYIT", "birinci", Qt::green, 0, true);
        ShowToast("HATA", "ikinci", Qt::red, 0, true);
        ShowToast("HATA", "ikinci", Qt::red, 0, true); // the same notice still waiting: shown once
        QTRY_COMPARE_WITH_TIMEOUT(seen, (QStringList{"birinci", "ikinci"}), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(toastsShown().isEmpty(), 10000);
        // Keeps the probe running for a while after the last notice, so that a late one would
        // still be recorded.
        QTest::qWait(300);
        QCOMPARE(seen, (QStringList{"birinci", "ikinci"}));
        QCOMPARE(mostAtOnce, 1);
        // Gone means deleted, not hidden.
        const auto toastWindows = [] {
            const QWidgetList all = QApplication::topLevelWidgets();
            return std::count_if(all.cbegin(), all.cend(),
                                 [](QWidget *w) { return w->objectName() == "Toast"; });
        };
        QTRY_COMPARE(toastWindows(), 0);
    }

    void toastWindow_growsForLongMessage()
    {
        std::unique_ptr<QWidget> shortOne(createToastWindow("HATA", "x", Qt::red, true));
        std::unique_ptr<QWidget> longOne(
            createToastWindow("HATA", QString(40, ' ').replace(" ", "uzun metin "), Qt::red, true));
        QCOMPARE(shortOne->height(), 120);
        QVERIFY(longOne->height() > 120);
        QCOMPARE(longOne->width(), 245);
    }

    void toastWindow_showsTitleOnlyWhenAsked()
    {
        std::unique_ptr<QWidget> withTitle(
            createToastWindow("izinsiz Bölge", "ali HATALI GIRIŞ", Qt::yellow, true));
        std::unique_ptr<QWidget> without(
            createToastWindow("izinsiz Bölge", "ali HATALI GIRIŞ", Qt::yellow, false));
        QVERIFY(withTitle->findChild<QLabel *>("TitleLabel"));
        // Without a title the label must not exist at all; an empty label would fail here.
        QVERIFY(!without->findChild<QLabel *>("TitleLabel"));
        QCOMPARE(without->findChild<QLabel *>("MessageLabel")->text(), QString(" ali HATALI GIRIŞ "));
        // A notice must not take the keyboard focus from the window the user is typing in.
        QVERIFY(without->testAttribute(Qt::WA_ShowWithoutActivating));
    }

    void messageDialogs_parentDeletedWhileOpen_answerCancel()
    {
        auto *parent = new QWidget;
        parent->show();
        // Fires inside the dialog's own event loop, so the parent goes while the call is still
        // waiting. The call must come back with Cancel, never with consent to the deletion.
        QTimer::singleShot(50, parent, [parent] { delete parent; });
        QCOMPARE(ShowLocalizedMessageDialog("Bu kayıt silinecektir. Onaylıyor musunuz ?", MsgDlgType::Warning,
                                            QMessageBox::Ok | QMessageBox::Cancel, {"EVET", "VAZGEÇ"},
                                            QMessageBox::Cancel, true, false, parent),
                 QMessageBox::Cancel);
        auto *other = new QWidget;
        other->show();
        // ShowPlainMessage returns no answer to check. The timer can fire only while events run,
        // so a cleared pointer shows that the call was still waiting when its parent was deleted.
        QPointer<QWidget> gone(other);
        QTimer::singleShot(50, other, [other] { delete other; });
        ShowPlainMessage("Plaka Numarasini Girmelisiniz.", other);
        QVERIFY(gone.isNull());
    }

    void localizedDialog_captionsAndDefault()
    {
        std::unique_ptr<QMessageBox> box(
            buildLocalizedMessageDialog("Bu kayıt silinecektir. Onaylıyor musunuz ?", MsgDlgType::Warning,
                                        QMessageBox::Ok | QMessageBox::Cancel, {"EVET", "VAZGEÇ", "EXTRA"},
                                        QMessageBox::Cancel, true, false));
        QCOMPARE(box->windowTitle(), QString("DİKKAT...!"));
        QCOMPARE(box->button(QMessageBox::Ok)->text(), QString("EVET"));
        QCOMPARE(box->button(QMessageBox::Cancel)->text(), QString("VAZGEÇ"));
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::Cancel));
        QVERIFY(box->windowFlags() & Qt::WindowStaysOnTopHint);
    }

    // Every file choice opens the program's own dialog with its places bar, in the folder, filter
    // and name given; a cancel gives a null name. A grid export asks through the same dialog.
    void fileChoices_useTheDialogWithPlacesBar()
    {
        TestHome home;
        // Holds what the dialog looked like while it was open, since it can no longer be asked
        // once the choice has returned.
        struct Seen
        {
            QString name, folder, filter;
            bool placesBar = false;
        } seen;
        // Must be called just before the choice it answers: the zero timer waits for the dialog's
        // event loop, notes the state and then closes the dialog. An empty text cancels; any other
        // text is selected as the file name and accepted.
        const auto answer = [&seen](const QString &typed) {
            QTimer::singleShot(0, [&seen, typed] {
                auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                QVERIFY(d != nullptr);
                seen.name = d->objectName();
                seen.folder = d->directory().absolutePath();
                seen.filter = d->selectedNameFilter();
                seen.placesBar = !d->findChild<QListView *>(QStringLiteral("sidebar"))->isHidden();
                if (typed.isEmpty()) {
                    d->reject();
                } else {
                    d->selectFile(typed);
                    // QFileDialog::accept is protected, so it is called by name through the
                    // meta-object.
                    QMetaObject::invokeMethod(d, "accept");
                }
            });
        };
        // The file is written first so that the open dialog is given the name of one that exists.
        home.write(QStringLiteral("liste.csv"), "a;b\n");
        answer(QStringLiteral("liste.csv"));
        const QString csv =
            ChooseOpenFile(nullptr, home.path(), QStringLiteral("Excel File ( CSV Format )|*.csv"));
        QCOMPARE(seen.name, QStringLiteral("OpenDialog1"));
        QVERIFY(seen.placesBar);
        QCOMPARE(seen.folder, QDir(home.path()).absolutePath());
        // The part before the bar becomes the description and the part after it goes into
        // brackets, the form Qt expects of a name filter.
        QCOMPARE(seen.filter, QStringLiteral("Excel File ( CSV Format ) (*.csv)"));
        QCOMPARE(QFileInfo(csv).fileName(), QStringLiteral("liste.csv"));

        answer(QString());
        QVERIFY(ChooseSaveFile(nullptr, home.path(), QStringLiteral("Text ( TXT Format )|*.txt"),
                               QStringLiteral("log.txt"))
                    .isNull());
        QCOMPARE(seen.name, QStringLiteral("SaveDialog1"));
        QVERIFY(seen.placesBar);

        QTableView grid;
        GridExport e;
        e.format = GridFileFormat::Html;
        e.folder = home.path();
        answer(QString());
        RecordingOpener opener;
        // Cancelling the dialog must make the export return an empty result.
        QVERIFY(e.run(nullptr, &grid, DefaultGridOutput(), opener, {}).isEmpty());
        QCOMPARE(seen.name, QStringLiteral("SaveDialog1"));
        QVERIFY(seen.placesBar);
        QCOMPARE(seen.filter, QStringLiteral("internet ( html Format ) (*.html)"));
    }

    void localizedDialog_enterGivesDefaultCancel()
    {
        QTimer::singleShot(50, [] {
            QWidget *w = QApplication::activeModalWidget();
            QVERIFY(w);
            // Return goes to the dialog and not to a button, so it presses the default one. That
            // must be Cancel, which ConfirmEvetVazgec reports as false.
            QTest::keyClick(w, Qt::Key_Return);
        });
        QVERIFY(!ConfirmEvetVazgec("Araç girişi yapılmış üzerine kayıt yapılsın mı ?"));
    }

    void titles_data()
    {
        // The enum travels as an int, which Qt Test can store without a declared metatype;
        // titles() casts it back.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("tr");
        QTest::addColumn<QString>("en");
        QTest::newRow("warning") << int(MsgDlgType::Warning) << "DİKKAT...!"
                                 << "ATTENTION...!";
        QTest::newRow("error") << int(MsgDlgType::Error) << "ÖNEMLI UYARI...!"
                               << "IMPORTANT WARNING...!";
        QTest::newRow("info") << int(MsgDlgType::Information) << "BILGILENDIRME...!"
                              << "INFORMATION...!";
        QTest::newRow("confirm") << int(MsgDlgType::Confirmation) << "AYAR...!"
                                 << "SETTING...!";
        QTest::newRow("custom") << int(MsgDlgType::Custom) << "SEÇİM SIZE AIT...!"
                                << "THE CHOICE BELONGS TO YOU...!";
    }
    void titles()
    {
        QFETCH(int, type);
        QFETCH(QString, tr);
        QFETCH(QString, en);
        // The flag selects the language: true for Turkish, false for English.
        QCOMPARE(messageDialogTitle(MsgDlgType(type), true), tr);
        QCOMPARE(messageDialogTitle(MsgDlgType(type), false), en);
    }

    void timedDialog_modalClosesItselfAfterShowTime()
    {
        TTov_Dialog dlg;
        dlg.ShowTime = 200;
        dlg.MsgBtn = QMessageBox::Ok | QMessageBox::Cancel;
        // A caption of nothing but spaces counts as none, so the application's display name is
        // expected instead.
        dlg.Captext = "  ";
        QString caption;
        // The title is read from the signal, while the box is open, because MessageGoster returns
        // only after it has closed.
        connect(&dlg, &TTov_Dialog::messageShown, this,
                [&](QMessageBox *box) { caption = box->windowTitle(); });
        QElapsedTimer t;
        t.start();
        dlg.MessageGoster(); // returns only when its own timer closed it
        // The limit lies 50 ms below ShowTime to leave room for timer tolerance.
        QVERIFY(t.elapsed() >= 150);
        QCOMPARE(caption, QApplication::applicationDisplayName());
    }

    void timedDialog_eachMessageHasItsOwnTimer()
    {
        TTov_Dialog dlg;
        dlg.ShowTime = 300;
        // Without buttons MessageGoster returns at once and leaves the box on screen, unlike the
        // modal case above.
        dlg.MsgBtn = QMessageBox::NoButton;
        dlg.DesktopCenter = false;
        dlg.MsgText = "first";
        dlg.MessageGoster();
        // A QPointer turns null if the closed box is deleted, so the checks below accept either a
        // hidden or a deleted box.
        QPointer<QMessageBox> first = dlg.currentDialog();
        QVERIFY(first && first->isVisible());
        // With DesktopCenter off the box goes to this fixed place.
        QCOMPARE(first->pos(), QPoint(200, 200));
        // A notice without buttons has nothing to press: no OK button of the message box's own.
        for (const QAbstractButton *button : first->findChildren<QAbstractButton *>())
            QVERIFY2(!button->isVisible(), qPrintable(button->text()));
        // The first box is due to close at about 300 ms and the second, shown at 150 ms, at about
        // 450 ms. When the first goes, the second should still have about half its time left.
        QTest::qWait(150);
        dlg.MsgText = "second";
        dlg.MessageGoster();
        QPointer<QMessageBox> second = dlg.currentDialog();
        QTRY_VERIFY_WITH_TIMEOUT(!first || !first->isVisible(), 2000);
        QVERIFY(second && second->isVisible()); // not closed by the first one's timer
        QTRY_VERIFY_WITH_TIMEOUT(!second || !second->isVisible(), 2000);
    }
};

TOVRELT_TEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
