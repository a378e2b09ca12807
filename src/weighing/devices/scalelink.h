#pragma once

#include "ibytechannel.h"
#include "packetframer.h"
#include "portbak.h"
#include "scaleframe.h"
#include "scalereading.h"
#include "scalerouting.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

class ErrorLog;

// The scale indicator link: owns the port (a byte channel) and the framer, turns accepted
// packets into readings routed to the open window, and turns port failures into a log line,
// an error text for the open window's panel and a red status panel. A failure closes the port;
// it opens again when a window asks for it. It also knows whether the last reading is still the
// scale's current weight.
class ScaleLink final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ScaleLink)

public:
    // The operator's text, in the current language, for the English message of a port failure
    // (`PortErrorMessage`); the translator writes its own log line.
    using Translator = std::function<QString(const QString &message)>;
    using WindowsProvider = std::function<ScaleWindows()>;
    // Milliseconds of a monotonic clock (replaced in tests).
    using Clock = std::function<qint64()>;

    // An indicator sends several readings a second; none for this long means the weight shown
    // is no longer the scale's.
    static constexpr int StaleAfterMs = 3000;

    // `log` may be null (nothing is logged); it must outlive the link.
    ScaleLink(std::unique_ptr<IByteChannel> channel, const ErrorLog *log, QObject *parent = nullptr);
    ~ScaleLink() override;

    // Without a translator the English message is shown.
    void setTranslator(Translator translator) { m_translate = std::move(translator); }
    void setWindowsProvider(WindowsProvider provider) { m_windows = std::move(provider); }
    // Text slot 91 of the language table, the caption of the status panel.
    void setStatusCaption(const QString &slot91);

    // Start and stop strings (the buffer is emptied when either changes) and the packet length.
    void setFrame(const ScaleFrame &frame);
    void setStartString(const QByteArray &start);
    void setStopString(const QByteArray &stop);
    void setGeriSayim(int length);
    ScaleFrame frame() const;

    // Clears the error flag, closes the port, takes the settings and shows the plain status text.
    // Opens the port again only for a weighing window that is open (it had the port before).
    void PortBak(const PortBakSettings &settings);
    // Takes the settings as PortBak does, without touching the port, the flag or the status
    // (the port window's connect button does this before opening).
    void configure(const PortBakSettings &settings);
    const SerialSettings &serialSettings() const { return m_serial; }
    const QString &Commport() const { return m_commport; }

    bool open();
    void close();
    bool isOpen() const;

    // A port failure happened since the last PortBak.
    bool TartiBaglantisiHatasi() const { return m_failed; }
    // Status panel 12 as it stands (plain text or a small HTML snippet).
    const QString &statusText() const { return m_status; }
    // The last weight read, for a save that must store the number the indicator sent.
    const std::optional<ScaleReading> &lastReading() const { return m_lastReading; }

    // The last reading is the scale's weight now: the port is open (a failure closes it) and a
    // reading arrived since it opened, less than `StaleAfterMs` ago.
    bool isReadingCurrent() const;
    // The last reading is current and went to `target`: a window whose readings go elsewhere (the
    // port setup window has them) shows a weight that is no longer the scale's.
    bool isReadingCurrentFor(ScaleTarget target) const
    {
        return isReadingCurrent() && m_readingTarget == target;
    }
    void setClock(Clock clock);
    // Looks again whether the reading is current, and for which window, and tells when that
    // changed (the link's own timer does this when the time runs out).
    void checkReadingCurrent();

Q_SIGNALS:
    void portOpened();
    void portClosed();
    // Every chunk received, before framing (the port window's terminal view).
    void bytesReceived(const QByteArray &bytes);
    // A packet of the right length, as received.
    void packetReceived(const QString &packet);
    // A packet of the right length that is a weight.
    void readingReceived(const ScaleReading &reading);
    // A packet on its way to the open window that takes it.
    void packetRouted(const ScalePacketRoute &route);
    void errorOccurred(const ScaleLinkError &error);
    void statusTextChanged(const QString &text);
    void readingCurrentChanged(bool current);

private:
    void onBytes(const QByteArray &bytes);
    void onPacket(const QByteArray &bytes);
    void onOpened();
    void onClosed();
    void onError(QSerialPort::SerialPortError error, const QString &message);
    void setStatus(const QString &text);
    ScaleWindows windows() const;

    std::unique_ptr<IByteChannel> m_channel;
    const ErrorLog *m_log;
    Translator m_translate;
    WindowsProvider m_windows;
    PacketFramer m_framer;
    int m_geriSayim = ScaleFrame::DefaultGeriSayim;
    SerialSettings m_serial;
    QString m_commport;
    QString m_caption;
    QString m_status;
    bool m_failed = false;
    PortError m_lastError = PortError::None;
    std::optional<ScaleReading> m_lastReading;
    Clock m_clock;
    std::optional<qint64> m_lastReadingAt;
    bool m_readingCurrent = false;
    ScaleTarget m_readingTarget = ScaleTarget::None;   // where the last reading went
    ScaleTarget m_signalledTarget = ScaleTarget::None; // ... when that was last told
    QTimer m_staleTimer;
};
