#pragma once

#include <QColor>
#include <QLabel>

class QTimer;

// The status and error line of the settings and master-data windows: a label with a 3-D shadow,
// an optional frame, and a blinking mode that hides and shows the text (or swaps two colours).
class TDRLabel final : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TDRLabel)

public:
    enum class Border
    {
        None,
        Single,
        Raised,
        Lowered,
    };
    enum BlinkMode
    {
        blNone,
        blBlink, // the text alternates between its colour and invisible
        blHiLo,  // the text alternates between hiColor and loColor
    };

    explicit TDRLabel(QWidget *parent = nullptr);

    BlinkMode blink() const { return m_blink; }
    // Blinking keeps the text colour it had when it started and gets it back when it stops.
    void setBlink(BlinkMode blink);
    int blinkInterval() const { return m_interval; }
    void setBlinkInterval(int ms);
    int deep() const { return m_deep; }
    // Only 1 and 2 are accepted.
    void setDeep(int deep);
    Border border() const { return m_border; }
    void setBorder(Border border);
    bool ctl3D() const { return m_ctl3D; }
    void setCtl3D(bool on);
    void setShadowColor(const QColor &color);
    void setHiColor(const QColor &color);
    void setLoColor(const QColor &color);
    QColor hiColor() const { return m_hi; }
    QColor loColor() const { return m_lo; }

    QColor fontColor() const;
    void setFontColor(const QColor &color);
    QColor backgroundColor() const;
    bool isBlinkTimerActive() const;
    // Whether the text is in its shown phase (always while not blinking).
    bool textShown() const { return fontColor() != backgroundColor(); }

    // One tick of the blink timer (the timer calls it; tests may too).
    void blinkTick();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_hi = Qt::blue;
    QColor m_lo = QColor(0, 0, 128);
    Border m_border = Border::None;
    bool m_ctl3D = true;
    int m_interval = 300;
    BlinkMode m_blink = blNone;
    QColor m_shadow;
    int m_deep = 1;
    QColor m_saved;
    QTimer *m_timer;
};
