/*
 * Builds modal message boxes with the caller's own button captions and turns the way they close
 * into a standard button. The builder sets icon, title, buttons, default and position; the show
 * function runs the box, reads the answer and then deletes it. The yes/no question is a fixed call
 * of that function, while the plain message makes its own box. Both functions that run a box hold
 * it through a QPointer, because its parent may be destroyed during exec().
 */
#include "messagedialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace {

QMessageBox::Icon iconFor(MsgDlgType type)
{
    switch (type) {
    case MsgDlgType::Warning:
        return QMessageBox::Warning;
    case MsgDlgType::Error:
        return QMessageBox::Critical;
    case MsgDlgType::Information:
        return QMessageBox::Information;
    case MsgDlgType::Confirmation:
        return QMessageBox::Question;
    case MsgDlgType::Custom:
        break;
    }
    return QMessageBox::NoIcon;
}

// The order in which the buttons of a set are laid out and receive their captions.
// (Qt has no plain "All" button; the rest keep their places.)
constexpr QMessageBox::StandardButton kButtonOrder[] = {
    QMessageBox::Yes,      QMessageBox::No,    QMessageBox::Ok,     QMessageBox::Cancel,
    QMessageBox::Abort,    QMessageBox::Retry, QMessageBox::Ignore, QMessageBox::NoToAll,
    QMessageBox::YesToAll, QMessageBox::Help,  QMessageBox::Close};

} // namespace

// Custom, like a value outside the enum, falls through to the last title.
QString messageDialogTitle(MsgDlgType type, bool turkishTitles)
{
    switch (type) {
    case MsgDlgType::Warning:
        return turkishTitles ? QStringLiteral("DİKKAT...!") : QStringLiteral("ATTENTION...!");
    case MsgDlgType::Error:
        return turkishTitles ? QStringLiteral("ÖNEMLI UYARI...!") : QStringLiteral("IMPORTANT WARNING...!");
    case MsgDlgType::Information:
        return turkishTitles ? QStringLiteral("BILGILENDIRME...!") : QStringLiteral("INFORMATION...!");
    case MsgDlgType::Confirmation:
        return turkishTitles ? QStringLiteral("AYAR...!") : QStringLiteral("SETTING...!");
    case MsgDlgType::Custom:
        break;
    }
    return turkishTitles ? QStringLiteral("SEÇİM SIZE AIT...!")
                         : QStringLiteral("THE CHOICE BELONGS TO YOU...!");
}

QMessageBox *buildLocalizedMessageDialog(const QString &message, MsgDlgType type,
                                         QMessageBox::StandardButtons buttons, const QStringList &captions,
                                         QMessageBox::StandardButton defaultResult, bool turkishTitles,
                                         bool centred, QWidget *parent)
{
    auto *box = new QMessageBox(iconFor(type), messageDialogTitle(type, turkishTitles), message,
                                QMessageBox::NoButton, parent);
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    QFont f = box->font();
    f.setBold(true);
    box->setFont(f);
    int index = 0;
    QMessageBox::StandardButtons seen;
    // Captions go by this order, not by the order in which the caller combined the flags. For
    // Cancel | Ok with "EVET" and "VAZGEÇ", Yes and No are skipped without using up a caption, Ok
    // takes index 0 ("EVET") and Cancel index 1 ("VAZGEÇ"). A button beyond the captions given
    // keeps Qt's own text, and a requested button that kButtonOrder lacks is not added.
    for (QMessageBox::StandardButton which : kButtonOrder) {
        if (!(buttons & which) || (seen & which))
            continue;
        seen |= which;
        QAbstractButton *button = box->addButton(which);
        if (index < captions.size())
            button->setText(captions.at(index));
        ++index;
        if (which == defaultResult)
            box->setDefaultButton(static_cast<QPushButton *>(button));
    }
    // Escape is tied to Cancel explicitly; in a set without Cancel, Qt decides whether some button
    // answers to it.
    if (buttons & QMessageBox::Cancel)
        box->setEscapeButton(box->button(QMessageBox::Cancel));
    // An explicit move replaces the placement Qt would choose when the box is shown.
    if (!centred)
        box->move(100, 100);
    return box;
}

QMessageBox::StandardButton ShowLocalizedMessageDialog(const QString &message, MsgDlgType type,
                                                       QMessageBox::StandardButtons buttons,
                                                       const QStringList &captions,
                                                       QMessageBox::StandardButton defaultResult,
                                                       bool turkishTitles, bool centred, QWidget *parent)
{
    // Its parent owns it: a parent deleted while it is open takes the box with it, and the answer
    // is then Cancel.
    const QPointer<QMessageBox> box = buildLocalizedMessageDialog(
        message, type, buttons, captions, defaultResult, turkishTitles, centred, parent);
    box->exec();
    if (!box)
        return QMessageBox::Cancel;
    QAbstractButton *clicked = box->clickedButton();
    // No clicked button counts as Cancel. The answer is read here because the box and its buttons
    // are gone after the delete.
    const QMessageBox::StandardButton answer = clicked ? box->standardButton(clicked) : QMessageBox::Cancel;
    delete box.data();
    return answer;
}

// Ok carries "EVET" and Cancel "VAZGEÇ". Only Ok gives true, so Escape or a parent destroyed
// meanwhile counts as a refusal.
bool ConfirmEvetVazgec(const QString &message, QWidget *parent)
{
    return ShowLocalizedMessageDialog(message, MsgDlgType::Warning, QMessageBox::Ok | QMessageBox::Cancel,
                                      {QStringLiteral("EVET"), QStringLiteral("VAZGEÇ")}, QMessageBox::Cancel,
                                      true, false, parent) == QMessageBox::Ok;
}

void ShowPlainMessage(const QString &message, QWidget *parent)
{
    // Not on the stack: a parent deleted while it is open deletes it.
    const QPointer<QMessageBox> box = new QMessageBox(
        QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), message, QMessageBox::Ok, parent);
    box->exec();
    // If the parent has already deleted the box, the pointer is null and this does nothing.
    delete box.data();
}
