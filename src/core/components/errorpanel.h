#pragma once

#include <QObject>
#include <QPointer>

#include <QLabel>
class QTimer;

// A window's panel for device errors (a scale port that fails): the text stays for the time the
// error asks for, 4.3 s by default, and the panel is then emptied by its timer (`TimerHata`).
class ErrorPanel final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErrorPanel)

public:
    static constexpr int DefaultMs = 4300;

    // The timer is a child of the panel's window, named `timerName`.
    explicit ErrorPanel(QLabel *panel, const char *timerName = "TimerHata");

    // Shows the text for `durationMs` (DefaultMs when 0 or less); a new error restarts the time.
    void show(const QString &text, int durationMs = 0);
    void clear();
    QTimer *timer() const { return m_timer; }
    QLabel *panel() const { return m_panel; }

private:
    QPointer<QLabel> m_panel;
    QTimer *m_timer = nullptr;
};
