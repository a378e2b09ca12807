#include "toast.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>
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

namespace {

// What one notification shows, kept while an earlier one is still on screen.
struct ToastRequest
{
    QString title;
    QString message;
    QColor colour;
    int tenths = 0;
    bool showTitle = true;
    bool operator==(const ToastRequest &) const = default;
};

// Notifications show one after another at the same place; the next waits until the one on
// screen has slid away.
QList<ToastRequest> &waitingToasts()
{
    static QList<ToastRequest> waiting;
    return waiting;
}

QPointer<QWidget> &toastOnScreen()
{
    static QPointer<QWidget> window;
    return window;
}

void showNextToast();

// Moves its window up, holds it and moves it down again on its own timer, then closes it.
// Child of the window: whatever ends the window ends the slide with it.
class ToastSlide final : public QObject
{
public:
    ToastSlide(QWidget *window, const ToastPath &path, int holdMs)
        : QObject(window), m_window(window), m_path(path), m_holdMs(holdMs), m_top(path.start.top())
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, [this] { step(); });
        m_timer.start(1);
    }

private:
    enum class Phase
    {
        Up,
        Hold,
        Down,
    };

    void step()
    {
        switch (m_phase) {
        case Phase::Up:
            if (m_top > m_path.stopTop) {
                m_top -= kStep;
                m_window->move(m_path.start.left(), m_top);
                return;
            }
            m_phase = Phase::Hold;
            m_timer.start(m_holdMs);
            return;
        case Phase::Hold:
            m_phase = Phase::Down;
            m_timer.start(1);
            return;
        case Phase::Down:
            if (m_top < m_path.leaveTop) {
                m_top += kStep;
                m_window->move(m_path.start.left(), m_top);
                return;
            }
            m_timer.stop();
            m_window->close(); // deletes it
            return;
        }
    }

    QWidget *m_window;
    ToastPath m_path;
    int m_holdMs;
    int m_top;
    Phase m_phase = Phase::Up;
    QTimer m_timer;
};

void startToast(const ToastRequest &r)
{
    QWidget *owner = programWindow();
    QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return; // no desktop to show it on
    const QRect available = screen->availableGeometry();
    const QRect area = owner ? toastAreaFor(owner->frameGeometry(), available) : available;

    QApplication::beep();
    QWidget *window = createToastWindow(r.title, r.message, r.colour, r.showTitle);
    const ToastPath path = toastPathFor(area, area.y() + area.height(), window->height());
    QPointer<QWidget> active = QApplication::activeWindow();
    window->move(path.start.topLeft());
    toastOnScreen() = window;
    // However it ends (slid away, or closed with the program), the next one may come.
    QObject::connect(
        window, &QObject::destroyed, qApp, [] { showNextToast(); }, Qt::QueuedConnection);
    new ToastSlide(window, path, toastHoldMs(r.tenths, r.showTitle ? r.title : QString(), r.message));
    window->show();
    if (active)
        active->activateWindow();
}

void showNextToast()
{
    // One that cannot be shown (no screen) is dropped, and the next one tried.
    QList<ToastRequest> &waiting = waitingToasts();
    while (!toastOnScreen() && !waiting.isEmpty())
        startToast(waiting.takeFirst());
}

} // namespace

void ShowToast(const QString &title, const QString &message, const QColor &colour, int tenths, bool showTitle)
{
    const ToastRequest request{title, message, colour, tenths, showTitle};
    QList<ToastRequest> &waiting = waitingToasts();
    if (!toastOnScreen()) {
        startToast(request);
        return;
    }
    // A notice repeated while it still waits to be shown would only keep the operator waiting.
    if (!waiting.contains(request))
        waiting.append(request);
}
