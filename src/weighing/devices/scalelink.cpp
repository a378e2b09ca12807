#include "scalelink.h"

#include "errorlog.h"

ScaleLink::ScaleLink(std::unique_ptr<IByteChannel> channel, const ErrorLog *log, QObject *parent)
    : QObject(parent), m_channel(std::move(channel)), m_log(log)
{
    Q_ASSERT(m_channel);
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
    if (reading) {
        m_lastReading = reading;
        Q_EMIT readingReceived(*reading);
    }
    const ScalePacketRoute route = ScaleRouting::routePacket(windows(), packet, reading);
    if (route.target != ScaleTarget::None)
        Q_EMIT packetRouted(route);
}

void ScaleLink::onOpened()
{
    // A port that opened again may fail again the same way; that failure must be shown too.
    m_lastError = QSerialPort::NoError;
    if (!m_failed)
        setStatus(ScaleRouting::openedStatusHtml(m_caption, m_commport));
    Q_EMIT portOpened();
}

void ScaleLink::onClosed()
{
    m_framer.clear();
    setStatus(ScaleRouting::ScalePortStatusText(m_caption, m_commport));
    Q_EMIT portClosed();
}

void ScaleLink::onError(QSerialPort::SerialPortError error, const QString &message)
{
    // The device repeats a failure until the port is closed: show it once.
    if (error == m_lastError)
        return;
    m_lastError = error;

    ScaleLinkError e;
    e.code = error;
    e.logLine = ScaleRouting::failureLogLine(m_commport, message);
    if (m_log)
        m_log->WriteErrorLog(e.logLine);
    e.message = m_commport + QStringLiteral("  ") + (m_translate ? m_translate(error) : message);
    e.route = ScaleRouting::routeError(windows());
    Q_EMIT errorOccurred(e);

    close();
    setStatus(ScaleRouting::errorStatusHtml(m_caption, m_commport));
    m_failed = true;
}
