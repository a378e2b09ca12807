/*
 * Drives the login dialog over a fresh database and checks what it leaves in the session: the pass
 * flag, the rank and the user name. The dialog is shown with show() and not exec(), so each test
 * keeps control, types or clicks itself and reads result() directly. The cases are a prefilled
 * first login, an ordinary user, three failures in a row and a cancel.
 */
#include "freshdatabase.h"
#include "inifile.h"
#include "passwordhash.h"
#include "tbasdlg.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

struct Fixture
{
    // Must stay the first member: the references and the settings file below are initialised from
    // it, and members are built in order of declaration.
    FreshDatabase base;
    TestHome &home = base.home;
    Database &db = *base.db;
    IniFile ini{home.file("Tovrelt3.ini")};
    Session session;
    std::unique_ptr<LoginService> login;

    Fixture()
    {
        // The one ordinary user. The password is stored as a hash, and the last value, 0, is the
        // rank the login test expects in StaffKul.
        QVERIFY(db.exec("INSERT INTO KulData (Ad, S, P) VALUES (?, ?, ?)",
                        {"veli", PasswordHash::hash("1234"), 0})
                    .ok());
        login = std::make_unique<LoginService>(db, ini, "1");
    }
};

QLineEdit *password(const TBasDlg &dlg)
{
    return dlg.findChild<QLineEdit *>("Password");
}

QPushButton *button2(const TBasDlg &dlg)
{
    return dlg.findChild<QPushButton *>("Button2");
}

} // namespace

class TestLogin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newInstallation_prefillsMasterAndLogsInAsManager()
    {
        Fixture f;
        TBasDlg dlg(*f.login, f.session, true, {});
        dlg.show();
        QCOMPARE(password(dlg)->text(), QString("qolmir"));
        QVERIFY(dlg.windowTitle().endsWith(" [GIRIŞ : qolmir]"));
        // Return in the password box must be enough to log in; the other tests call Button1Click
        // instead.
        QTest::keyClick(password(dlg), Qt::Key_Return);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(f.session.Pass);
        QCOMPARE(f.session.StaffKul, quint8(3));
        QCOMPARE(f.session.LoggedUserName, QString("Master"));
    }

    void user_logsInWithRank()
    {
        Fixture f;
        TBasDlg dlg(*f.login, f.session, false, {});
        dlg.show();
        QVERIFY(password(dlg)->text().isEmpty());
        QTest::keyClicks(password(dlg), "1234");
        dlg.Button1Click();
        QVERIFY(f.session.Pass);
        QCOMPARE(f.session.LoggedUserName, QString("veli"));
        QCOMPARE(f.session.StaffKul, quint8(0));
    }

    void threeWrongPasswords_endTheProgram()
    {
        Fixture f;
        // Starts at 3, because a rank of 0 could not be told apart from one that a failed login
        // had reset.
        f.session.StaffKul = 3;
        bool ended = false;
        TBasDlg dlg(*f.login, f.session, false, [&] { ended = true; });
        dlg.show();
        // The cancel button counts the failures: [1], then [2], with the box emptied each time.
        // The third failure calls the end callback.
        for (int i = 1; i <= 2; ++i) {
            password(dlg)->setText("yanlis");
            dlg.Button1Click();
            QCOMPARE(button2(dlg)->text(), QString("&Vazgeç[%1]").arg(i));
            QVERIFY(password(dlg)->text().isEmpty());
            QVERIFY(!ended);
        }
        password(dlg)->setText("yanlis");
        dlg.Button1Click();
        QVERIFY(ended);
        QVERIFY(!f.session.Pass);
        QCOMPARE(f.session.StaffKul, quint8(3)); // a failed login leaves the rank alone
    }

    void cancel_leavesPassFalse()
    {
        Fixture f;
        // Set to true beforehand, so the check proves that cancelling clears the flag.
        f.session.Pass = true;
        TBasDlg dlg(*f.login, f.session, false, {});
        dlg.show();
        button2(dlg)->click();
        QVERIFY(!f.session.Pass);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
    }
};

TOVRELT_TEST_MAIN(TestLogin)
#include "test_login.moc"
