#include "tbasdlg.h"

#include "buttonpicture.h"
#include "waits.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

TBasDlg::TBasDlg(const LoginService &login, Session &session, bool yeniAc, std::function<void()> endProgram,
                 QWidget *parent, const QString &dilName)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_login(login), m_session(session), m_yeniAc(yeniAc), m_endProgram(std::move(endProgram))
{
    setObjectName(QStringLiteral("BasDlg"));
    setWindowTitle(QStringLiteral("Giris izni"));
    setModal(true);
    setFixedSize(324, 362);
    m_session.LoggedUserName.clear();

    img1 = new QLabel(this);
    img1->setObjectName(QStringLiteral("img1"));
    img1->setPixmap(ButtonPicture::named(QStringLiteral("imgOk")).icon().pixmap(96, 96));
    img1->setAlignment(Qt::AlignCenter);
    img1->installEventFilter(this);
    Label1 = new QLabel(QStringLiteral("GIRIŞ ŞİFRENİZİ GİRİNİZ..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label2 = new QLabel(QStringLiteral("ŞİFRE :"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Password = new QLineEdit(this);
    Password->setObjectName(QStringLiteral("Password"));
    Password->setMaxLength(10);
    Password->setEchoMode(QLineEdit::Password);
    Password->setAlignment(Qt::AlignCenter);
    Button1 = new QPushButton(QStringLiteral("TAMAM"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    Button2 = new QPushButton(QStringLiteral("&VAZGEÇ"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setAutoDefault(false);

    auto *grid = new QGridLayout(this);
    grid->addWidget(img1, 0, 0, 1, 2);
    grid->addWidget(Label1, 1, 0, 1, 2);
    grid->addWidget(Label2, 2, 0);
    grid->addWidget(Password, 2, 1);
    grid->addWidget(Button1, 3, 0);
    grid->addWidget(Button2, 3, 1);

    connect(Button1, &QPushButton::clicked, this, &TBasDlg::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TBasDlg::Button2Click);
    connect(Password, &QLineEdit::returnPressed, this, [this] {
        if (!Password->text().isEmpty())
            Button1Click();
    });
    SetButtonHint(ButtonPicture::named(QStringLiteral("imgVaz")), Button2, QStringLiteral("k"), false,
                  dilName);
    SetButtonHint(ButtonPicture::named(QStringLiteral("imgOk")), Button1, QStringLiteral("RUN"), false,
                  dilName);
    if (QScreen *screen = QApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TBasDlg::setTexts()
{
    const Session &s = m_session;
    setWindowTitle(s.dil({53, 147}));
    Label1->setText(s.dil({53, 103, 146}));
    Button1->setText(s.dil(33));
    Label2->setText(QStringLiteral("   ") + s.dil(103) + QStringLiteral("  "));
    Button2->setText(s.dil(34));
}

void TBasDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_yeniAc) {
        setWindowTitle(windowTitle() + QStringLiteral(" [GIRIŞ : qolmir]"));
        Password->setText(QStringLiteral("qolmir"));
    }
    Password->setFocus();
}

void TBasDlg::Button1Click()
{
    m_session.Pass = false;
    if (Password->text().isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const LoginResult r = m_login.check(Password->text());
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
        Button2->setText(QStringLiteral("&Vazgeç[%1]").arg(LoginFailCount + 1));
        Password->clear();
        ++LoginFailCount;
        if (LoginFailCount >= 3) {
            reject();
            if (m_endProgram)
                m_endProgram();
            return;
        }
        Password->setFocus();
        return;
    }
    m_session.LoggedUserName = r.userName;
    m_session.StaffKul = r.rank;
    m_session.Pass = true;
    Q_EMIT loggedIn(r.userName, r.rank);
    accept();
}

void TBasDlg::Button2Click()
{
    m_session.Pass = false;
    reject();
}

bool TBasDlg::eventFilter(QObject *watched, QEvent *event)
{
    // The picture is the dialog's handle: pressing on it moves the window.
    if (watched == img1) {
        if (event->type() == QEvent::MouseButtonPress) {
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
