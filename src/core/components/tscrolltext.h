#pragma once

#include "scrollposition.h"

#include <QColor>
#include <QStringList>
#include <QWidget>

class QTimer;

// A marquee: one or more lines of text moved a step across the area at every tick of its timer.
// A pass takes `steps` + 1 ticks and ends with the text fully outside; a continuous marquee starts
// the next pass at once. The step is kept across stop and start.
class TScrollText final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TScrollText)

public:
    enum class TextStyle
    {
        Normal,
        Raised,
        Lowered,
        Shadow,
    };

    explicit TScrollText(QWidget *parent = nullptr);

    QStringList items() const { return m_items; }
    void setItems(const QStringList &items);
    // The first line alone (what a plain label would show).
    void setText(const QString &text) { setItems({text}); }
    QString text() const { return m_items.join(QLatin1Char('\n')); }

    ScrollDirection direction() const { return m_direction; }
    // Static stops the marquee, any other direction starts it from the current step.
    void setDirection(ScrollDirection direction);
    ScrollAlignment alignment() const { return m_alignment; }
    void setAlignment(ScrollAlignment alignment);
    TextStyle textStyle() const { return m_style; }
    void setTextStyle(TextStyle style);
    int depth() const { return m_depth; }
    void setDepth(int depth);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color);
    void setTextFont(const QFont &font);

    int steps() const { return m_steps; }
    void setSteps(int steps);
    int currentStep() const { return m_step; }
    // Milliseconds per step, 1 to 1000.
    int speed() const { return m_speed; }
    void setSpeed(int ms);
    bool continuous() const { return m_continuous; }
    void setContinuous(bool continuous);
    bool isRunning() const;

    // Starts from `startingStep` when it lies in 0..steps, else from the current step; nothing when
    // already running.
    void scrollStart(int startingStep);
    void scrollStop();
    // Continues from the mirrored step in the opposite direction.
    void reverseDirection();

    // One tick of the step timer (the timer calls it; tests may too).
    void tick();
    // The sizes the position rule uses now.
    ScrollMetrics metrics() const;
    int lineHeight() const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void passBegun();
    void stepped();
    void passEnded();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList m_items{QStringLiteral("ScrollText")};
    ScrollDirection m_direction = ScrollDirection::Static;
    ScrollAlignment m_alignment = ScrollAlignment::Center;
    TextStyle m_style = TextStyle::Normal;
    int m_depth = 1;
    QColor m_color;
    QColor m_textColor = Qt::black;
    int m_steps = 80;
    int m_step = 0;
    int m_speed = 100;
    bool m_continuous = true;
    QTimer *m_timer;
};
