/*
 * Hands a notice to ShowToast, adding the colour its kind maps to. A kind without a colour of its
 * own, such as a prompt, leaves the switch and takes one from the application palette.
 */
#include "toastnotifier.h"

#include "toast.h"

#include <QGuiApplication>
#include <QPalette>

QColor ToastNotifier::colourOf(NoticeKind kind)
{
    switch (kind) {
    case NoticeKind::Error:
        return QColor(Qt::red);
    case NoticeKind::Refusal:
        return QColor(Qt::yellow);
    case NoticeKind::Success:
        return QColor(Qt::green);
    case NoticeKind::Prompt:
        break;
    }
    // The system's grey text.
    return QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text);
}

void ToastNotifier::notify(const Notice &notice)
{
    ShowToast(notice.title, notice.message, colourOf(notice.kind), notice.heldTenths(), notice.showTitle);
}
