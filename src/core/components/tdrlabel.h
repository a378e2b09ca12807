#pragma once

#include <QLabel>

class QTimer;

// A label that blinks its text to draw the eye to an error: shown and hidden every
// `BlinkInterval` milliseconds while blinking; steady otherwise.
class TDRLabel final : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TDRLabel)

public:
    enum BlinkMode
    {
        blNone,
        blBlink,
    };

    explicit TDRLabel(QWidget *parent = nullptr);

    void setBlinkInterval(int ms);
    int blinkInterval() const;
    void setBlink(BlinkMode mode);
    BlinkMode blink() const { return m_mode; }
    // Whether the text is in its shown phase (always while not blinking).
    bool textShown() const { return m_shown; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer *m_timer;
    BlinkMode m_mode = blNone;
    bool m_shown = true;
};
