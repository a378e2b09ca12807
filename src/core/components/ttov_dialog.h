#pragma once

#include "messagedialogs.h"

#include <QObject>
#include <QPointer>

class QMessageBox;

// Informational texts about the component; nothing reads them.
struct TTovrel
{
    QString Firma;
    QString Email;
    QString Telefon;
    QString Component;
    QString http;
};

// A message dialog that closes itself after `ShowTime` milliseconds, modal (with buttons) or not.
// Callers set the properties and call MessageGoster; properties keep the last caller's values.
class TTov_Dialog final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TTov_Dialog)

public:
    explicit TTov_Dialog(QObject *parent = nullptr);

    TTovrel About;
    quint32 ShowTime = 1000;
    QString MsgText;
    QString Captext;
    quint8 FontSize = 8;
    MsgDlgType MsgType = MsgDlgType::Information;
    QMessageBox::StandardButtons MsgBtn = QMessageBox::NoButton;
    QString FontName = QStringLiteral("Arial");
    int DlgLeft = 200;
    int DlgTop = 200;
    bool DesktopCenter = true;

    // Shows a message from the properties; returns at once without buttons, else when it closed.
    void MessageGoster();
    // The same with the texts, time, type, buttons and font given here.
    void DisplayMessage(const QString &captext, const QString &msgText, quint32 showTime, MsgDlgType msgType,
                        QMessageBox::StandardButtons buttons, const QString &fontName, int fontSize);

    // The dialog of the message shown last (null once it has closed).
    QMessageBox *currentDialog() const { return m_current; }

Q_SIGNALS:
    void messageShown(QMessageBox *dialog);

private:
    QPointer<QMessageBox> m_current;
};
