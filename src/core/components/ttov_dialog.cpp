#include "ttov_dialog.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

TTov_Dialog::TTov_Dialog(QObject *parent) : QObject(parent) {}

void TTov_Dialog::MessageGoster()
{
    DisplayMessage(Captext, MsgText, ShowTime, MsgType, MsgBtn, FontName, FontSize);
}

void TTov_Dialog::DisplayMessage(const QString &captext, const QString &msgText, quint32 showTime,
                                 MsgDlgType msgType, QMessageBox::StandardButtons buttons,
                                 const QString &fontName, int fontSize)
{
    static const QMessageBox::Icon icons[] = {QMessageBox::Warning, QMessageBox::Critical,
                                              QMessageBox::Information, QMessageBox::Question,
                                              QMessageBox::NoIcon};
    auto *box = new QMessageBox(icons[static_cast<int>(msgType)], QString(), msgText, buttons);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The title bar cannot close it: only a button or its own timer does.
    box->setWindowFlags((box->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                        ~Qt::WindowCloseButtonHint);
    box->setWindowTitle(captext.trimmed().isEmpty() ? QGuiApplication::applicationDisplayName() : captext);
    QFont f(fontName);
    f.setPointSize(fontSize > 0 ? fontSize : 8);
    box->setFont(f);
    if (!DesktopCenter)
        box->move(DlgLeft, DlgTop);

    // Each message is ended by its own timer, so a later message is never closed early.
    auto *timer = new QTimer(box);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, box, &QMessageBox::close);
    timer->start(static_cast<int>(showTime));

    m_current = box;
    Q_EMIT messageShown(box);
    if (buttons == QMessageBox::NoButton) {
        // A message box without buttons would get an OK button of its own when shown; this notice
        // has nothing to answer, so the button (held to stop that) and its row stay hidden.
        box->addButton(QMessageBox::Ok)->hide();
        if (auto *row = box->findChild<QDialogButtonBox *>())
            row->hide();
        box->show();
    } else {
        box->exec();
    }
}
