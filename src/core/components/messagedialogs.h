#pragma once

#include <QMessageBox>
#include <QStringList>

class QWidget;

// The kinds of message the program's dialogs know; each has its icon and its title.
enum class MsgDlgType
{
    Warning,
    Error,
    Information,
    Confirmation,
    Custom
};

// The dialog title of a message type, in Turkish or English.
QString messageDialogTitle(MsgDlgType type, bool turkishTitles);

// Builds (does not show) the stay-on-top confirmation dialog: buttons in the platform's fixed
// order get the captions in turn; the button of `defaultResult` is the default one.
QMessageBox *buildLocalizedMessageDialog(const QString &message, MsgDlgType type,
                                         QMessageBox::StandardButtons buttons, const QStringList &captions,
                                         QMessageBox::StandardButton defaultResult, bool turkishTitles,
                                         bool centred, QWidget *parent = nullptr);

// Shows the dialog modally and returns the button pressed (Escape gives Cancel).
QMessageBox::StandardButton
ShowLocalizedMessageDialog(const QString &message, MsgDlgType type, QMessageBox::StandardButtons buttons,
                           const QStringList &captions, QMessageBox::StandardButton defaultResult,
                           bool turkishTitles, bool centred, QWidget *parent = nullptr);

// The program's usual yes/no question: a warning with "EVET" and "VAZGEÇ", Cancel by default.
bool ConfirmEvetVazgec(const QString &message, QWidget *parent = nullptr);

// Plain message box with the application's title, for the messages that are shown as they stand.
void ShowPlainMessage(const QString &message, QWidget *parent = nullptr);
