#include "messagedialogs.h"
#include "testhome.h"
#include "toast.h"
#include "ttov_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

class TestDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void toastPath_stopsAboveTaskBar()
    {
        // A 40-pixel task bar at the bottom of a 1920 x 1080 screen.
        const ToastPath path = toastPathFor(QRect(0, 0, 1920, 1080), 1040);
        QCOMPARE(path.start, QRect(1920 - 245, 1060, 245, 120));
        QVERIFY(path.stopTop <= 1080 - 160);
        QVERIFY(path.stopTop > 1080 - 160 - 4);
        QCOMPARE(path.leaveTop, 1060);
    }

    void toastWindow_showsTitleOnlyWhenAsked()
    {
        std::unique_ptr<QWidget> withTitle(
            createToastWindow("izinsiz Bölge", "ali HATALI GIRIŞ", Qt::yellow, true));
        std::unique_ptr<QWidget> without(
            createToastWindow("izinsiz Bölge", "ali HATALI GIRIŞ", Qt::yellow, false));
        QVERIFY(withTitle->findChild<QLabel *>("TitleLabel"));
        QVERIFY(!without->findChild<QLabel *>("TitleLabel"));
        QCOMPARE(without->findChild<QLabel *>("MessageLabel")->text(), QString(" ali HATALI GIRIŞ "));
        QVERIFY(without->testAttribute(Qt::WA_ShowWithoutActivating));
    }

    void showToast_returnsAfterSlidingAway()
    {
        QElapsedTimer t;
        t.start();
        ShowToast("HATA", "x", Qt::red, 0, true);
        QVERIFY(QApplication::topLevelWidgets().size() < 3);
        QVERIFY(t.elapsed() < 5000);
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

    void localizedDialog_enterGivesDefaultCancel()
    {
        QTimer::singleShot(50, [] {
            QWidget *w = QApplication::activeModalWidget();
            QVERIFY(w);
            QTest::keyClick(w, Qt::Key_Return);
        });
        QVERIFY(!ConfirmEvetVazgec("Araç girişi yapılmış üzerine kayıt yapılsın mı ?"));
    }

    void titles_data()
    {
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
        QCOMPARE(messageDialogTitle(MsgDlgType(type), true), tr);
        QCOMPARE(messageDialogTitle(MsgDlgType(type), false), en);
    }

    void timedDialog_modalClosesItselfAfterShowTime()
    {
        TTov_Dialog dlg;
        dlg.ShowTime = 200;
        dlg.MsgBtn = QMessageBox::Ok | QMessageBox::Cancel;
        dlg.Captext = "  ";
        QString caption;
        connect(&dlg, &TTov_Dialog::messageShown, this,
                [&](QMessageBox *box) { caption = box->windowTitle(); });
        QElapsedTimer t;
        t.start();
        dlg.MessageGoster(); // returns only when its own timer closed it
        QVERIFY(t.elapsed() >= 150);
        QCOMPARE(caption, QApplication::applicationDisplayName());
    }

    void timedDialog_eachMessageHasItsOwnTimer()
    {
        TTov_Dialog dlg;
        dlg.ShowTime = 300;
        dlg.MsgBtn = QMessageBox::NoButton;
        dlg.DesktopCenter = false;
        dlg.MsgText = "first";
        dlg.MessageGoster();
        QPointer<QMessageBox> first = dlg.currentDialog();
        QVERIFY(first && first->isVisible());
        QCOMPARE(first->pos(), QPoint(200, 200));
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
