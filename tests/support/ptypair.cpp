/*
 * Runs socat as a child process and learns the names of its two pseudo-terminals from its log on
 * standard error. start() ends an earlier pair first, so it can be called again. stop() clears the
 * names but keeps m_error, so the reason survives the clean-up after a failed start.
 */
#include "ptypair.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QStandardPaths>

PtyPair::~PtyPair()
{
    stop();
}

bool PtyPair::start(int timeoutMs)
{
    stop();
    const QString socat = QStandardPaths::findExecutable(QStringLiteral("socat"));
    if (socat.isEmpty()) {
        m_error = QStringLiteral("socat is not installed");
        return false;
    }
    m_socat.setProcessChannelMode(QProcess::SeparateChannels);
    m_socat.setReadChannel(QProcess::StandardError);
    // The doubled -d makes socat log its notices, which carry the names; raw and echo=0 pass bytes
    // through unchanged and unechoed.
    m_socat.start(socat, {QStringLiteral("-d"), QStringLiteral("-d"), QStringLiteral("pty,raw,echo=0"),
                          QStringLiteral("pty,raw,echo=0")});
    if (!m_socat.waitForStarted(timeoutMs)) {
        m_error = m_socat.errorString();
        return false;
    }
    // socat names each end on its log ("N PTY is /dev/pts/4") and then starts its transfer loop.
    static const QRegularExpression ptyLine(QStringLiteral("PTY is (\\S+)"));
    QByteArray log;
    const QDeadlineTimer deadline(timeoutMs);
    while (!log.contains("starting data transfer loop")) {
        if (deadline.hasExpired() || m_socat.state() != QProcess::Running) {
            m_error = QStringLiteral("socat did not start: ") + QString::fromLocal8Bit(log);
            stop();
            return false;
        }
        // Short waits let the loop notice the deadline or an exited socat, and the log is gathered
        // because a line may arrive in pieces.
        m_socat.waitForReadyRead(100);
        log += m_socat.readAllStandardError();
    }
    QStringList ends;
    for (auto it = ptyLine.globalMatch(QString::fromLocal8Bit(log)); it.hasNext();)
        ends << it.next().captured(1);
    if (ends.size() != 2) {
        m_error = QStringLiteral("unexpected socat output: ") + QString::fromLocal8Bit(log);
        stop();
        return false;
    }
    m_first = ends.at(0);
    m_second = ends.at(1);
    return true;
}

void PtyPair::stop()
{
    if (m_socat.state() != QProcess::NotRunning) {
        m_socat.terminate();
        // A socat that ignores the polite request for 3 seconds is killed, so stopping can block
        // for about 6 seconds.
        if (!m_socat.waitForFinished(3000)) {
            m_socat.kill();
            m_socat.waitForFinished(3000);
        }
    }
    m_first.clear();
    m_second.clear();
}

bool PtyPair::isRunning() const
{
    return m_socat.state() == QProcess::Running;
}
