#include "toast.h"

#include "waits.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kWidth = 245;
constexpr int kHeight = 120;
constexpr int kStep = 4;
} // namespace

ToastPath toastPathFor(const QRect &area, int bottomTop, int height)
{
    ToastPath path;
    const int bottom = area.y() + area.height();
    path.start = QRect(area.x() + area.width() - kWidth, bottom - 20, kWidth, height);
    int top = path.start.top();
    while (top > bottomTop - height)
        top -= kStep;
    path.stopTop = top;
    path.leaveTop = bottom - 20;
    return path;
}

QRect toastAreaFor(const QRect &windowFrame, const QRect &screenAvailable)
{
    const QRect visible = windowFrame.intersected(screenAvailable);
    // A window too small (or off the screen) to hold the notification: the screen holds it.
    if (visible.width() < kWidth || visible.height() < kHeight)
        return screenAvailable;
    return visible;
}

int toastHoldMs(int tenths, const QString &title, const QString &message)
{
    const qsizetype characters = title.trimmed().size() + message.trimmed().size();
    const int reading = static_cast<int>(std::min<qsizetype>(1500 + 60 * characters, 8000));
    return std::max(tenths * 100, reading);
}

namespace {

// The program's window the notification belongs over: the main window when one is shown, else
// the window the operator works in.
QWidget *programWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && !w->isMinimized() && w->inherits("QMainWindow"))
            return w;
    }
    QWidget *active = QApplication::activeWindow();
    return active && active->isVisible() ? active : nullptr;
}

} // namespace

QWidget *createToastWindow(const QString &title, const QString &message, const QColor &colour, bool showTitle)
{
    auto *window = new QFrame(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                           Qt::WindowDoesNotAcceptFocus);
    window->setObjectName(QStringLiteral("Toast"));
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setFixedWidth(kWidth);
    window->setFrameShape(QFrame::Box);
    window->setLineWidth(3);
    window->setAutoFillBackground(true);
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, colour);
    pal.setColor(QPalette::WindowText, Qt::black);
    window->setPalette(pal);
    window->setWindowOpacity(200.0 / 255.0);

    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(5, 5, 5, 5);
    auto makeLabel = [&](const QString &text, int pointSize, const char *name) {
        auto *label = new QLabel(QLatin1Char(' ') + text.trimmed() + QLatin1Char(' '), window);
        label->setObjectName(QLatin1String(name));
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        QFont f = label->font();
        f.setPointSize(pointSize);
        f.setBold(true);
        label->setFont(f);
        return label;
    };
    if (showTitle)
        layout->addWidget(makeLabel(title, 12, "TitleLabel"));
    layout->addWidget(makeLabel(message, 10, "MessageLabel"), 1);
    // A long message makes the window taller instead of being cut off.
    window->setFixedHeight(std::max(kHeight, layout->heightForWidth(kWidth)));
    return window;
}

void ShowToast(const QString &title, const QString &message, const QColor &colour, int tenths, bool showTitle)
{
    QWidget *owner = programWindow();
    QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return; // no desktop to show it on
    const QRect available = screen->availableGeometry();
    const QRect area = owner ? toastAreaFor(owner->frameGeometry(), available) : available;

    QApplication::beep();
    QPointer<QWidget> window = createToastWindow(title, message, colour, showTitle);
    const ToastPath path = toastPathFor(area, area.y() + area.height(), window->height());
    QPointer<QWidget> active = QApplication::activeWindow();
    window->move(path.start.topLeft());
    window->show();
    if (active)
        active->activateWindow();

    int top = path.start.top();
    while (window && top > path.stopTop) {
        top -= kStep;
        window->move(path.start.left(), top);
        WaitProcessingMessages(1);
    }
    WaitProcessingMessages(toastHoldMs(tenths, showTitle ? title : QString(), message));
    while (window && top < path.leaveTop) {
        top += kStep;
        window->move(path.start.left(), top);
        WaitProcessingMessages(1);
    }
    if (window)
        window->close();
}
