#pragma once

#include <QProcess>
#include <QString>

// Two connected pseudo-terminals made by socat: what is written to one end is read from the
// other, as between a scale indicator and the serial port it is plugged into. Stopping the pair
// (or destroying it) closes both ends, as pulling the cable would.
class PtyPair
{
public:
    PtyPair() = default;
    ~PtyPair();
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    // Starts socat and waits (at most `timeoutMs`) until both ends exist. False when socat is
    // missing or does not come up; errorString() says why.
    bool start(int timeoutMs = 5000);
    void stop();
    bool isRunning() const;

    QString first() const { return m_first; }
    QString second() const { return m_second; }
    QString errorString() const { return m_error; }

private:
    QProcess m_socat;
    QString m_first;
    QString m_second;
    QString m_error;
};
