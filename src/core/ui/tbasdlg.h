#pragma once

#include "loginservice.h"
#include "session.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class TBasDlg;
}

// The login dialog: a password only; the user is whoever has that password. Three wrong
// passwords in one dialog end the program.
class TBasDlg final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TBasDlg)

public:
    // `yeniAc` marks a new installation (the first master password is offered).
    // `endProgram` runs after the third wrong password.
    TBasDlg(const LoginService &login, Session &session, bool yeniAc, std::function<void()> endProgram,
            QWidget *parent = nullptr, const QString &dilName = QStringLiteral("TR"));
    ~TBasDlg() override;

    // Captions from the language table, as the start-up and the change of user set them.
    void setTexts();
    void Button1Click();
    void Button2Click();

Q_SIGNALS:
    // A successful login, after the session holds the user.
    void loggedIn(const QString &userName, quint8 rank);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<Ui::TBasDlg> m_ui;
    const LoginService &m_login;
    Session &m_session;
    bool m_yeniAc;
    std::function<void()> m_endProgram;
    QPoint m_dragOffset;
    int m_loginFailCount = 0; // wrong passwords in this dialog
};
