/*
 * Takes a password, has the login service check it and lets the kind of result decide whether the
 * dialog stays open, is rejected or is accepted. On success the user and rank go into the session,
 * which callers read afterwards. The login service and the session are held by reference, so both
 * must outlive the dialog.
 */
#include "tbasdlg.h"
#include "ui_tbasdlg.h"

#include "buttonpicture.h"
#include "waits.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

TBasDlg::TBasDlg(const LoginService &login, Session &session, bool yeniAc, std::function<void()> endProgram,
                 QWidget *parent, const QString &dilName)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_ui(std::make_unique<Ui::TBasDlg>()), m_login(login), m_session(session), m_yeniAc(yeniAc),
      m_endProgram(std::move(endProgram))
{
    m_ui->setupUi(this);
    setFixedSize(size());
    // The name goes as soon as the dialog is built, so a cancelled login leaves it empty.
    m_session.LoggedUserName.clear();
    m_ui->img1->setPixmap(ButtonPicture::named(QStringLiteral("imgOk")).icon().pixmap(96, 96));
    m_ui->img1->installEventFilter(this);

    connect(m_ui->Button1, &QPushButton::clicked, this, &TBasDlg::Button1Click);
    connect(m_ui->Button2, &QPushButton::clicked, this, &TBasDlg::Button2Click);
    connect(m_ui->Password, &QLineEdit::returnPressed, this, [this] {
        if (!m_ui->Password->text().isEmpty())
            Button1Click();
    });
    SetButtonHint(ButtonPicture::named(QStringLiteral("imgVaz")), m_ui->Button2, QStringLiteral("k"), false,
                  dilName);
    SetButtonHint(ButtonPicture::named(QStringLiteral("imgOk")), m_ui->Button1, QStringLiteral("RUN"), false,
                  dilName);
    // Needs the final size set above. On a 1920 by 1080 screen at the origin, a 400 by 200 dialog
    // goes to 959 - 199 = 760 and 539 - 99 = 440.
    if (QScreen *screen = QApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

TBasDlg::~TBasDlg()
{
    // The form goes before the base class destroys the picture: no event may reach the filter then.
    m_ui->img1->removeEventFilter(this);
}

// Replaces the whole title, so call it before the dialog is shown: showEvent may append to the
// title.
void TBasDlg::setTexts()
{
    const Session &s = m_session;
    setWindowTitle(s.dil({53, 147}));
    m_ui->Label1->setText(s.dil({53, 103, 146}));
    m_ui->Button1->setText(s.dil(33));
    m_ui->Label2->setText(QStringLiteral("   ") + s.dil(103) + QStringLiteral("  "));
    m_ui->Button2->setText(s.dil(34));
}

void TBasDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_yeniAc) {
        setWindowTitle(windowTitle() + QStringLiteral(" [GIRIŞ : qolmir]"));
        m_ui->Password->setText(QStringLiteral("qolmir"));
    }
    m_ui->Password->setFocus();
}

void TBasDlg::Button1Click()
{
    // Cleared before the first return, so an attempt that does not succeed leaves it false.
    m_session.Pass = false;
    if (m_ui->Password->text().isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const LoginResult r = m_login.check(m_ui->Password->text());
    QApplication::restoreOverrideCursor();
    switch (r.kind) {
    case LoginResult::Kind::Empty:
    case LoginResult::Kind::QueryFailed:
        return; // logged by the query; the dialog stays open for another try
    case LoginResult::Kind::Master:
        setWindowTitle(QString(10, QLatin1Char(' ')) +
                       (r.masterIndex == 1 ? QStringLiteral("Master") : QStringLiteral("Servis")));
        break;
    case LoginResult::Kind::User:
        setWindowTitle(QStringLiteral("Kullanici Adi :") + r.userName);
        WaitProcessingMessages(500);
        break;
    case LoginResult::Kind::NoMatch:
        // The caption counts the failure before the counter does: the first shows [1], the second
        // [2], and the third closes the dialog. A failed query does not count.
        m_ui->Button2->setText(QStringLiteral("&Vazgeç[%1]").arg(m_loginFailCount + 1));
        m_ui->Password->clear();
        ++m_loginFailCount;
        if (m_loginFailCount >= 3) {
            reject();
            if (m_endProgram)
                m_endProgram();
            return;
        }
        m_ui->Password->setFocus();
        return;
    }
    // The session is filled before the signal and before accept(), so listeners and the caller
    // find the new user in place.
    m_session.LoggedUserName = r.userName;
    m_session.StaffKul = r.rank;
    m_session.Pass = true;
    Q_EMIT loggedIn(r.userName, r.rank);
    accept();
}

void TBasDlg::Button2Click()
{
    // The session outlives the dialog, and Pass may still be true from an earlier one.
    m_session.Pass = false;
    reject();
}

bool TBasDlg::eventFilter(QObject *watched, QEvent *event)
{
    // The picture is the dialog's handle: pressing on it moves the window.
    if (watched == m_ui->img1) {
        if (event->type() == QEvent::MouseButtonPress) {
            // The offset is taken from the frame's corner because move() places the frame. With
            // the frame at (100, 100), a press at (130, 120) stores (30, 20); dragging to (200,
            // 150) moves it to (170, 130).
            m_dragOffset =
                static_cast<QMouseEvent *>(event)->globalPosition().toPoint() - frameGeometry().topLeft();
            return true;
        }
        if (event->type() == QEvent::MouseMove) {
            move(static_cast<QMouseEvent *>(event)->globalPosition().toPoint() - m_dragOffset);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
