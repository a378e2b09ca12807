#include "toast.h"

#include "waits.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

namespace {
constexpr int kWidth = 245;
constexpr int kHeight = 120;
constexpr int kStep = 4;
} // namespace

ToastPath toastPathFor(const QRect &screen, int taskBarTop)
{
    ToastPath path;
    const int bottom = screen.y() + screen.height();
    path.start = QRect(screen.x() + screen.width() - kWidth, bottom - 20, kWidth, kHeight);
    int top = path.start.top();
    while (top > taskBarTop - kHeight)
        top -= kStep;
    path.stopTop = top;
    path.leaveTop = bottom - 20;
    return path;
}

QWidget *createToastWindow(const QString &title, const QString &message, const QColor &colour, bool showTitle)
{
    auto *window = new QFrame(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                           Qt::WindowDoesNotAcceptFocus);
    window->setObjectName(QStringLiteral("Toast"));
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setFixedSize(kWidth, kHeight);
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
    return window;
}

void ShowToast(const QString &title, const QString &message, const QColor &colour, int tenths, bool showTitle)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return; // no desktop to show it on
    const QRect full = screen->geometry();
    const QRect available = screen->availableGeometry();
    const int taskBarTop = available.bottom() < full.bottom() ? available.bottom() + 1 : full.bottom() + 1;
    const ToastPath path = toastPathFor(full, taskBarTop);

    QApplication::beep();
    QPointer<QWidget> window = createToastWindow(title, message, colour, showTitle);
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
    WaitProcessingMessages(tenths * 100);
    while (window && top < path.leaveTop) {
        top += kStep;
        window->move(path.start.left(), top);
        WaitProcessingMessages(1);
    }
    if (window)
        window->close();
}
