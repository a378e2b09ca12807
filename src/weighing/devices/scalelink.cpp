#include "scalelink.h"

#include "deviceerrors.h"
#include "errorlog.h"
#include "waits.h"

ScaleLink::ScaleLink(std::unique_ptr<IByteChannel> channel, const ErrorLog *log, QObject *parent)
    : QObject(parent), m_channel(std::move(channel)), m_log(log), m_clock(MonotonicMs)
{
    Q_ASSERT(m_channel);
    m_staleTimer.setSingleShot(true);
    connect(&m_staleTimer, &QTimer::timeout, this, &ScaleLink::checkReadingCurrent);
    connect(m_channel.get(), &IByteChannel::bytesArrived, this, &ScaleLink::onBytes);
    connect(m_channel.get(), &IByteChannel::opened, this, &ScaleLink::onOpened);
    connect(m_channel.get(), &IByteChannel::closed, this, &ScaleLink::onClosed);
    connect(m_channel.get(), &IByteChannel::errorOccurred, this, &ScaleLink::onError);
}

ScaleLink::~ScaleLink()
{
    m_channel->disconnect(this);
    m_channel->close();
}

void ScaleLink::setStatusCaption(const QString &slot91)
{
    m_caption = slot91;
}

void ScaleLink::setFrame(const ScaleFrame &frame)
{
    setStartString(frame.Seri_Bas);
    setStopString(frame.Seri_Son);
    setGeriSayim(frame.GeriSayim);
}

void ScaleLink::setStartString(const QByteArray &start)
{
    m_framer.setStartString(start.left(ScaleFrame::MaxMarkerLength));
}

void ScaleLink::setStopString(const QByteArray &stop)
{
    m_framer.setStopString(stop.left(ScaleFrame::MaxMarkerLength));
}

void ScaleLink::setGeriSayim(int length)
{
    m_geriSayim = ScaleFrame::clampLength(length);
}

ScaleFrame ScaleLink::frame() const
{
    return {m_framer.startString(), m_framer.stopString(), m_geriSayim};
}

void ScaleLink::PortBak(const PortBakSettings &settings)
{
    m_failed = false;
    close();
    configure(settings);
    setStatus(ScaleRouting::ScalePortStatusText(m_caption, m_commport));
    // A language switch runs this step while a weighing window is open: that window keeps
    // getting weights.
    const ScaleWindows w = windows();
    if (!w.FormPort && (w.G1Dlg || w.C1Dlg))
        open();
}

void ScaleLink::configure(const PortBakSettings &settings)
{
    m_commport = settings.Commport;
    m_serial = ::PortBak(settings, m_serial);
}

bool ScaleLink::open()
{
    if (m_channel->isOpen())
        return true;
    m_framer.clear();
    // Every attempt to open is reported on its own: a port that is still missing when a window
    // opens again says so again (and writes its log line), whatever failed before.
    m_lastError = PortError::None;
    return m_channel->open(m_serial);
}

void ScaleLink::close()
{
    m_channel->close();
}

bool ScaleLink::isOpen() const
{
    return m_channel->isOpen();
}

void ScaleLink::setClock(Clock clock)
{
    m_clock = clock ? std::move(clock) : Clock(MonotonicMs);
}

bool ScaleLink::isReadingCurrent() const
{
    return m_channel->isOpen() && m_lastReadingAt && m_clock() - *m_lastReadingAt < StaleAfterMs;
}

void ScaleLink::checkReadingCurrent()
{
    const bool current = isReadingCurrent();
    if (current && m_lastReadingAt)
        m_staleTimer.start(int(qMax<qint64>(1, StaleAfterMs - (m_clock() - *m_lastReadingAt))));
    else
        m_staleTimer.stop();
    if (current == m_readingCurrent && m_readingTarget == m_signalledTarget)
        return;
    m_readingCurrent = current;
    m_signalledTarget = m_readingTarget;
    Q_EMIT readingCurrentChanged(current);
}

ScaleWindows ScaleLink::windows() const
{
    return m_windows ? m_windows() : ScaleWindows{};
}

void ScaleLink::setStatus(const QString &text)
{
    m_status = text;
    Q_EMIT statusTextChanged(m_status);
}

void ScaleLink::onBytes(const QByteArray &bytes)
{
    Q_EMIT bytesReceived(bytes);
    const QList<QByteArray> packets = m_framer.feed(bytes);
    for (const QByteArray &packet : packets)
        onPacket(packet);
}

void ScaleLink::onPacket(const QByteArray &bytes)
{
    if (bytes.size() != m_geriSayim)
        return;
    const QString packet = QString::fromLatin1(bytes);
    Q_EMIT packetReceived(packet);
    const std::optional<ScaleReading> reading = ScaleReading::fromPacket(packet);
    const ScalePacketRoute route = ScaleRouting::routePacket(windows(), packet, reading);
    if (reading) {
        m_lastReading = reading;
        m_lastReadingAt = m_clock();
        m_readingTarget = route.target;
        // Weights arriving after a failure are the scale back at work: the status says so.
        const QString working = ScaleRouting::openedStatusHtml(m_caption, m_commport);
        if (m_status != working)
            setStatus(working);
        checkReadingCurrent();
        Q_EMIT readingReceived(*reading);
    }
    if (route.target != ScaleTarget::None)
        Q_EMIT packetRouted(route);
}

void ScaleLink::onOpened()
{
    // A port that opened again may fail again the same way; that failure must be shown too.
    m_lastError = PortError::None;
    if (!m_failed)
        setStatus(ScaleRouting::openedStatusHtml(m_caption, m_commport));
    // What was read before the port closed is not what the scale shows now.
    m_lastReadingAt.reset();
    checkReadingCurrent();
    Q_EMIT portOpened();
}

void ScaleLink::onClosed()
{
    m_framer.clear();
    m_lastReadingAt.reset();
    checkReadingCurrent();
    setStatus(ScaleRouting::ScalePortStatusText(m_caption, m_commport));
    Q_EMIT portClosed();
}

void ScaleLink::onError(QSerialPort::SerialPortError error, const QString &message)
{
    const PortError code = portErrorOf(error);
    // The device repeats a failure until the port is closed: show it once.
    if (code == PortError::None || code == m_lastError)
        return;
    m_lastError = code;

    // The port's state in the program's words; the system's own text ("Inappropriate ioctl for
    // device" for a pulled adapter) only where no better one is known.
    const QString english = PortErrorMessage(code);
    ScaleLinkError e;
    e.code = code;
    e.logLine = ScaleRouting::failureLogLine(m_commport,
                                             code == PortError::Unknown && !message.isEmpty()
                                                 ? english + QStringLiteral(" (") + message + QLatin1Char(')')
                                                 : english);
    if (m_log)
        m_log->WriteErrorLog(e.logLine);
    e.message = m_commport + QStringLiteral("  ") + (m_translate ? m_translate(english) : english);
    e.route = ScaleRouting::routeError(windows());
    Q_EMIT errorOccurred(e);

    m_failed = true;
    close();
    m_lastReadingAt.reset();
    checkReadingCurrent();
    setStatus(ScaleRouting::errorStatusHtml(m_caption, m_commport));
}
